/*
 * Shows the update check as a window of five steps, run one timer tick at a time. Timer1Timer runs
 * the step held in Step; a step either calls ContinueWith to schedule the next one or ends the
 * check by showing buttons, and EndCheck may then start Timer2 to close the window. The answer
 * fetched in RunStep0 is kept in members for the later steps. CanClose and m_closing tie the steps
 * to closing: while files are applied, a close is noted and RunStep3 acts on it. Results reach the
 * caller through the pointers and callbacks of m_context.
 */
#include "data/update_form.h"

#include "core/help_topic.h"
#include "data/rank_refresh.h"
#include "platform/db/ado.h"
#include "platform/format/number_format.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/screen_picture.h"
#include "platform/ui/window_place.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

TUpdateForm* UpdateForm = nullptr;

QPixmap UpdateStatePicture(const QString& name, int side) {
    // The null pixmap clears a label's picture, which is how SetImage with an empty state blanks a
    // step.
    if (name.isEmpty())
        return {};
    QPixmap picture = RatioPixmap(QSize(side, side), PictureRatio());
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes are drawn on a 16-pixel square, scaled to the side.
    p.scale(side / 16.0, side / 16.0);
    if (name == u"upd_cur") {
        // A blue arrow pointing at the running step.
        QPainterPath arrow;
        // With a side of 48 the scale is 3, so the tip at (13, 8) lands on (39, 24).
        arrow.moveTo(3, 3);
        arrow.lineTo(13, 8);
        arrow.lineTo(3, 13);
        arrow.closeSubpath();
        p.fillPath(arrow, QColor(0x1f, 0x5f, 0xd0));
    } else if (name == u"upd_end") {
        // A green tick.
        p.setPen(QPen(QColor(0x1a, 0x9a, 0x2a), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    } else if (name == u"upd_err") {
        // A red cross.
        p.setPen(QPen(QColor(0xd0, 0x20, 0x20), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
    return picture;
}

namespace {

QLabel* stepLabel(QWidget* parent, const char* name, int top) {
    auto* label = new QLabel(parent);
    // Plain text keeps a translated caption containing "<" or "&lt;" from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(40, top, 270, 18);
    return label;
}

QLabel* stateImage(QWidget* parent, const char* name, int top) {
    auto* image = new QLabel(parent);
    image->setTextFormat(Qt::PlainText);
    image->setObjectName(QString::fromLatin1(name));
    // One pixel down centres the 16-pixel picture in the 18-pixel row that stepLabel gives the
    // same top.
    image->setGeometry(18, top + 1, 16, 16);
    return image;
}

} // namespace

// The widgets are built first, because FormCreate fills in their texts and places; the first step
// is left to Timer1, so no request runs inside the constructor. The context has been moved from,
// so the body reads m_context.
TUpdateForm::TUpdateForm(QWidget* owner, bool autoClose, TUpdateWindowContext context)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_context(std::move(context)) {
    setObjectName(QStringLiteral("UpdateForm"));
    SetHelpTopic(this, 8);
    const int large = m_context.LargeFonts;

    Image6 = new QLabel(this);
    Image6->setTextFormat(Qt::PlainText);
    Image6->setObjectName(QStringLiteral("Image6"));
    Image6->setGeometry(12, 10, 48, 48);
    Image6->setPixmap(UpdateStatePicture(QStringLiteral("upd_cur"), 48));

    Label1 = stepLabel(this, "Label1", 72);
    Label2 = stepLabel(this, "Label2", 96);
    Label3 = stepLabel(this, "Label3", 120);
    Label4 = stepLabel(this, "Label4", 144);
    Label5 = stepLabel(this, "Label5", 168);
    Image1 = stateImage(this, "Image1", 72);
    Image2 = stateImage(this, "Image2", 96);
    Image3 = stateImage(this, "Image3", 120);
    Image4 = stateImage(this, "Image4", 144);
    Image5 = stateImage(this, "Image5", 168);

    Label6 = new QLabel(this);
    Label6->setTextFormat(Qt::PlainText);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setGeometry(0, 192, 323, 18);
    Label6->setAlignment(Qt::AlignHCenter);
    QFont underlined = Label6->font();
    underlined.setUnderline(true);
    Label6->setFont(underlined);
    SetFixedTextColor(Label6, Qt::blue);
    Label6->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the click arrives through eventFilter.
    Label6->installEventFilter(this);
    // Stays hidden until RunStep2 finds that the server names a different program version.
    Label6->hide();

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(18, 214, 287, 14);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(228, 8, 85, 25);
    Button1->setDefault(true);
    Button1->hide();
    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(228, 40, 85, 25);
    Button2->hide();
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    StatusBar2 = new QStatusBar(this);
    StatusBar2->setObjectName(QStringLiteral("StatusBar2"));
    StatusBar2->setSizeGripEnabled(false);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // Minimum widths by bar and panel. The large-font flag counts as 0 or 1 here, so the first
    // panel of StatusBar1 needs 215 or 255 pixels.
    const int widths[2][2] = {{215 + 40 * large, 50}, {285 + 75 * large, 50}};
    QStatusBar* bars[2] = {StatusBar1, StatusBar2};
    for (int bar = 0; bar < 2; ++bar) {
        for (int panel = 0; panel < 2; ++panel) {
            auto* label = new QLabel(bars[bar]);
            label->setTextFormat(Qt::PlainText);
            label->setObjectName(QStringLiteral("StatusBar%1Panel%2").arg(bar + 1).arg(panel));
            label->setMinimumWidth(widths[bar][panel]);
            if (bar == 1 && panel == 1)
                label->setAlignment(Qt::AlignCenter);
            // The stretch of 1 gives the spare width to the first panel; the second keeps to its
            // own size.
            bars[bar]->addWidget(label, panel == 0 ? 1 : 0);
            // m_status counts bars from 0, while SetStatus and StatusText take the 1 or 2 of the
            // bars' names and subtract 1.
            m_status[bar][panel] = label;
        }
    }

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setReadOnly(true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // This is the delay before a step. RunStep1 raises it to 1000, and it stays there for the
    // later steps and for a retry.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });

    // A request must not hold the window for ever; the update check gives each
    // kind of request its own total time-out.
    IdHTTP1.setConnectTimeout(20000);

    Step = 0;
    CanClose = true;
    LogKeyArmed = false;
    AutoClose = autoClose;
    FormCreate();
    // A remembered place wins; without one the window is centred on the primary screen's free
    // area.
    if (m_context.Position)
        RestoreWindowPlace(this, m_context.Position);
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The tick comes from the event loop, so the check starts by itself once the caller runs that
    // loop.
    Timer1->start();
}

TUpdateForm::~TUpdateForm() = default;

void TUpdateForm::FormCreate() {
    const int large = m_context.LargeFonts;
    QLabel* labels[] = {Label1, Label2, Label3, Label4, Label5};
    // The five captions have consecutive text numbers, 108 for Label1 to 112 for Label5.
    for (int i = 0; i < 5; ++i)
        labels[i]->setText(m_context.Lang(108 + i));
    Label6->setText(m_context.Lang(113));
    Button1->setText(m_context.Lang(107));
    Button2->setText(m_context.Lang(70));
    m_normalHeight = 278 + 50 * large;
    // A mailed update ends in RunStep2, so the rows for fetching and applying files are hidden and
    // the window is shorter.
    if (m_context.UpdateByMail) {
        Label4->hide();
        Label5->hide();
        m_normalHeight = 209 + 50 * large;
    }
    // The status bars close the visible part; the log lies below them.
    StatusBar2->setGeometry(0, m_normalHeight - 44, 323, 22);
    StatusBar1->setGeometry(0, m_normalHeight - 22, 323, 22);
    // The log starts just below the visible part and ends 4 pixels above the full height. With
    // normal fonts and a height of 278 it starts at 280 and is 395 - 278 - 6 = 111 high, ending at
    // 391.
    Memo1->setGeometry(4, m_normalHeight + 2, 315, 395 + 50 * large - m_normalHeight - 6);
    // The fixed size ends above the log, which keeps it out of sight until FormKeyDown enlarges
    // the window.
    setFixedSize(323, m_normalHeight);
}

void TUpdateForm::FormShow() {
    setWindowTitle(m_context.Lang(m_context.UpdateByMail ? 315 : 106));
}

void TUpdateForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

QString TUpdateForm::StatusText(int bar, int panel) const {
    return m_status[bar - 1][panel]->text();
}

QString TUpdateForm::ImageState(const QLabel* image) {
    return image->property("state").toString();
}

void TUpdateForm::SetImage(QLabel* image, const QString& state) {
    // The name is stored beside the picture because ImageState could not tell the state from the
    // pixmap.
    image->setProperty("state", state);
    image->setPixmap(UpdateStatePicture(state));
}

void TUpdateForm::SetBold(QLabel* label, bool bold) {
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}

void TUpdateForm::SetStatus(int bar, int panel, const QString& text) {
    m_status[bar - 1][panel]->setText(text);
}

// Timer1Timer stops the timer before running a step, so a step that returns without coming here
// ends the check.
void TUpdateForm::ContinueWith(int step) {
    Step = step;
    Timer1->start();
}

// Ends a check that may be tried again: Button1 restarts at step 0, Button2 closes. The window
// closes by itself only in an unattended run.
void TUpdateForm::RetryAndClose() {
    Button1->show();
    Button2->show();
    EndCheck(false);
}

void TUpdateForm::CloseOnly() {
    Button2->setText(m_context.Lang(119));
    // Button1 stays hidden in this case, so Button2 moves up into its place at the top.
    Button2->move(Button2->x(), 8);
    Button2->show();
}

// An unattended run never waits for a person: the window closes after every
// check, whatever its outcome.
void TUpdateForm::EndCheck(bool closesByItself) {
    // Timer2 closes the window a second later, which leaves the final status visible for that
    // time.
    if (closesByItself || m_context.Unattended)
        Timer2->start();
}

// Writes the database's present version and date into the caller's variables. Either pointer may
// be null. The steps read the version back through DbVersion, so it must be refreshed before it is
// displayed.
void TUpdateForm::RereadVersion() {
    const DbVersionInfo version = ReadDbVersion(*m_context.Connection);
    if (m_context.DbVersion)
        *m_context.DbVersion = version.ver;
    if (m_context.DbDate)
        *m_context.DbDate = version.dat;
}

void TUpdateForm::Timer1Timer() {
    // Stopped before the step runs: steps process window events, and a tick arriving then would
    // start the same step again inside itself.
    Timer1->stop();
    if (m_context.ClearMainView)
        m_context.ClearMainView();
    try {
        // Applied before the step on each tick, so both the request of step 0 and the downloads of
        // step 3 go through the caller's proxy settings.
        if (m_context.ApplyProxy)
            m_context.ApplyProxy(IdHTTP1);
        switch (Step) {
        case 0:
            RunStep0();
            break;
        case 1:
            RunStep1();
            break;
        case 2:
            RunStep2();
            break;
        case 3:
            RunStep3();
            break;
        case 4:
            RunStep4();
            break;
        }
    } catch (const std::exception& e) {
        // A bad number in the answer or a failing database: the check stops here.
        CanClose = true;
        // Failures a step does not handle itself end here, with no further step scheduled.
        // CanClose is restored first because RunStep3 may have cleared it, and the window would
        // otherwise refuse to close.
        const QString message = QString::fromUtf8(e.what());
        Memo1->appendPlainText(message);
        // A message box would wait for a person, so an unattended run leaves the text in the log
        // and lets the window close.
        if (m_context.Unattended)
            EndCheck(false);
        else
            ShowMessageBox(this, message, m_context.Lang(1), QMessageBox::Critical);
    }
}

void TUpdateForm::RunStep0() {
    const QString version = m_context.DbVersion ? *m_context.DbVersion : QString();
    // Version "0" ends the check before any request, the same case that UpdateCheck::Run reports
    // as VersionZero. Button1 is not offered.
    if (version == u"0") {
        SetStatus(1, 1, m_context.Lang(1));
        SetStatus(1, 0, m_context.Lang(144));
        CloseOnly();
        EndCheck(false);
        return;
    }
    SetImage(Image1, QStringLiteral("upd_cur"));
    SetBold(Label1, true);
    Memo1->clear();
    const UpdateRequest request{m_context.UpdateURL, version,
                                m_context.DbDate ? *m_context.DbDate : QString(),
                                m_context.ProgramVersion, m_context.UpdateByMail};
    // Lets the window paint the marked first step before the request is made.
    QCoreApplication::processEvents();
    UpdateCheck check(*m_context.Connection, IdHTTP1);
    try {
        m_answer = check.Request(request);
    } catch (const EHttpError& e) {
        // Closed while waiting: the request was cancelled, nothing to tell.
        if (m_closing)
            return;
        Memo1->setPlainText(e.Message);
        SetImage(Image1, QStringLiteral("upd_err"));
        // The bar has room for the short reason only; the full message goes into the log and the
        // tooltip.
        SetStatus(1, 0, HttpFailureText(e.Failure));
        StatusBar1->setToolTip(e.Message);
        RetryAndClose();
        // Separate from Unattended, which merely closes the window: with UnattendedUpdate set, the
        // caller's Terminate is called as well.
        if (m_context.UnattendedUpdate && m_context.Terminate)
            m_context.Terminate();
        return;
    } catch (const EUpdateScriptError& e) {
        // An answer that cannot be read as text: said in words, naming the
        // answer by its address, with Retry and Close.
        const QString message = QString::fromUtf8(e.what());
        Memo1->setPlainText(message);
        SetImage(Image1, QStringLiteral("upd_err"));
        SetStatus(1, 0, QStringLiteral("The server's answer could not be read."));
        if (!m_context.Unattended)
            ShowMessageBox(this, message, m_context.Lang(1), QMessageBox::Critical);
        RetryAndClose();
        if (m_context.UnattendedUpdate && m_context.Terminate)
            m_context.Terminate();
        return;
    }
    // The raw answer stays in the log, so its lines can be read there whatever the later steps
    // make of them.
    Memo1->setPlainText(m_answer.lines.join(u'\n'));
    QCoreApplication::processEvents();
    FilesURL = m_answer.filesUrl();
    SetImage(Image1, QStringLiteral("upd_end"));
    ContinueWith(1);
}

// Does no work of its own: it moves the marking to the second row and sets the longer delay for
// the steps that follow.
void TUpdateForm::RunStep1() {
    SetBold(Label1, false);
    SetBold(Label2, true);
    SetImage(Image2, QStringLiteral("upd_cur"));
    Timer1->setInterval(1000);
    ContinueWith(2);
}

void TUpdateForm::RunStep2() {
    SetBold(Label2, false);
    SetBold(Label3, true);
    SetImage(Image2, QStringLiteral("upd_end"));
    SetImage(Image3, QStringLiteral("upd_cur"));
    // NoUpdate and Mailed end the check here. A go-ahead continues when there are files to fetch,
    // and an unrecognised answer continues too, to be reported by RunStep3.
    switch (m_answer.status()) {
    case UpdateStatus::NoUpdate:
        SetBold(Label3, false);
        SetImage(Image3, QStringLiteral("upd_end"));
        SetStatus(1, 0, m_context.Lang(116));
        SetStatus(1, 1, m_context.Lang(122) + QStringLiteral(" 0"));
        CloseOnly();
        EndCheck(false); // stays open even with automatic closing
        return;
    case UpdateStatus::Mailed:
        SetBold(Label3, false);
        SetImage(Image3, QStringLiteral("upd_end"));
        SetStatus(1, 0, m_context.Lang(324));
        CloseOnly();
        EndCheck(false);
        return;
    case UpdateStatus::GoAhead: {
        SetStatus(2, 0, QStringLiteral("Last: ") + m_answer.lastText());
        SetStatus(2, 1, m_answer.counterText());
        // The versions are compared as text for equality, not for which is newer, so any
        // difference shows the link.
        if (m_answer.programVersion() != m_context.ProgramVersion)
            Label6->show();
        try {
            FileCount =
                UpdateFileCount(m_answer, m_context.DbVersion ? *m_context.DbVersion : QString());
        } catch (const EUpdateAnswerError& e) {
            // A newest version that cannot be right: said in words, with Retry
            // and Close, and no file is fetched.
            SetBold(Label3, false);
            SetImage(Image3, QStringLiteral("upd_err"));
            SetStatus(1, 0, QStringLiteral("The server's answer cannot be right."));
            Memo1->appendPlainText(e.Message);
            if (!m_context.Unattended)
                ShowMessageBox(this, e.Message, m_context.Lang(1), QMessageBox::Critical);
            RetryAndClose();
            return;
        }
        SetStatus(1, 1, m_context.Lang(122) + u' ' + QString::number(FileCount));
        // Zero files means that the versions are equal. Unlike the "noupdate" answer above, this
        // case follows AutoClose.
        if (FileCount < 1) {
            SetImage(Image3, QStringLiteral("upd_end"));
            SetStatus(1, 0, m_context.Lang(116));
            CloseOnly();
            EndCheck(AutoClose);
            return;
        }
        break;
    }
    case UpdateStatus::Unrecognised:
        // RunStep3 tests this flag before it fetches anything and shows the error in the fourth
        // row.
        BadAnswer = true;
        break;
    }
    ContinueWith(3);
}

void TUpdateForm::RunStep3() {
    SetBold(Label3, false);
    SetBold(Label4, true);
    SetImage(Image3, QStringLiteral("upd_end"));
    SetImage(Image4, QStringLiteral("upd_cur"));
    // A single file gets no progress bar, since it could only jump from empty to full.
    if (FileCount > 1) {
        ProgressBar1->setRange(0, FileCount);
        ProgressBar1->setValue(0);
        ProgressBar1->show();
    }
    if (FileCount < 1 || BadAnswer) {
        SetImage(Image4, QStringLiteral("upd_err"));
        SetStatus(1, 0, QStringLiteral("The server's answer could not be read."));
        RetryAndClose();
        return;
    }
    // From here on closeEvent and reject keep the window open. CancelFiles, FailFile, RunStep4 and
    // the handler in Timer1Timer set it back; any new way out of the loop must do so too.
    CanClose = false;
    // Read once before the loop and left unchanged, because ApplyFile adds the file's index to it.
    // Raising it after a file would skip versions.
    const int localVersion = StrToInt(m_context.DbVersion ? *m_context.DbVersion : QString());
    UpdateCheck check(*m_context.Connection, IdHTTP1);
    // The two callbacks move the marking back and forth between the rows for fetching and
    // applying, once for each file. Processing events here lets the window repaint and lets a
    // request to close come in.
    check.FileStarted = [this](int index, const QString& name) {
        QCoreApplication::processEvents();
        SetBold(Label5, false);
        SetBold(Label4, true);
        SetImage(Image4, QStringLiteral("upd_cur"));
        // Removes the mark that the previous file left on the applying row.
        SetImage(Image5, QString());
        SetStatus(1, 1,
                  QStringLiteral("%1 %2 %3 %4.")
                      .arg(m_context.Lang(125))
                      .arg(index + 1)
                      .arg(m_context.Lang(66))
                      .arg(FileCount));
        SetStatus(1, 0, m_context.Lang(123) + u' ' + name + QStringLiteral("..."));
    };
    check.FileLoaded = [this](const QString& name, const QString& logText) {
        // The script replaces the log of the file before it, so after a failure the log holds the
        // last script that arrived.
        Memo1->setPlainText(logText);
        QCoreApplication::processEvents();
        SetStatus(1, 0, m_context.Lang(124) + u' ' + name + QStringLiteral("..."));
        SetBold(Label4, false);
        SetBold(Label5, true);
        SetImage(Image4, QStringLiteral("upd_end"));
        SetImage(Image5, QStringLiteral("upd_cur"));
        QCoreApplication::processEvents();
    };
    for (int i = 0; i < FileCount; ++i) {
        try {
            check.ApplyFile(FilesURL, localVersion, i);
        } catch (const EUpdateScriptError& e) {
            // Cancelling makes the download fail, and ApplyFile reports that like any failed file.
            // The flag tells the two apart, so closing the window brings up no error message.
            if (m_closing) {
                CancelFiles();
                return;
            }
            FailFile(e);
            return;
        }
        ProgressBar1->setValue(i + 1);
        // A close can also be asked for while the file in hand still succeeds. That file is
        // committed and stays; the loop ends before the next one.
        if (m_closing) {
            CancelFiles();
            return;
        }
    }
    ContinueWith(4);
}

void TUpdateForm::RequestCancel() {
    // Set before the abort, because the handlers that deal with the broken-off request look at
    // this flag.
    m_closing = true;
    IdHTTP1.abort();
}

// Closed while files were fetched or applied: the files applied stay, the one
// in hand was rolled back, and the window closes at once.
void TUpdateForm::CancelFiles() {
    // Files applied before the cancel are committed, so the caller's version has to be brought up
    // to date before the window goes.
    RereadVersion();
    // Has to come before reject, which returns without closing while CanClose is false.
    CanClose = true;
    reject();
}

void TUpdateForm::FailFile(const EUpdateScriptError& error) {
    // When the download itself failed no line was applied: the reason stands in
    // the place of the line.
    // The line is numbered as an editor numbers it; the message quotes only the
    // start of a long line and says what was undone.
    QString message = m_context.Lang(146) + m_context.Lang(147) + error.FileName + u'\n';
    // The index is -1 when no single line is to blame, as for a failed download or a wrong version
    // after the file; the line number and text are then left out.
    if (error.LineIndex >= 0)
        message += m_context.Lang(148) + QString::number(error.LineIndex + 1) + u'\n' +
                   m_context.Lang(149) + error.LineText + u'\n';
    message += QStringLiteral("Reason: ") + error.Reason + u'\n' +
               QStringLiteral("This file was rolled back; the files before it stay applied.");
    if (m_context.Unattended)
        Memo1->appendPlainText(message);
    else
        ShowMessageBox(this, message, m_context.Lang(1), QMessageBox::Critical);
    // There is no retry after a failed file, only closing, unlike the failures of the request
    // itself.
    CloseOnly();
    SetStatus(1, 1, m_context.Lang(1));
    SetStatus(1, 0, m_context.Lang(145));
    // Earlier files may have raised the version although this one failed, and the caller must see
    // the version the database now has.
    RereadVersion();
    // Must precede EndCheck: the close that Timer2 brings would be refused otherwise.
    CanClose = true;
    EndCheck(false);
    if (m_context.UnattendedUpdate && m_context.Terminate)
        m_context.Terminate();
}

// Does the work of UpdateCheck::Refresh itself, so that it can also tell the caller that the
// database was written and update the caller's version. It is reached only after the loop in
// RunStep3 has finished without a failure or a cancel.
void TUpdateForm::RunStep4() {
    RefreshRanks(*m_context.Connection, QStringLiteral("atp"));
    RefreshRanks(*m_context.Connection, QStringLiteral("wta"));
    m_context.Connection->UpdateStatistics();
    if (m_context.DatabaseWritten)
        m_context.DatabaseWritten();
    SetBold(Label5, false);
    SetImage(Image5, QStringLiteral("upd_end"));
    // Comes before the status texts, which show the version through DbVersion.
    RereadVersion();
    SetStatus(1, 0, m_context.Lang(120));
    SetStatus(1, 1,
              m_context.Lang(121) + u' ' +
                  (m_context.DbVersion ? *m_context.DbVersion : QString()));
    ProgressBar1->hide();
    CloseOnly();
    CanClose = true;
    EndCheck(AutoClose);
}

void TUpdateForm::Timer2Timer() {
    // Makes the repeating timer fire once; close then takes the same path as a close by the user.
    Timer2->stop();
    close();
}

// Starts the check again from the request. The marks and the bold captions of the last attempt are
// cleared first, since the steps set only the rows they reach.
void TUpdateForm::Button1Click() {
    for (QLabel* image : {Image1, Image2, Image3, Image4, Image5})
        SetImage(image, QString());
    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5})
        SetBold(label, false);
    Step = 0;
    // Left set, this would make RunStep3 refuse a good answer on the second attempt.
    BadAnswer = false;
    Timer1->start();
    // Hidden while the check runs, so a second press cannot restart it halfway; the steps that end
    // the check show the buttons again.
    Button1->hide();
    Button2->hide();
}

void TUpdateForm::Button2Click() {
    close();
}

void TUpdateForm::Label6Click() {
    // Does nothing unless the caller has supplied both a handler and an address.
    if (m_context.OpenURL && !m_context.DownloadPageURL.isEmpty())
        m_context.OpenURL(m_context.DownloadPageURL);
}

// Handles Escape, F1 and a two-key sequence that reveals the log: K and then B, with Ctrl, Alt and
// Shift held for both.
void TUpdateForm::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    const bool all = shift.testFlag(Qt::ControlModifier) && shift.testFlag(Qt::AltModifier) &&
                     shift.testFlag(Qt::ShiftModifier);
    if (key == Qt::Key_Escape)
        close();
    else if (key == Qt::Key_F1 && m_context.ShowHelp)
        m_context.ShowHelp(HelpTopic(this));
    // Tested before LogKeyArmed is set anew below, so it still tells whether the key press before
    // this one was K. The new height of 395, or 445 with large fonts, uncovers Memo1.
    if (all && key == Qt::Key_B && LogKeyArmed)
        setFixedSize(323, 395 + 50 * m_context.LargeFonts);
    // Any other key press disarms the sequence. Releasing Ctrl and pressing it again between K and
    // B counts as one, so the modifiers have to stay down.
    LogKeyArmed = all && key == Qt::Key_K;
}

void TUpdateForm::keyPressEvent(QKeyEvent* event) {
    FormKeyDown(event->key(), event->modifiers());
    // Escape has been dealt with in FormKeyDown; QDialog would answer it with a second reject.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F1)
        event->accept();
    else
        QDialog::keyPressEvent(event); // Enter presses the default button
}

// Every way of closing ends in reject(), which cancels a running request at
// once. While files are applied the window stays until the file in hand is done
// or rolled back, then closes; otherwise it saves its place and closes.
void TUpdateForm::closeEvent(QCloseEvent* event) {
    // The event is ignored so that the window outlives the file in hand. RunStep3 then sees
    // m_closing and closes through CancelFiles.
    if (!CanClose) {
        RequestCancel();
        event->ignore();
        return;
    }
    // QDialog's handler calls reject for a visible dialog, which is where the place is saved.
    QDialog::closeEvent(event);
}

void TUpdateForm::reject() {
    // Closing stops a running request at once; while files are applied it
    // stops after the file in hand, which is rolled back.
    RequestCancel();
    // Reached with CanClose false when something calls reject directly during the files: the
    // cancel is noted and the window stays.
    if (!CanClose)
        return;
    // Saved before the dialog is hidden, and only when it really closes, so a refused close stores
    // nothing.
    if (m_context.SavePosition)
        m_context.SavePosition(x(), y());
    QDialog::reject();
}

bool TUpdateForm::eventFilter(QObject* watched, QEvent* event) {
    // Reacts to the release of any mouse button. Returning true ends the event here, so the label
    // does not handle it further.
    if (watched == Label6 && event->type() == QEvent::MouseButtonRelease) {
        Label6Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
