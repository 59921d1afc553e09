/*
 * Shows a small frameless window with the kept program picture and ends it through a single-shot
 * timer. The constructor lays out the picture and two overlay labels, centres the window and
 * starts the timer; the timeout then marks the splash as done on the main window, clears the
 * global pointer and closes. The main window is consulted only when it exists, so the splash also
 * works without one.
 */
#include "app/splash_form.h"

#include "app/main_form.h"
#include "core/program_pictures.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QTimer>

TSplashForm* SplashForm = nullptr;

namespace {

// The program picture over the whole window, as kept between runs: read (or
// drawn) once for the window's size and pixel ratio, not at every paint.
class ProgramPictureLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // The picture is fetched again when the size or the pixel ratio no longer matches. Sizes are
    // compared in device-independent units: a 604 x 400 image at ratio 2 fits a label of 302 x
    // 200.
    void paintEvent(QPaintEvent*) override {
        if (m_picture.isNull() || m_picture.deviceIndependentSize() != QSizeF(size()) ||
            m_picture.devicePixelRatio() != devicePixelRatio())
            m_picture = KeptProgramPicture(size(), devicePixelRatio());
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), m_picture);
    }

private:
    QImage m_picture;
};

} // namespace

TSplashForm::TSplashForm(QWidget* owner, int interval)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("SplashForm"));
    // The close() in Timer1Timer therefore also deletes the window.
    setAttribute(Qt::WA_DeleteOnClose);
    const int largeFonts = MainForm ? MainForm->LargeFonts : 0;
    // With LargeFonts at 1 the window shrinks from 302 x 200 to 233 x 154.
    const QSize size(302 - 69 * largeFonts, 200 - 46 * largeFonts);
    setFixedSize(size);
    Image1 = new ProgramPictureLabel(this);
    Image1->setTextFormat(Qt::PlainText);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, size.width(), size.height());
    Image3 = new QLabel(this);
    Image3->setTextFormat(Qt::PlainText);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setGeometry(132 - 30 * largeFonts, 1, 145, 27);
    Image4 = new QLabel(this);
    Image4->setTextFormat(Qt::PlainText);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setGeometry(138 - 32 * largeFonts, 173 - 40 * largeFonts, 164, 27);
    // White bold words over the picture, through the palette and the font: a
    // style sheet would set up Qt's style-sheet machinery at every start.
    for (QLabel* overlay : {Image3, Image4}) {
        QPalette palette = overlay->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        overlay->setPalette(palette);
        QFont font = overlay->font();
        font.setBold(true);
        overlay->setFont(font);
        overlay->setAlignment(Qt::AlignCenter);
    }
    Image3->setText(QStringLiteral("Tennis results"));
    Image4->setText(QStringLiteral("Vantero"));
    const bool noName = MainForm && MainForm->NoName;
    Image3->setVisible(noName);
    Image4->setVisible(noName);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(interval);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });
    Timer1->start();
}

void TSplashForm::Timer1Timer(QObject*) {
    Timer1->stop();
    if (MainForm)
        MainForm->SplashDone = true;
    // Cleared before close(), because the deletion that follows would leave the global dangling; a
    // pointer to another splash is left alone.
    if (SplashForm == this)
        SplashForm = nullptr;
    close();
}
