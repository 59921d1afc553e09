/*
 * Loads one draw, lays it out as a picture and serves the keys that save, print or export it.
 * OpenGridForm constructs the window, asks HasDraw and only then runs it modally; the timer's
 * first tick paints the picture. Data and Layout are filled once in the constructor: the screen
 * and the bitmap are painted from Layout, the reports are built from Data. Key presses pass
 * through FormKeyDown, which sends the file keys on to RunFileCommand.
 */
#include "today/grid_form.h"

#include "platform/desktop/save_dialog.h"
#include "platform/report/report_export.h"
#include "platform/report/report_render.h"
#include "platform/settings/file_for_writing.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/screen_picture.h"
#include "today/draw_report.h"
#include "today/today_services.h"

#include <QBuffer>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

TGridForm* GridForm = nullptr;

namespace {

constexpr int kWheelStep = 42;
// SaveBitmap adds this height to the picture and PaintCreditStrip fills it, so both must use the
// same value.
constexpr int kStripHeight = 20;

// The file commands' types: extension and the save dialog's filter.
struct FileCommand {
    int Key;
    const char* Extension;
    const char* Filter;
};
// A new file key needs a row here, a case in FormKeyDown that leads to RunFileCommand, and its own
// case there, because the default branch exports HTML.
constexpr FileCommand kFileCommands[] = {
    {Qt::Key_B, "bmp", "Bitmap files (*.bmp)|*.bmp"},
    {Qt::Key_A, "pdf", "Adobe Acrobat files (*.pdf)|*.pdf"},
    {Qt::Key_E, "xlsx", "Excel workbooks (*.xlsx)|*.xlsx"},
    {Qt::Key_H, "html", "Web Page (*.html)|*.html"},
};

TDrawBoxStyle boxStyle(bool doubles) {
    const TodayServices& services = todayServices();
    const TColorSettings colors = services.ColorSettings();
    TDrawBoxStyle style;
    style.Doubles = doubles;
    style.LargeFonts = services.LargeFontFlag();
    style.WinCol = ColorFromTColor(colors.WinCol);
    style.LoseCol = ColorFromTColor(colors.LoseCol);
    return style;
}

} // namespace

// The draw is read and laid out here, before the window is shown, so that HasDraw can be answered
// as soon as the constructor returns. An exception from LoadDraw leaves the constructor, and no
// window remains.
TGridForm::TGridForm(QWidget* owner, int tourId, bool fromToday, bool qualifying, bool doubles)
    : QDialog(owner), TourId(tourId), FromToday(fromToday), Qualifying(qualifying),
      Doubles(doubles) {
    setObjectName(QStringLiteral("GridForm"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(DrawNameFont());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setBackgroundRole(QPalette::Base);
    Image1 = new QLabel;
    Image1->setTextFormat(Qt::PlainText);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->setWidget(Image1);
    // The window opens maximised: a draw smaller than the screen sits in its middle.
    ScrollBox1->setAlignment(Qt::AlignCenter);
    // Wheel events arrive at the viewport, not at the dialog, so the filter has to sit there.
    ScrollBox1->viewport()->installEventFilter(this);
    layout->addWidget(ScrollBox1);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &TGridForm::Timer1Timer);

    const TodayServices& services = todayServices();
    ADOConnection1.ConnectionString = services.Connection();
    Data = LoadDraw(ADOConnection1, services.Tour(), tourId, fromToday, qualifying, doubles);
    // The loaded data decides, since the draw may have come from another source than the one asked
    // for.
    FromToday = Data.FromToday;
    Layout = LayoutDrawPicture(Data, services.ColorSettings());
    Rounds = Layout.Rounds;
    setWindowTitle(DrawCaption(Data));
    resize(1000, 700);
    setWindowState(Qt::WindowMaximized);
    // The tick can only come once an event loop runs, which is after OpenGridForm has checked the
    // draw.
    Timer1->start();
}

void TGridForm::Timer1Timer() {
    Timer1->stop();
    if (!HasDraw()) {
        close();
        return;
    }
    // Painted at the screen's ratio, so that at 200 % its texts and lines are sharp.
    const QPixmap picture = PaintedDraw(PictureRatio(this));
    // On failure Picture stays null, and SaveBitmap later takes that as having nothing to save.
    if (picture.isNull()) {
        ShowMessageBox(this, todayServices().Text(103), todayServices().Text(1),
                       QMessageBox::Critical);
        return;
    }
    Picture = picture;
    Image1->setPixmap(Picture);
    // The scroll area does not resize its widget, so the label must be given the size itself. It
    // is the logical size, because a picture painted at ratio 2 has twice the pixels in each
    // direction.
    Image1->resize(LogicalSize(Picture));
}

// Paints from the stored Layout without changing it, so it can be called again at another ratio.
// The result is null when no pixmap of that size could be made, and callers must test for it.
QPixmap TGridForm::PaintedDraw(qreal ratio) const {
    QPixmap picture = RatioPixmap(Layout.Size, ratio);
    if (picture.isNull())
        return picture;
    QPainter painter(&picture);
    PainterCanvas canvas(painter);
    PaintDrawPicture(Layout, canvas, boxStyle(Doubles), todayServices().Text(163));
    return picture;
}

// Fills the shared Report again before each use, because the lines differ: printing, preview and
// PDF take them, the workbook and HTML do not.
void TGridForm::BuildReport(bool withLines) {
    TDrawReportTexts texts;
    texts.Caption = windowTitle();
    texts.ProgramVersion = todayServices().Version();
    BuildDrawReport(Report, Data, withLines, texts);
}

// QDialog's own key handling is not called, so Escape closes the window only through FormKeyDown.
void TGridForm::keyPressEvent(QKeyEvent* event) {
    // A key the window has no command for goes on (F1 opens the help).
    if (!FormKeyDown(event->key()))
        event->ignore();
}

// A command that failed with a report error still counts as handled and returns true after its
// message. Only an unknown key returns false, and it skips the folder reset.
bool TGridForm::FormKeyDown(int key) {
    const TodayServices& services = todayServices();
    try {
        switch (key) {
        case Qt::Key_Escape:
            close();
            break;
        case Qt::Key_B:
        case Qt::Key_A:
        case Qt::Key_E:
        case Qt::Key_H:
            RunFileCommand(key);
            break;
        case Qt::Key_P:
            BuildReport(true);
            PrintReport(this, Report);
            break;
        case Qt::Key_V:
            BuildReport(true);
            PreviewReport(this, Report);
            break;
        default:
            return false;
        }
    } catch (const EReportError& error) {
        ShowMessageBox(this, error.Message, services.Text(1), QMessageBox::Critical);
    }
    // File dialogs may move the current folder.
    services.ProgramDirCurrent();
    return true;
}

void TGridForm::RunFileCommand(int key) {
    const FileCommand* command = nullptr;
    for (const FileCommand& c : kFileCommands)
        if (c.Key == key)
            command = &c;
    if (!command || !HasDraw())
        return;
    SaveFileDialog dialog;
    dialog.DefaultExt = QLatin1StringView(command->Extension);
    dialog.Filter = QLatin1StringView(command->Filter);
    dialog.FileName = DrawFileName(Data.Name);
    dialog.QuestionCaption = todayServices().Text(347);
    if (!dialog.Execute(this))
        return;
    const QString caption = todayServices().Text(1);
    switch (key) {
    case Qt::Key_B:
        SaveBitmap(dialog.FileName);
        return;
    case Qt::Key_A:
        BuildReport(true);
        ExportReport(this, Report, ReportExportFormat::Pdf, dialog.FileName, caption);
        return;
    case Qt::Key_E:
        BuildReport(false);
        ExportReport(this, Report, ReportExportFormat::Workbook, dialog.FileName, caption);
        return;
    default:
        BuildReport(false);
        ExportReport(this, Report, ReportExportFormat::Html, dialog.FileName, caption);
        return;
    }
}

// The picture is saved from a copy with the credit strip below it, so the
// window's own picture never changes, whether the write succeeds or not. The
// file holds the draw at its own size in pixels, whatever the screen's ratio.
void TGridForm::SaveBitmap(const QString& path) {
    // Nothing is saved before the first tick has painted the window's picture.
    if (Picture.isNull())
        return;
    const QPixmap draw = PaintedDraw(1);
    // A draw of 600 by 400 pixels becomes a file of 600 by 420.
    const int width = draw.width(), height = draw.height() + kStripHeight;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is encoded below.
        QPainter painter(&image);
        painter.drawPixmap(0, 0, draw);
        PainterCanvas canvas(painter);
        PaintCreditStrip(canvas, width, height, todayServices().Version());
    }
    // The bitmap is encoded in memory first, so a failed encoding never touches the file on disk.
    QBuffer bitmap;
    bitmap.open(QIODevice::WriteOnly);
    if (!image.save(&bitmap, "BMP")) {
        ShowMessageBox(this, QStringLiteral("The picture could not be written to %1.").arg(path),
                       todayServices().Text(1), QMessageBox::Critical);
        return;
    }
    const QString problem = WriteWholeFile(path, bitmap.data(), WritePlace::PersonsFile);
    if (!problem.isEmpty())
        ShowMessageBox(
            this, QStringLiteral("The picture could not be written: %1 %2.").arg(path, problem),
            todayServices().Text(1), QMessageBox::Critical);
}

// Each wheel event moves the bar by one fixed step, however large its delta: a negative delta goes
// 42 down, a positive one 42 up, and setValue keeps within the bar's range. Returning true stops
// the scroll area from scrolling a second time; a purely horizontal turn is swallowed too.
bool TGridForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        if (delta != 0) {
            QScrollBar* bar = ScrollBox1->verticalScrollBar();
            bar->setValue(bar->value() + (delta < 0 ? kWheelStep : -kWheelStep));
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PaintCreditStrip(Canvas& canvas, int width, int height, const QString& version) {
    canvas.fillRect(QRect(0, height - kStripHeight, width, kStripHeight), Qt::white);
    QFont font = DrawNameFont();
    font.setBold(true);
    canvas.drawText(QPoint(8, height - 17), DrawCreditText() + u' ' + version, font, Qt::black);
    font.setUnderline(true);
    const QString address = ProductAddress();
    const int addressWidth = canvas.textWidth(address, font);
    // The 16 stands for the margins of 8 at the left and right. The address is left out unless it
    // fits beside the credit text.
    if (canvas.textWidth(address + DrawCreditText(), font) + 16 < width)
        canvas.drawText(QPoint(width - addressWidth - 8, height - 17), address, font, Qt::blue);
}

void OpenGridForm(QWidget* owner, int tourId, bool fromToday, bool qualifying, bool doubles) {
    const TodayServices& services = todayServices();
    TGridForm* form = nullptr;
    try {
        form = new TGridForm(owner, tourId, fromToday, qualifying, doubles);
    } catch (const EDatabaseError& error) {
        ShowMessageBox(owner, error.Message, services.Text(1), QMessageBox::Critical);
        return;
    }
    if (!form->HasDraw()) {
        delete form;
        ShowMessageBox(owner, QStringLiteral("This tournament has no draw to show."),
                       services.Text(604), QMessageBox::Information);
        return;
    }
    // GridForm is set only while the modal loop runs, so it never points to a deleted window.
    GridForm = form;
    ExecModal(form, owner);
    GridForm = nullptr;
    delete form;
}
