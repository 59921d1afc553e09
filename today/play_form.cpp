/*
 * Replays a match's record on two score boards, one line at each tick of Timer1. StartReplay
 * clears the boards, goes back to the first line and starts the timer. Each tick asks Record for
 * the lines, by default the text in the odds window's Memo3, and shows what ReplayLine makes of
 * the line at LinePos. The text of Edit1 is the one source of the pace: the arrows and the stored
 * setting only write that text, and Edit1Change turns it into the timer's interval and saves it.
 */
#include "today/play_form.h"

#include "core/program_pictures.h"
#include "core/program_sounds.h"
#include "core/settings_saving.h"
#include "core/settings_values.h"
#include "panels/display_board.h"
#include "platform/format/number_format.h"
#include "platform/settings/registry.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/window_place.h"
#include "today/odds_data.h"
#include "today/odds_form.h"
#include "today/today_services.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

TPlayForm* PlayForm = nullptr;
std::function<void()> TPlayForm::PointSound = [] { PlayPointSound(); };

// Later calls return the same window, so its pace, place and paused state last between openings;
// StartReplay is what sets a replay back to its beginning.
TPlayForm* EnsurePlayForm() {
    if (!PlayForm)
        PlayForm = new TPlayForm();
    return PlayForm;
}

namespace {

// The score panels' light blue, with the players' names in white on it.
const QColor kPanelColor(0x00, 0xBF, 0xFF);

QString lang(int entry) {
    return todayServices().Text(entry);
}

// Used both to write and to read the text of Edit1, so a number put there by the code can be read
// back by it.
QChar separator() {
    return todayServices().Decimal();
}

} // namespace

TPlayForm::TPlayForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("PlayForm"));
    setFixedSize(509, 136);

    const auto panel = [this](const char* name, int top) {
        auto* frame = new QFrame(this);
        frame->setObjectName(QLatin1String(name));
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setGeometry(150, top, 355, 40);
        SetFixedFill(frame, kPanelColor);
        return frame;
    };
    Panel1 = panel("Panel1", 5);
    Panel2 = panel("Panel2", 47);
    const QPixmap ball = ServePicture();
    // Fills the caller's pointers through references. The picture starts hidden, as nobody is
    // marked as serving until a line of the record says so.
    const auto names = [&ball](QFrame* parent, QLabel*& image, QLabel*& label,
                               const char* imageName, const char* labelName) {
        image = new QLabel(parent);
        image->setTextFormat(Qt::PlainText);
        image->setObjectName(QLatin1String(imageName));
        image->setPixmap(ball);
        image->setGeometry(4, 4, 32, 32);
        image->hide();
        label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QLatin1String(labelName));
        label->setGeometry(40, 4, 310, 32);
        QFont font = label->font();
        font.setBold(true);
        font.setPixelSize(15);
        label->setFont(font);
        SetFixedColors(label, Qt::white, kPanelColor);
    };
    names(Panel1, Image1, Label1, "Image1", "Label1");
    names(Panel2, Image2, Label2, "Image2", "Label2");

    auto* bevel = new QFrame(this);
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bevel->setGeometry(4, 92, 501, 2);
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(8, 104, 130, 20);
    Label3 = new QLabel(this);
    Label3->setTextFormat(Qt::PlainText);
    Label3->setObjectName(QStringLiteral("Label3"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(250, 102, 50, 22);
    UpButton = new QToolButton(this);
    UpButton->setObjectName(QStringLiteral("UpDown1Up"));
    UpButton->setArrowType(Qt::UpArrow);
    UpButton->setGeometry(302, 102, 16, 11);
    DownButton = new QToolButton(this);
    DownButton->setObjectName(QStringLiteral("UpDown1Down"));
    DownButton->setArrowType(Qt::DownArrow);
    DownButton->setGeometry(302, 113, 16, 11);
    Label4 = new QLabel(this);
    Label4->setTextFormat(Qt::PlainText);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->move(322, 105);
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(405, 100, 100, 26);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    // Place, texts and settings.
    move(0, 0);
    if (todayServices().SavePlaces()) {
        TRegistry reg;
        reg.OpenKey(todayServices().Text(LangKeySlot), true);
        try {
            // The left value is read into a local first, so the window is placed only when both
            // numbers could be read; an exception from either leaves it at 0, 0.
            const int left = reg.ReadInteger(QStringLiteral("PlayX0"));
            RestoreWindowPlace(this, QPoint(left, reg.ReadInteger(QStringLiteral("PlayY0"))));
        } catch (const std::exception&) {
            move(0, 0);
        }
        reg.CloseKey();
    }
    setWindowTitle(lang(867));
    CheckBox1->setText(lang(868));
    Label3->setText(lang(869));
    Label3->adjustSize();
    Label3->move(Edit1->x() - 4 - Label3->width(), 105);
    Label4->setText(lang(870));
    Label4->adjustSize();
    Button1->setText(lang(871));
    CheckBox1->setChecked(todayServices().Main() ? todayServices().Values().Sound : false);

    MatchBoard = new TBoard(this, 4, 5, 0x98FB98, QStringLiteral("Match"), 6, false);
    MatchBoard->setObjectName(QStringLiteral("MatchBoard"));
    MatchBoard->show();
    GameBoard = new TBoard(this, 111, 5, 0xEE82EE, QStringLiteral("Game"), 2, false);
    GameBoard->setObjectName(QStringLiteral("GameBoard"));
    GameBoard->SetValue(QStringLiteral("00"), QStringLiteral("00"));
    GameBoard->show();
    // The boards take the size their digits need: each stands clear of the one
    // before it, the name panels clear of the boards, and the window grows to
    // hold them.
    GameBoard->move(qMax(111, MatchBoard->geometry().right() + 4), GameBoard->y());
    const int panelLeft = qMax(150, GameBoard->geometry().right() + 6);
    for (QFrame* panel : {Panel1, Panel2})
        panel->move(panelLeft, panel->y());
    // With the panels at 150 this gives 150 + 355 + 4 = 509, the smallest width; panels pushed to
    // 170 widen the window to 529.
    const int width = qMax(509, panelLeft + Panel1->width() + 4);
    setFixedSize(width, 136);
    bevel->resize(width - 8, bevel->height());
    Button1->move(width - 4 - Button1->width(), Button1->y());

    Record = [] {
        // An empty text must be caught here, because split would turn it into a list of one empty
        // line instead of no lines.
        if (!OddsForm || OddsForm->Memo3->toPlainText().isEmpty())
            return QStringList();
        return OddsForm->Memo3->toPlainText().split(u'\n');
    };

    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(UpButton, &QToolButton::clicked, this, [this] { UpDown1Click(true); });
    connect(DownButton, &QToolButton::clicked, this, [this] { UpDown1Click(false); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });

    const int interval = todayServices().Main() ? todayServices().Values().ReplayInterval : 1000;
    // Set last, after the connections: the change of text runs Edit1Change, which gives Timer1 its
    // interval and corrects a stored value out of range. It also saves, so CheckBox1 must already
    // hold the stored sound switch by now.
    Edit1->setText(FloatToStr(interval * 0.001, separator()));
}

int TPlayForm::Interval() const {
    return Timer1->interval();
}

void TPlayForm::StartReplay() {
    if (OddsForm) {
        Label1->setText(OddsForm->Label1->text());
        Label2->setText(OddsForm->Label2->text());
    }
    Button1->setText(lang(871));
    MatchBoard->SetValue(QStringLiteral("     0"), QStringLiteral("     0"));
    GameBoard->SetValue(QStringLiteral("00"), QStringLiteral("00"));
    Image1->hide();
    Image2->hide();
    LinePos = 0;
    Timer1->start();
}

// Takes the lines afresh at each tick, so a record that changes during the replay goes on from the
// same LinePos in the new text.
void TPlayForm::Timer1Timer() {
    const QStringList lines = Record ? Record() : QStringList();
    if (LinePos >= lines.size()) {
        // The end of the record: the replay stops and the step shows nothing.
        Timer1->stop();
        return;
    }
    const ReplayStep step = ReplayLine(lines[LinePos]);
    // Moved on before the step is looked at; otherwise a line that shows nothing would be read
    // again at every tick and the replay would never pass it.
    ++LinePos;
    if (step.What == ReplayStep::Kind::None)
        return;
    if (step.What == ReplayStep::Kind::Score) {
        MatchBoard->SetValue(step.Upper, step.Lower);
        // A new score starts the points again from 00; the serve pictures keep their state until
        // the next point line.
        GameBoard->SetValue(QStringLiteral("00"), QStringLiteral("00"));
    } else {
        Image1->setVisible(step.Serve1);
        Image2->setVisible(step.Serve2);
        GameBoard->SetValue(step.Upper, step.Lower);
    }
    if (CheckBox1->isChecked() && step.Sound && PointSound)
        PointSound();
}

// The button's text is the only record of whether the replay is paused, so entries 871 and 872
// must differ in every language.
void TPlayForm::Button1Click() {
    if (Button1->text() == lang(871)) {
        Button1->setText(lang(872));
        Timer1->stop();
    } else {
        Button1->setText(lang(871));
        Timer1->start();
    }
}

// A text that is no number, such as an empty box during typing, leaves the interval and the stored
// settings as they were. Typing 7 sets the timer to 5000, puts 5 in the box and stores 5000.
void TPlayForm::Edit1Change() {
    if (m_changing)
        return;
    double seconds = 0;
    if (!TryStrToFloat(Edit1->text(), seconds, separator()))
        return;
    // Between 0.2 and 5 seconds; a negative number counts as too long.
    const long long ms = (long long)(seconds * 1000);
    int interval = int(qBound(0LL, ms, 5000LL));
    QString corrected;
    if (ms < 0 || ms > 5000) {
        interval = 5000;
        corrected = QStringLiteral("5");
    } else if (ms < 200) {
        interval = 200;
        corrected = FloatToStr(0.2, separator());
    }
    Timer1->setInterval(interval);
    if (!corrected.isEmpty()) {
        // setText calls this handler again at once; the flag makes that inner call return, so the
        // correction is saved once, below.
        m_changing = true;
        Edit1->setText(corrected);
        m_changing = false;
    }
    // Must follow the correction, since SaveSettings reads the number from Edit1 again.
    SaveSettings();
}

void TPlayForm::UpDown1Click(bool up) {
    double seconds = 0;
    if (!TryStrToFloat(Edit1->text(), seconds, separator()))
        return;
    seconds += up ? 0.1 : -0.1;
    // Rounded to whole milliseconds because 0.2 + 0.1 gives 0.30000000000000004, which becomes 0.3
    // here. Limits are left to Edit1Change: a step up from 5 gives 5.1 and is put back to 5.
    Edit1->setText(FloatToStr(std::round(seconds * 1000) / 1000, separator()));
}

void TPlayForm::CheckBox1Click() {
    SaveSettings();
}

// Writes the pace and the sound switch together, so while Edit1 holds no number neither is saved.
// The leading :: below picks the global function; without it the name would mean this method.
void TPlayForm::SaveSettings() {
    double seconds = 0;
    if (!TryStrToFloat(Edit1->text(), seconds, separator()) || !todayServices().Main())
        return;
    const int v = int(seconds * 1000);
    // The choice holds for this run whether or not the settings file takes it;
    // the settings notice tells when it does not.
    ::SaveSettings([&](TRegistry& reg) {
        reg.WriteInteger(QStringLiteral("Timer"), v);
        reg.WriteBool(QStringLiteral("Sound"), CheckBox1->isChecked());
    });
    todayServices().Own()->Sound = CheckBox1->isChecked();
    todayServices().Own()->ReplayInterval = v;
}

void TPlayForm::FormClose() {
    Timer1->stop();
    if (todayServices().Main())
        todayServices().SavePosition(QStringLiteral("Play"), x(), y());
}

void TPlayForm::closeEvent(QCloseEvent* event) {
    FormClose();
    // Closing only hides the window, so PlayForm stays valid for the next opening.
    event->accept();
}

// Covers hiding without a close, where FormClose does not run: the timer would otherwise go on,
// with its sounds, behind a hidden window.
void TPlayForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    Timer1->stop();
}
