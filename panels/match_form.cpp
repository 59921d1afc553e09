/*
 * Runs a dialog with two tabs: one shows a match's stored statistics, the other takes forty
 * figures and a time for the same match. The constructor builds the widgets and picks the opening
 * tab; captions are set when the window is shown, and the layout is then widened to fit them. Text
 * changes refresh percentage panels and some derived fields, while leaving certain fields fills
 * further ones, and those writes set off the change handlers in turn. Saving gathers the fields
 * into a StatsFileEntry, has BuildStatsFileLines make script lines of it and appends these to
 * stats.txt, which other buttons mail, empty or open.
 */
#include "panels/match_form.h"

#include "core/settings_values.h"
#include "panels/match_entry.h"
#include "panels/panel_services.h"
#include "panels/stat_row.h"
#include "panels/stats_panel.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/mail.h"
#include "platform/settings/file_for_writing.h"
#include "platform/settings/registry.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/question.h"
#include "platform/ui/window_place.h"

#include <QCheckBox>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <algorithm>

// The destructor resets this pointer when it refers to the window being destroyed, so that it does
// not dangle.
TMatchForm* MatchForm = nullptr;

namespace {

// The entry grid: rows 20 pixels apart; each player's area holds the won field,
// "of", the played field and the percentage panel of a pair, or one field.
constexpr int firstRowTop = 24;
constexpr int rowStep = 20;
// For player 1 a pair has its won field at 152, its played field at 200 and its panel from 236 to
// 276, which stays clear of the divider at 286.
constexpr int playerLeft[2] = {152, 292};
constexpr int fieldWidth = 32;

// The figure field pairs: won, played, the pair's percentage panel.
struct PairSpec {
    int Won, Played, Panel;
};
constexpr PairSpec pairs[] = {{1, 2, 1},   {3, 4, 7},    {11, 12, 2}, {13, 14, 8},
                              {15, 16, 3}, {17, 18, 9},  {21, 22, 4}, {23, 24, 10},
                              {25, 26, 5}, {27, 28, 11}, {29, 30, 6}, {31, 32, 12}};

// Fields whose leaving fills derived fields.
constexpr int exitFields[] = {1, 2, 3, 4, 25, 27};

QLabel* makeLabel(QWidget* parent, const QString& name, const QRect& place) {
    auto* label = new QLabel(parent);
    // Plain text keeps a player's name that contains markup characters from being read as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QRect& place) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    return button;
}

} // namespace

TMatchForm::TMatchForm(int Id1, int Id2, int IdT, int IdR, const QString& Name1,
                       const QString& Name2, QWidget* Owner)
    : QDialog(Owner), m_id1(Id1), m_id2(Id2), m_idT(IdT), m_idR(IdR) {
    setObjectName(QStringLiteral("MatchForm"));
    setFixedSize(431, 424);
    const PanelServices& services = panelServices();
    // The tour is read once and kept, so the table queried and the script lines written stay with
    // the tour the window was opened for.
    m_tour = services.Tour();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::South);
    PageControl1->setGeometry(0, 0, 431, 424);
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QString());
    PageControl1->addTab(TabSheet2, QString());
    Button6 = makeButton(TabSheet1, "Button6", QRect(18, 345, 120, 25));
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(Button6); });
    // The entry tab has to exist before the steps below, which use its first field and its name
    // labels.
    BuildEntryTab();

    // 1. The window's own connection to the tennis database.
    ADOConnection1.ConnectionString = services.Connection();
    ADODataSet1.Connection = &ADOConnection1;
    // 2. The stored place, or the middle of the screen.
    PlaceWindow();
    // 3. The one-match panel on the view tab.
    Stats = new TStats(TabSheet1, 18, 15, Id1, Id2, IdT, IdR, m_tour,
                       ADOConnection1.ConnectionString, logicalDpiX());
    PageControl1->setCurrentWidget(TabSheet1);
    // 4. Without stored statistics the window opens on the entry tab.
    if (!Stats->Print()) {
        PageControl1->setCurrentWidget(TabSheet2);
        Edit(1)->setFocus();
        // The hidden button is also the record that no statistics are stored: Button2Click reads
        // it to decide whether the save needs a delete line.
        Button6->hide();
        // Nothing to view: the view tab is not offered rather than an empty table.
        PageControl1->setTabEnabled(PageControl1->indexOf(TabSheet1), false);
    }
    // 5. Names and the match's key.
    P1Label->setText(Name1);
    P2Label->setText(Name2);
    KeyValues = MatchKeyValues(Id1, Id2, IdT, IdR);
    KeyWhere = MatchKeyWhere(Id1, Id2, IdT, IdR);
    // SetPercent passes this mark on, so it must be set before a figure field changes. Nothing in
    // the constructor writes to those fields.
    ErrorMark = QStringLiteral("ER");
}

TMatchForm::~TMatchForm() {
    if (MatchForm == this)
        MatchForm = nullptr;
}

// Creates the widgets in the order of the statistics rows, without their translated captions,
// which FormShow supplies. The running counter gives the edits their numbers: row by row, player 1
// before player 2, won before played. This must match the column list behind MatchEntryColumn, or
// figures would be saved under the wrong columns.
void TMatchForm::BuildEntryTab() {
    QWidget* tab = TabSheet2;
    P1Label = makeLabel(tab, QStringLiteral("P1Label"), QRect(playerLeft[0], 4, 130, 16));
    P2Label = makeLabel(tab, QStringLiteral("P2Label"), QRect(playerLeft[1], 4, 130, 16));
    for (QLabel* label : {P1Label, P2Label}) {
        label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        SetFixedTextColor(label, Qt::blue);
    }
    for (int x : {playerLeft[0] - 6, playerLeft[1] - 6}) {
        auto* bevel = new QFrame(tab);
        bevel->setFrameShape(QFrame::VLine);
        bevel->setFrameShadow(QFrame::Sunken);
        bevel->setGeometry(x, firstRowTop - 4, 2, rowStep * 14 + 4);
    }

    const QList<StatRowSpec>& rows = StatRows();
    int field = 1;
    int ofLabel = 15;
    // Panels are numbered per player, 1 to 6 on the left and 7 to 12 on the right. The first pair
    // row therefore gets panels 1 and 7, the numbers the change handlers use.
    int panel[2] = {1, 7};
    for (int i = 0; i < rows.size(); ++i) {
        const int top = firstRowTop + rowStep * i;
        m_labels[size_t(i)] =
            makeLabel(tab, QStringLiteral("Label%1").arg(i + 1), QRect(6, top, 140, 18));
        const bool pair = !rows[i].Of.isEmpty();
        for (int side = 0; side < 2; ++side) {
            const int left = playerLeft[side];
            // The lambda captures the counter by reference, so each call takes the next number and
            // advances it for the following field.
            auto addField = [&](int x) {
                auto* edit = new QLineEdit(tab);
                edit->setObjectName(QStringLiteral("Edit%1").arg(field));
                edit->setGeometry(x, top, fieldWidth, 18);
                edit->setMaxLength(3);
                m_edits[size_t(field - 1)] = edit;
                ++field;
            };
            addField(left);
            if (!pair)
                continue;
            QLabel* of = makeLabel(tab, QStringLiteral("Label%1").arg(ofLabel++),
                                   QRect(left + fieldWidth + 2, top, 14, 18));
            of->setText(QStringLiteral("of"));
            addField(left + fieldWidth + 16);
            auto* box = makeLabel(tab, QStringLiteral("Panel%1").arg(panel[side]),
                                  QRect(left + 2 * fieldWidth + 20, top, 40, 18));
            box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            box->setAlignment(Qt::AlignCenter);
            m_panels[size_t(panel[side] - 1)] = box;
            ++panel[side];
        }
    }

    const int below = firstRowTop + rowStep * 14 + 4;
    CheckBox1 = new QCheckBox(tab);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(6, below, 300, 20);
    Label27 = makeLabel(tab, QStringLiteral("Label27"), QRect(6, below + 26, 140, 18));
    MaskEdit1 = new QLineEdit(tab);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setGeometry(playerLeft[0], below + 24, 64, 20);
    // A 0 in the mask permits a digit without requiring one, so a half-typed time can reach the
    // save. EntryTimeValue is what refuses it.
    MaskEdit1->setInputMask(QStringLiteral("0:00:00;_"));

    const int buttons = below + 52;
    Button1 = makeButton(tab, "Button1", QRect(6, buttons, 80, 25));
    Button4 = makeButton(tab, "Button4", QRect(90, buttons, 80, 25));
    Button5 = makeButton(tab, "Button5", QRect(174, buttons, 80, 25));
    Button2 = makeButton(tab, "Button2", QRect(258, buttons, 80, 25));
    Button3 = makeButton(tab, "Button3", QRect(342, buttons, 80, 25));
    // As the default button, this one also answers Enter pressed in an entry field, which saves.
    Button2->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(Button2); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(Button3); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(Button4); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(Button5); });

    // Each change handler serves both fields of its pair.
    using Handler = void (TMatchForm::*)(QObject*);
    // The first number is the won field, and the played field is the one after it. Fields missing
    // from this table have no percentage and feed no sum while being typed.
    const std::pair<int, Handler> changes[] = {
        {1, &TMatchForm::Edit1Change},   {3, &TMatchForm::Edit3Change},
        {11, &TMatchForm::Edit11Change}, {13, &TMatchForm::Edit13Change},
        {15, &TMatchForm::Edit15Change}, {17, &TMatchForm::Edit17Change},
        {21, &TMatchForm::Edit21Change}, {23, &TMatchForm::Edit23Change},
        {25, &TMatchForm::Edit25Change}, {27, &TMatchForm::Edit27Change},
        {29, &TMatchForm::Edit29Change}, {31, &TMatchForm::Edit31Change},
    };
    for (const auto& [won, handler] : changes)
        for (QLineEdit* edit : {Edit(won), Edit(won + 1)})
            connect(edit, &QLineEdit::textChanged, this,
                    [this, edit, handler = handler] { (this->*handler)(edit); });
    // These fields must be the same as those in the table of eventFilter: a field listed there but
    // not here would never have its exit handler called.
    for (int f : exitFields)
        Edit(f)->installEventFilter(this);
}

// Uses the stored position when places are kept and one was found, and otherwise centres the
// window. Centring works from the opening size of 431 by 424, because FitTexts has not run yet.
void TMatchForm::PlaceWindow() {
    if (panelServices().SavePlaces()) {
        const TWindowPlace place = ReadWindowPlace(QStringLiteral("Match"), true, false);
        if (place.Position) {
            RestoreWindowPlace(this, place.Position);
            return;
        }
    }
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString TMatchForm::StatsFilePath() const {
    // The name is joined on without a separator, so Folder() has to end with one.
    return panelServices().Folder() + "stats.txt";
}

QString TMatchForm::Text(int field) const {
    return Edit(field)->text();
}

// ---------------------------------------------------------------------------
// Showing and closing

void TMatchForm::showEvent(QShowEvent* event) {
    // The captions are set and fitted before the base class handles the event, and again on each
    // later show.
    FormShow(this);
    QDialog::showEvent(event);
}

void TMatchForm::FormShow(QObject*) {
    const PanelServices& s = panelServices();
    setWindowTitle(s.Text(643));
    PageControl1->setTabText(PageControl1->indexOf(TabSheet1), s.Text(652));
    PageControl1->setTabText(PageControl1->indexOf(TabSheet2), s.Text(653));
    Button1->setText(s.Text(654));
    Button2->setText(s.Text(655));
    Button3->setText(s.Text(656));
    Button4->setText(s.Text(658));
    Button5->setText(s.Text(804));
    Button6->setText(s.Text(306));
    CheckBox1->setText(s.Text(657));
    Label27->setText(s.Text(781) + u':');
    const QList<StatRowSpec>& rows = StatRows();
    for (int i = 0; i < rows.size(); ++i)
        Label(i + 1)->setText(StatLabel(rows[i].LabelId) + u':');
    // Fitting measures the captions, so it must come after the last of them is set.
    FitTexts();
}

// Widens the caption column, then the name columns, then the buttons, and last the window. It may
// run many times on the same widgets, so m_captionShift and m_nameShift remember how far things
// have already moved, and just the difference is applied.
void TMatchForm::FitTexts() {
    constexpr int designCaption = 140;
    int caption = designCaption;
    for (int i = 1; i <= StatRows().size(); ++i)
        caption = qMax(caption, Label(i)->sizeHint().width());
    caption = qMax(caption, Label27->sizeHint().width());
    // With a widest caption of 170 the first run moves the columns by 30. A second run gets 170 -
    // 140 - 30 = 0 and moves nothing, while a later width of 155 gives -15 and moves them back.
    const int shift = caption - designCaption - m_captionShift;
    if (shift != 0) {
        for (QWidget* child : TabSheet2->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->x() >= playerLeft[0] - 6)
                child->move(child->x() + shift, child->y());
        m_captionShift += shift;
    }
    for (int i = 1; i <= StatRows().size(); ++i)
        Label(i)->resize(caption, Label(i)->height());
    Label27->resize(caption, Label27->height());
    // The players' names show whole above their columns: the second column
    // moves right as far as the longer name needs.
    constexpr int designName = 130;
    const int name =
        std::max({designName, P1Label->sizeHint().width(), P2Label->sizeHint().width()});
    const int nameShift = name - designName - m_nameShift;
    if (nameShift != 0) {
        // The limit includes both shifts made so far, so it stays at the second divider wherever
        // that now stands. A name of 150 pixels moves what lies right of it by 20 and leaves the
        // first player's fields alone.
        const int secondColumn = playerLeft[1] - 6 + m_captionShift + m_nameShift;
        for (QWidget* child : TabSheet2->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->x() >= secondColumn)
                child->move(child->x() + nameShift, child->y());
        m_nameShift += nameShift;
    }
    for (QLabel* label : {P1Label, P2Label})
        label->resize(name, label->height());
    CheckBox1->resize(qMax(CheckBox1->width(), CheckBox1->sizeHint().width()), CheckBox1->height());

    int right = 6;
    // The column shifts above may have caught some buttons too, as they go by x alone. Placing the
    // whole row again from the left undoes that. The list is in screen order, not in order of
    // number.
    for (QPushButton* button : {Button1, Button4, Button5, Button2, Button3}) {
        // The caption with the style's margins on both sides.
        const int text =
            button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&')) +
            2 * (button->style()->pixelMetric(QStyle::PM_ButtonMargin) +
                 button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth)) +
            4;
        const int width = std::max({80, button->sizeHint().width(), text});
        // At the least width of 80 the buttons fall at 6, 90, 174, 258 and 342, the places
        // BuildEntryTab gave them.
        button->setGeometry(right, button->y(), width, button->height());
        right += width + 4;
    }
    int needed = right + 2;
    for (QWidget* child : TabSheet2->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        needed = qMax(needed, child->geometry().right() + 8);
    // The width never drops below 431, but it can shrink back to that when shorter texts need less
    // room. The height is fixed.
    const int width = qMax(431, needed);
    setFixedSize(width, 424);
    PageControl1->setGeometry(0, 0, width, 424);
}

void TMatchForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TMatchForm::done(int result) {
    // Escape and the window's close button both end up in done(), so saving the place here covers
    // them. It happens before the base class hides the window.
    FormClose(this);
    QDialog::done(result);
}

void TMatchForm::FormClose(QObject*) {
    try {
        // PlaceWindow reads the position back under the same name, so the two must agree.
        SavePosition(QStringLiteral("Match"), x(), y());
    } catch (const ERegistryException&) {
        // The place is a convenience: a settings file that cannot be written keeps the old one.
    }
}

// Runs the exit handler of a field that loses the focus, then passes the event on so that the edit
// still handles it. Focus is also lost when another window is activated, so a handler can run
// repeatedly and has to give the same result each time.
bool TMatchForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        using Handler = void (TMatchForm::*)(QObject*);
        const std::pair<int, Handler> exits[] = {
            {1, &TMatchForm::Edit1Exit},   {2, &TMatchForm::Edit2Exit},
            {3, &TMatchForm::Edit3Exit},   {4, &TMatchForm::Edit4Exit},
            {25, &TMatchForm::Edit25Exit}, {27, &TMatchForm::Edit27Exit},
        };
        for (const auto& [field, handler] : exits)
            if (watched == Edit(field))
                (this->*handler)(watched);
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Percentages and derived fields

void TMatchForm::SetPercent(int won, int played, int panel) {
    // Reads both fields afresh, so it does not matter which of the two changed.
    Panel(panel)->setText(EntryPercent(Text(won), Text(played), ErrorMark));
}

void TMatchForm::SetSum(int target, std::initializer_list<int> plus,
                        std::initializer_list<int> minus) {
    QStringList p, m;
    for (int f : plus)
        p << Text(f);
    for (int f : minus)
        m << Text(f);
    // Writing the target fires its own change handler when the text differs. A new value in field
    // 16 thus recomputes field 27, which in turn refreshes panel 11. The chain ends there, because
    // the handler of 27 writes to no field.
    Edit(target)->setText(EntrySum(p, m));
}

void TMatchForm::Edit1Change(QObject*) {
    SetPercent(1, 2, 1);
}
void TMatchForm::Edit3Change(QObject*) {
    SetPercent(3, 4, 7);
}
// Player 2's receiving points won: player 1's serve points played and not won.
void TMatchForm::Edit11Change(QObject*) {
    SetPercent(11, 12, 2);
    // With 30 of 40 first-serve points and 12 of 25 second-serve points won, the receiver gets 40
    // + 25 - 30 - 12 = 23. Until the four fields hold numbers, field 27 is emptied, even if
    // something was typed there.
    SetSum(27, {12, 16}, {11, 15});
}
void TMatchForm::Edit15Change(QObject*) {
    SetPercent(15, 16, 3);
    SetSum(27, {12, 16}, {11, 15});
}
// Player 1's receiving points won, from player 2's serve.
void TMatchForm::Edit13Change(QObject*) {
    SetPercent(13, 14, 8);
    // The mirror of field 27: fields 13, 14, 17 and 18 of player 2 decide field 25 of player 1.
    SetSum(25, {14, 18}, {13, 17});
}
void TMatchForm::Edit17Change(QObject*) {
    SetPercent(17, 18, 9);
    SetSum(25, {14, 18}, {13, 17});
}
void TMatchForm::Edit21Change(QObject*) {
    SetPercent(21, 22, 4);
}
void TMatchForm::Edit23Change(QObject*) {
    SetPercent(23, 24, 10);
}
void TMatchForm::Edit25Change(QObject*) {
    SetPercent(25, 26, 5);
}
void TMatchForm::Edit27Change(QObject*) {
    SetPercent(27, 28, 11);
}
void TMatchForm::Edit29Change(QObject*) {
    SetPercent(29, 30, 6);
}
void TMatchForm::Edit31Change(QObject*) {
    SetPercent(31, 32, 12);
}

// First-serve points played are the first serves in.
void TMatchForm::Edit1Exit(QObject*) {
    // This replaces whatever field 12 holds each time field 1 is left. The write also refreshes
    // panel 2 and field 27 through Edit11Change.
    Edit(12)->setText(Text(1));
}
// Player 1's serve points are player 2's receiving points played; those not
// served first are second-serve points.
void TMatchForm::Edit2Exit(QObject*) {
    Edit(28)->setText(Text(2));
    // With 40 first serves in out of 65, field 16 becomes 25. If field 1 is still empty, field 16
    // is emptied instead.
    SetSum(16, {2}, {1});
}
void TMatchForm::Edit3Exit(QObject*) {
    Edit(14)->setText(Text(3));
}
void TMatchForm::Edit4Exit(QObject*) {
    Edit(26)->setText(Text(4));
    SetSum(18, {4}, {3});
}
// Total points won: serve points won on both serves and receiving points won.
void TMatchForm::Edit25Exit(QObject*) {
    // With 30 and 12 points won on serve and 28 receiving, field 33 becomes 70. Field 25 may have
    // been filled by a sum, which moves no focus, so the total appears once the user passes
    // through field 25.
    SetSum(33, {11, 15, 25}, {});
}
void TMatchForm::Edit27Exit(QObject*) {
    SetSum(34, {13, 17, 27}, {});
}

// ---------------------------------------------------------------------------
// Buttons

void TMatchForm::Button1Click(QObject*) {
    // Clearing fires the change handlers, which blank the panels once both fields of a pair are
    // empty. The sums they write are empty as well, because an operand is missing, so the order of
    // clearing does not matter. The miles box keeps its state.
    for (QLineEdit* edit : m_edits)
        edit->clear();
    MaskEdit1->clear();
}

void TMatchForm::ShowFileError(const QString& path, const QString& reason) {
    const PanelServices& s = panelServices();
    ShowMessageBox(this, s.Text(102) + u'\n' + path + u'\n' + reason, s.Text(1),
                   QMessageBox::Critical);
}

// Collects the entry, reports refused texts, appends the script lines and clears the form. A
// refused text does not stop the save: its column is written as NULL.
void TMatchForm::Button2Click(QObject*) {
    StatsFileEntry entry;
    entry.Id1 = m_id1;
    entry.Id2 = m_id2;
    entry.IdT = m_idT;
    entry.IdR = m_idR;
    entry.TourSuffix = m_tour;
    for (int f = 1; f <= MatchEntryFieldCount; ++f)
        entry.Fields[size_t(f - 1)] = Text(f);
    // displayText() keeps the mask's blanks, whereas text() drops them. An untouched field would
    // then read "::", which EntryTimeValue would refuse instead of taking it as empty.
    entry.Time = MaskEdit1->displayText();
    entry.MilesPerHour = CheckBox1->isChecked();
    // isHidden() tells whether the button itself was hidden. isVisible() would not do, because it
    // is also false while the entry tab covers the view tab.
    entry.Replace = !Button6->isHidden();
    const StatsFileLines out = BuildStatsFileLines(entry);
    for (const QString& refused : out.Refused)
        ShowMessageBox(this, "Error: " + refused, QStringLiteral("Error!"), QMessageBox::Critical);

    // A file that cannot be written is reported and the typed figures stay, so
    // the entry is not lost.
    const QString path = StatsFilePath();
    // The lines go out in a single append, so the delete and its insert are handed over together.
    QByteArray data;
    for (const QString& line : out.Lines)
        data += line.toUtf8() + '\n';
    const QString problem = AppendToFile(path, data, WritePlace::OwnFile);
    if (!problem.isEmpty()) {
        ShowFileError(path, problem);
        return;
    }
    Button1Click(this);
}

void TMatchForm::Button3Click(QObject*) {
    const PanelServices& s = panelServices();
    MailMessage message;
    message.To = {s.StatsMailTo};
    message.Cc = {s.StatsMailCc};
    message.Subject = QStringLiteral("Stats for Vantero database");
    message.Body = QStringLiteral("Hello.");
    // The attachment is the file as it stands, so figures typed but not yet saved are not in the
    // mail.
    message.Attachments = {StatsFilePath()};
    SendMailWithDialog(message);
}

void TMatchForm::Button4Click(QObject*) {
    const PanelServices& s = panelServices();
    const QString path = StatsFilePath();
    // The question names the file it empties.
    if (!AskBeforeDestroying(this,
                             s.Text(658) + QStringLiteral(" \"") + QDir::toNativeSeparators(path) +
                                 QStringLiteral("\"?"),
                             s.Text(347)))
        return;
    // The file is overwritten with no content rather than removed.
    const QString problem = WriteWholeFile(path, QByteArray(), WritePlace::OwnFile);
    if (!problem.isEmpty())
        ShowFileError(path, problem);
}

void TMatchForm::Button5Click(QObject*) {
    const QString path = StatsFilePath();
    // Opening is tried first, and the file is looked at only after a failure, to choose which of
    // the two reasons to show.
    if (OpenLocalFile(path))
        return;
    const QString why = QFileInfo(path).isFile()
                            ? QStringLiteral("No program on this desktop opens %1.")
                            : QStringLiteral("The file %1 does not exist.");
    ShowMessageBox(this, why.arg(QDir::toNativeSeparators(path)), windowTitle(),
                   QMessageBox::Information);
}

// Switches to the entry tab and loads the stored row into the fields for editing. The switch comes
// first, so the user gets the entry tab even if the query fails or finds nothing.
void TMatchForm::Button6Click(QObject*) {
    PageControl1->setCurrentWidget(TabSheet2);
    Edit(1)->setFocus();
    // A table name cannot be passed as a query parameter, so the tour goes into the command text
    // itself. The pattern lets through plain letters alone, and other text ends the load here.
    static const QRegularExpression word(QStringLiteral("^[A-Za-z]+$"));
    if (!word.match(m_tour).hasMatch())
        return;
    try {
        // The data set is reused on each click, so it is closed before its command changes.
        ADODataSet1.Close();
        ADODataSet1.SetCommandText("select * from stat_" + m_tour +
                                   " where id1=:1 and id2=:2 and id_t=:3 and id_r=:4");
        TParameters& params = ADODataSet1.Parameters();
        // Parameters are filled by position: index 0 belongs to :1, and so on up to index 3 for
        // :4.
        params[0].Value = m_id1;
        params[1].Value = m_id2;
        params[2].Value = m_idT;
        params[3].Value = m_idR;
        ADODataSet1.Open();
        // Without exactly one row the fields keep what they held.
        if (ADODataSet1.RecordCount() != 1)
            return;
        // Each write fires the change handlers, so the percentages fill in as well. Fields 11 to
        // 18 also write sums into 25 and 27; going upward lets the stored values of those two
        // replace the sums.
        for (int f = 1; f <= MatchEntryFieldCount; ++f)
            Edit(f)->setText(ADODataSet1.FieldByName(MatchEntryColumn(f))->AsString());
        MaskEdit1->setText(EntryTimeFromStored(ADODataSet1.FieldByName("mt")->AsString()));
    } catch (const EDatabaseError& e) {
        // Fields filled before the error keep their new values, as nothing is rolled back.
        ShowMessageBox(this, e.Message, panelServices().Text(1), QMessageBox::Critical);
    }
}
