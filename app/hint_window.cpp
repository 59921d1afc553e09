/*
 * Shows the application's tooltips in a small window of its own in place of Qt's. The event filter
 * catches each tooltip event for a widget, settles the text and the picture, and hands both to the
 * window, which sizes itself to them and paints them. One window serves every hint, so a new hint
 * replaces the last.
 */
#include "app/hint_window.h"

#include "app/main_form.h"
#include "core/program_pictures.h"
#include "platform/ui/screen_picture.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

QString PaddedHintText(const QString& text) {
    return text.isEmpty() ? text : QStringLiteral("      ") + text + u' ';
}

QString HintPictureName(int largeFonts, bool isWin7, bool isWin8) {
    if (largeFonts)
        return QStringLiteral("BIGHINT");
    if (isWin7 || isWin8)
        return QStringLiteral("HINT7");
    return QStringLiteral("HINT");
}

TMyHintWindow::TMyHintWindow(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("MyHintWindow"));
    // Taking activation would send the active window a WindowDeactivate, on which the filter hides
    // the hint.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void TMyHintWindow::SetHint(const QString& paddedText, const QString& pictureName, int largeFonts) {
    m_text = paddedText;
    m_picture = pictureName;
    m_largeFonts = largeFonts;
    const QFontMetrics metrics(QToolTip::font());
    const QRect text = metrics.boundingRect(QRect(0, 0, 600, 2000), Qt::TextWordWrap, m_text);
    // The box fits the taller of text and picture: a text 20 high beside a picture 30 high gives
    // max(26, 32) = 32.
    resize(text.width() + 8,
           qMax(text.height() + 6, LogicalSize(HintPicture(m_picture)).height() + 2));
    update();
}

void TMyHintWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawPixmap(1, 1, HintPicture(m_picture));
    p.setFont(QToolTip::font());
    p.setPen(Qt::black);
    // The six leading spaces of the padded text keep its first line clear of the picture.
    p.drawText(QRect(2, 2 - m_largeFonts, width() - 4, height() - 2), Qt::TextWordWrap, m_text);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline is drawn one pixel past the rectangle's width and height, hence the -1.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

THintFilter::THintFilter(QObject* parent)
    : QObject(parent), m_window(new TMyHintWindow), m_hideTimer(new QTimer(this)) {
    m_hideTimer->setSingleShot(true);
    m_hideTimer->setInterval(HideAfterMs);
    connect(m_hideTimer, &QTimer::timeout, m_window, &QWidget::hide);
}

THintFilter::~THintFilter() {
    // The window was made without a parent, so nothing else deletes it.
    delete m_window;
}

bool THintFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        // Tool windows that set "FollowsMainHints" (the filter panel) obey the same switch.
        const bool mainWindowHint =
            MainForm && (widget->window() == MainForm ||
                         widget->window()->property("FollowsMainHints").toBool());
        QString text = widget->toolTip();
        bool canShow = true;
        if (MainForm)
            MainForm->AppShowHint(text, canShow);
        else
            text = PaddedHintText(text);
        if (!canShow || text.isEmpty() || (mainWindowHint && !m_hintsShown)) {
            m_window->hide();
            // True ends the event here even when nothing is shown; otherwise Qt would go on to
            // show its own tooltip.
            return true;
        }
        const int largeFonts = MainForm ? MainForm->LargeFonts : 0;
        m_window->SetHint(
            text,
            HintPictureName(largeFonts, MainForm && MainForm->IsWin7, MainForm && MainForm->IsWin8),
            largeFonts);
        m_window->move(static_cast<QHelpEvent*>(event)->globalPos() + QPoint(2, 18));
        m_window->show();
        // Starting a running timer restarts it, so each hint gets the full time.
        m_hideTimer->start();
        return true;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::WindowDeactivate:
        if (m_window->isVisible() && watched != m_window)
            m_window->hide();
        // False lets the click or key still reach its widget.
        return false;
    default:
        return false;
    }
}
