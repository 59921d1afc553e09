/*
 * Lets the user choose one tour from a filtered list and writes the choice into the shared picker
 * state. The constructor builds the controls, restores the stored filters and starts a one-shot
 * timer; its timeout, the season, court and category choices and the search field all lead to
 * LoadTours, which reads the controls afresh and refills the grid. Selecting a row sets
 * SelectedTourId and fetches the winners; OK or a double click copies selection and filters to
 * m_main and stores the filters. The main state must exist before the form is built, because the
 * constructor dereferences it.
 */
#include "pickers/tour_form.h"

#include "core/command_pictures.h"
#include "core/help_topic.h"
#include "core/picker_pictures.h"
#include "core/settings_saving.h"
#include "core/settings_values.h"
#include "pickers/interval_form.h"
#include "pickers/picker_services.h"
#include "pickers/radio_group.h"
#include "pickers/tour_list.h"
#include "platform/settings/registry.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/window_place.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

TTourForm* TourForm = nullptr;

namespace {

constexpr int kSeasonsPerRow = 12;

// The last pointer position over the grid, kept from one opening to the next.
int g_lastMouseX = -1;
int g_lastMouseY = -1;

// Plain text format matters because these labels show language table entries and winner names:
// with Qt's automatic detection, a text that looks like markup would be rendered instead of shown
// literally.
QLabel* namedLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Starts hidden, as there is no winner to show until a row has been selected; GridSelectCell and
// SetWinnerLinesVisible switch it afterwards.
QLabel* winnerLine(QWidget* parent, const char* name) {
    QLabel* label = namedLabel(parent, name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->hide();
    return label;
}

QLabel* heading(QWidget* parent, const char* name, const char* picture) {
    QLabel* label = namedLabel(parent, name);
    label->setPixmap(PickerPicture(QString::fromLatin1(picture)));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QToolButton* speedButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setAutoRaise(true);
    // Without focus of its own, the button leaves the keyboard where it was, so the user can go on
    // typing in the search field after clearing or pasting.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TTourForm::TTourForm(QWidget* owner) : QDialog(owner), m_main(*pickerServices().Main()) {
    setObjectName(QStringLiteral("TourForm"));
    SetHelpTopic(this, 3);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    setFont(font);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    const int L = pickerServices().Large();

    // 1. Nothing highlighted yet.
    SelectedTourId = 0;
    // Has to come before the steps below, which all work on the controls made here.
    BuildControls();

    // 2. Nothing handed back unless OK is pressed.
    m_main.PickedTourId = 0;
    ADOConnection1.ConnectionString = pickerServices().Connection();

    // 3. The season chosen last; a season no longer offered gives the latest.
    QRadioButton* season = SeasonRadio(m_main.TourDialogYear);
    if (!season && !SeasonRadios.isEmpty())
        season = SeasonRadios.back();
    // Checking a radio from code does not emit clicked, so this does not start a load ahead of the
    // timer.
    if (season)
        season->setChecked(true);
    Grid->SetDefaultRowHeight(16 + 4 * L);
    pickerServices().ProgramDirCurrent();

    // 4. The filters and the place kept from the last time.
    ReadPlace();

    // 5. The mixed tour has doubles only.
    if (pickerServices().Tour() == QStringLiteral("mxt")) {
        // Done after ReadPlace so that it overrides the stored kind. The three kind radios share
        // one parent and exclude each other, so checking this one unchecks the other two before
        // they are disabled.
        DRadio->setChecked(true);
        SRadio->setEnabled(false);
        SDRadio->setEnabled(false);
        CheckBox2->hide();
    }

    // 6.
    FormCreate(this);

    // 8. The first load comes once the window is up.
    Timer1->start();
}

// Creates every control, connects it and lays it out, without loading data. Radios and groups
// report user clicks, not changes made by code, whereas the search field's textChanged also fires
// when code sets the text; the two speed button handlers block it for that reason.
void TTourForm::BuildControls() {
    const int L = pickerServices().Large();

    Label1 = namedLabel(this, "Label1");
    Label2 = namedLabel(this, "Label2");
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);

    Grid = new TStringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    // Columns 0 to 4 carry the visible headings. Column 5 holds the tour id as text, which
    // GridSelectCell turns back into SelectedTourId, so the order of the row texts must keep the
    // id there.
    Grid->SetColCount(6);
    // One heading row and one row below it, the same minimum that LoadTours keeps for an empty
    // list.
    Grid->SetRowCount(2);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(0);
    Grid->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
    Grid->SetScrollBars(ssVertical);
    Grid->DefaultDrawing = false;
    // Hidden until the first load, its place kept so the columns can be sized.
    QSizePolicy policy = Grid->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    Grid->setSizePolicy(policy);
    Grid->hide();
    Grid->setMinimumHeight(120);
    // The layout can resize the grid without the form's own handlers being told, so eventFilter
    // watches the grid itself to refit the name column.
    Grid->installEventFilter(this);
    Grid->OnDrawCell = [this](TStringGrid* s, Canvas& c, int col, int row, const QRect& r,
                              TGridDrawState st) { GridDrawCell(s, c, col, row, r, st); };
    Grid->OnSelectCell = [this](TStringGrid* s, int col, int row, bool& can) {
        GridSelectCell(s, col, row, can);
    };
    Grid->OnMouseMove = [this](TStringGrid* s, Qt::KeyboardModifiers k, int x, int y) {
        GridMouseMove(s, k, x, y);
    };
    Grid->OnDblClick = [this](TStringGrid*) { Button1Click(Grid); };

    WinnerLabel = winnerLine(this, "WinnerLabel");
    FIOLabel = winnerLine(this, "FIOLabel");
    DFIOLabel = winnerLine(this, "DFIOLabel");

    // The seasons, in rows of twelve.
    Panel4 = new QFrame(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* seasons = new QGridLayout(Panel4);
    seasons->setContentsMargins(0, 0, 0, 0);
    seasons->setHorizontalSpacing(6);
    seasons->setVerticalSpacing(0);
    const QList<int> years = TourSeasonYears(QDate::currentDate());
    for (int i = 0; i < years.size(); ++i) {
        auto* radio = new QRadioButton(QString::number(years[i]), Panel4);
        // The year is stored twice and both places are read back: SeasonRadio searches by this
        // object name, and CheckedSeason parses the caption as a number. A caption with extra text
        // would make the parse give 0.
        radio->setObjectName(QStringLiteral("Radio") + QString::number(years[i]));
        connect(radio, &QRadioButton::clicked, this, [this, radio] { Radio1990Click(radio); });
        // Fills row by row: the twelfth season (i = 11) ends row 0 at column 11, and the
        // thirteenth (i = 12) starts row 1 at column 0.
        seasons->addWidget(radio, i / kSeasonsPerRow, i % kSeasonsPerRow);
        SeasonRadios.append(radio);
    }

    // The lower block: court, category, kind, then search, period and OK.
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));

    Image2 = heading(Panel2, "Image2", "tourc");
    Group = new TRadioGroup(Panel2, 2);
    Group->setObjectName(QStringLiteral("Group"));
    Group->SetItems({QStringLiteral("All courts"), QStringLiteral("Hard"), QStringLiteral("Clay"),
                     QStringLiteral("I.hard"), QStringLiteral("Carpet"), QStringLiteral("Grass"),
                     QStringLiteral("Acrylic")});
    Group->SetItemIndex(0);
    Group->OnClick = [this](TRadioGroup* g) { Radio1990Click(g); };

    Image3 = heading(Panel2, "Image3", "tourt");
    TourRadio = new TRadioGroup(Panel2, 2);
    TourRadio->setObjectName(QStringLiteral("TourRadio"));
    TourRadio->SetItems(TourCategoryCaptions(pickerServices().Tour()));
    TourRadio->SetItemIndex(0);
    TourRadio->OnClick = [this](TRadioGroup* g) { Radio1990Click(g); };

    Image9 = heading(Panel2, "Image9", "sindoub");
    auto* kinds = new QFrame(Panel2);
    kinds->setObjectName(QStringLiteral("KindPanel"));
    // These radios exclude each other through their common parent and stay independent of the
    // season radios in Panel4. Neither they nor the check box reload the list; their state is read
    // when OK is pressed.
    SRadio = new QRadioButton(QStringLiteral("Singles"), kinds);
    SRadio->setObjectName(QStringLiteral("SRadio"));
    SRadio->setChecked(true);
    DRadio = new QRadioButton(QStringLiteral("Doubles"), kinds);
    DRadio->setObjectName(QStringLiteral("DRadio"));
    SDRadio = new QRadioButton(QStringLiteral("Singles+Doubles"), kinds);
    SDRadio->setObjectName(QStringLiteral("SDRadio"));
    CheckBox2 = new QCheckBox(kinds);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setChecked(true);
    auto* kindLayout = new QVBoxLayout(kinds);
    kindLayout->setContentsMargins(6, 4, 6, 4);
    kindLayout->setSpacing(2);
    for (QWidget* w : std::initializer_list<QWidget*>{SRadio, DRadio, SDRadio, CheckBox2})
        kindLayout->addWidget(w);
    kindLayout->addStretch();

    Label4 = namedLabel(Panel2, "Label4");
    SearchEdit = new QLineEdit(Panel2);
    SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    // Runs a new load for each change of the text, so every typed character queries the database
    // again.
    connect(SearchEdit, &QLineEdit::textChanged, this, [this] { Radio1990Click(SearchEdit); });
    SpeedButton1 = speedButton(Panel2, "SpeedButton1", QStringLiteral("\u2715"));
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(SpeedButton1); });
    SpeedButton3 = speedButton(Panel2, "SpeedButton3", QString());
    SpeedButton3->setIcon(CommandPicture(ProgramCommand::Paste));
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(SpeedButton3); });
    Label3 = namedLabel(Panel2, "Label3");
    ComboBox1 = new QComboBox(Panel2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBox1->setMinimumContentsLength(16);
    Button1 = new QPushButton(QStringLiteral("OK"), Panel2);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });

    auto column = [](QWidget* top, QWidget* body) {
        auto* box = new QVBoxLayout;
        box->setSpacing(2);
        box->addWidget(top);
        box->addWidget(body);
        box->addStretch();
        return box;
    };
    auto* search = new QHBoxLayout;
    search->setSpacing(2);
    search->addWidget(SearchEdit, 1);
    search->addWidget(SpeedButton1);
    search->addWidget(SpeedButton3);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(Label4);
    right->addLayout(search);
    right->addSpacing(6);
    right->addWidget(Label3);
    right->addWidget(ComboBox1);
    right->addStretch();
    right->addWidget(Button1, 0, Qt::AlignHCenter);
    SearchEdit->setMinimumWidth(110 - 10 * L);

    auto* lower = new QHBoxLayout(Panel2);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->setSpacing(6);
    lower->addLayout(column(Image2, Group));
    lower->addLayout(column(Image3, TourRadio));
    lower->addLayout(column(Image9, kinds));
    lower->addLayout(right);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Single shot, so the first load is started once per form; later loads come from the user's
    // filter changes.
    Timer1->setSingleShot(true);
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });

    // The grid grows with the window; the blocks below keep their size, centred.
    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(Label2);
    top->addStretch();
    auto* winners = new QHBoxLayout;
    winners->addStretch();
    winners->addWidget(WinnerLabel);
    winners->addWidget(FIOLabel);
    winners->addSpacing(12);
    winners->addWidget(DFIOLabel);
    winners->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(Grid, 1);
    layout->addLayout(winners);
    layout->addWidget(Panel4, 0, Qt::AlignHCenter);
    layout->addWidget(Panel2, 0, Qt::AlignHCenter);

    // Qt keeps resize calls at or above this minimum, so a smaller size set later in ReadPlace
    // still gives 779 by 559 when L is 0, or 909 by 669 when L is 1.
    setMinimumSize(779 + 130 * L, 559 + 110 * L);
}

void TTourForm::ReadPlace() {
    // The stored values in their order; the first one missing ends the reading,
    // the window then gets its design size and the rest their design values.
    TRegistry reg;
    reg.OpenKey(pickerServices().Text(LangKeySlot), true);
    TTourPickerValues values;
    // The result counts the values read, in order, and each test below asks whether its own value
    // was among them. With 2, court and category are restored, the kind stays on Singles, the
    // check box stays ticked and the window gets the default size.
    const int read = ReadTourPickerValues(reg, values);
    if (read > 0)
        Group->SetItemIndex(values.Court);
    if (read > 1)
        TourRadio->SetItemIndex(values.Category);
    // Unchecking a checked radio does nothing, so the stored choice wins.
    if (read > 2)
        SRadio->setChecked(values.Singles);
    // Stored as singles false and doubles true, the line above leaves Singles checked and this one
    // moves the check to Doubles. If all three are stored as false, Singles stays checked, so one
    // kind is chosen in any case.
    if (read > 3)
        DRadio->setChecked(values.Doubles);
    if (read > 4)
        SDRadio->setChecked(values.Both);
    if (read > 5)
        CheckBox2->setChecked(values.Qualifying);
    if (read < 6) {
        resize(540, 551);
        return;
    }
    // With SavePlaces off, position stays empty and the window is first moved to the middle of the
    // primary screen. A registry exception from any of these reads ends in the handler, which
    // falls back to the default size while the filters restored above remain.
    try {
        std::optional<QPoint> position;
        if (pickerServices().SavePlaces())
            position = QPoint(reg.ReadInteger(QStringLiteral("TourX0")),
                              reg.ReadInteger(QStringLiteral("TourY0")));
        else if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        RestoreWindowPlace(this, position,
                           QSize(reg.ReadInteger(QStringLiteral("TourX")),
                                 reg.ReadInteger(QStringLiteral("TourY"))));
    } catch (const ERegistryException&) {
        resize(540, 551);
    }
}

// With hints switched off the tooltip is set to an empty text, which also removes one set earlier.
void TTourForm::SetHint(QWidget* widget, const QString& text) {
    widget->setToolTip(pickerServices().Values().ShowHints ? text : QString());
}

// Gives null for a year that has no radio, which the constructor relies on to fall back to the
// last season in the list.
QRadioButton* TTourForm::SeasonRadio(int year) const {
    for (QRadioButton* radio : SeasonRadios)
        if (radio->objectName() == QStringLiteral("Radio") + QString::number(year))
            return radio;
    return nullptr;
}

// Gives 0 when no season is checked; callers take that as "keep the year you have" and do not
// store it.
int TTourForm::CheckedSeason() const {
    for (QRadioButton* radio : SeasonRadios)
        if (radio->isChecked())
            return radio->text().toInt();
    return 0;
}

void TTourForm::FormCreate(QObject*) {
    // The keyboard layout of the search field stays the desktop's own.
    ComboBox1->clear();
    // The entries are consecutive, and the position in the box is the period number that
    // Button1Click passes on and compares with kOwnIntervalPeriod. Reordering the items would
    // therefore change what a choice means.
    for (int entry = 608; entry < 608 + kTourPeriodCount; ++entry)
        ComboBox1->addItem(pickerServices().Text(entry));
    ComboBox1->setCurrentIndex(0);
}

void TTourForm::FormShow(QObject*) {
    const TLangTable& t = *pickerServices().Strings();
    setWindowTitle(t[131]);
    Label1->setText(t[132]);
    Label3->setText(t[607]);
    Label4->setText(t[126]);
    CheckBox2->setText(t[134]);
    WinnerLabel->setText(t[151]);
    const QStringList captions = TourCategoryCaptions(pickerServices().Tour());
    // Starts at 1, so item 0 keeps the caption it got when the group was built.
    for (int i = 1; i < captions.size(); ++i)
        TourRadio->SetItemCaption(i, captions[i]);
    SetHint(SpeedButton1, t[137]);
    SetHint(SpeedButton3, t[304]);
}

void TTourForm::showEvent(QShowEvent* event) {
    FormShow(this);
    SearchEdit->setFocus();
    QDialog::showEvent(event);
}

void TTourForm::Timer1Timer(QObject*) {
    Timer1->stop();
    LoadTours();
}

// Shared by the seasons, both groups and the search field. The sender does not matter, because
// LoadTours reads all the filters itself.
void TTourForm::Radio1990Click(QObject*) {
    LoadTours();
}

void TTourForm::SetWinnerLinesVisible(bool visible) {
    WinnerLabel->setVisible(visible);
    FIOLabel->setVisible(visible);
    DFIOLabel->setVisible(visible);
}

// Gives column 0 the width left over. TourNameColumnWidth reckons with the standard widths of the
// other columns, so whatever LoadTours added to columns 1 to 4 is taken off again: if one column
// grew by 15 and another by 5, the name gets 20 less. It does not go below 40.
void TTourForm::SizeNameColumn() {
    const int width = Grid->width() - 2 * Grid->frameWidth();
    const int large = pickerServices().Large();
    // The name takes what the other columns leave, widened as they are to their texts.
    int widened = 0;
    for (int col = 1; col <= 4; ++col)
        widened += std::max(0, Grid->ColWidths(col) - TourColumnWidth(col, large));
    Grid->SetColWidths(
        0, std::max(40, TourNameColumnWidth(width, Grid->height(), Grid->DefaultRowHeight(),
                                            Grid->RowCount(), large) -
                            widened));
}

// Refills the list in a fixed order: standard widths, query, rows, widened columns, name column,
// selection, scrolling. With no season checked, ListYear keeps its former value. A database error
// is shown to the user and ends the load before any row is replaced.
void TTourForm::LoadTours() {
    if (const int season = CheckedSeason(); season != 0)
        ListYear = season;

    const TLangTable& t = *pickerServices().Strings();
    const int headers[] = {42, 176, 43, 45, 177};
    for (int col = 0; col < 5; ++col)
        Grid->SetCell(col, 0, t[headers[col]]);
    // Back to the standard widths first, so that a column widened for the previous list can shrink
    // again.
    for (int col = 1; col <= 5; ++col)
        Grid->SetColWidths(col, TourColumnWidth(col, pickerServices().Large()));

    QList<TTourRow> rows;
    try {
        // ItemIndex is -1 when nothing is checked; max turns that into 0, the first item of the
        // group, which is "All courts" for the court.
        rows = LoadTourRows(ADOConnection1, pickerServices().Tour(), SearchEdit->text(), ListYear,
                            std::max(0, Group->ItemIndex()), std::max(0, TourRadio->ItemIndex()));
    } catch (const EDatabaseError& e) {
        // The list stays as it was.
        ShowMessageBox(this, e.Message, t[1], QMessageBox::Critical);
        return;
    }

    const int n = int(rows.size());
    Label2->setText(QString::number(n));
    if (n == 0) {
        // The grid keeps one row under the headings, so its texts are blanked, the id in column 5
        // included; otherwise a tour of the previous list would still stand there and could be
        // selected.
        for (int col = 0; col < 6; ++col)
            Grid->SetCell(col, 1, QString());
        Grid->SetRowCount(2);
        Grid->show();
        // Nothing listed, nothing to hand back.
        SelectedTourId = 0;
        SetWinnerLinesVisible(false);
        FormResize(this);
        return;
    }

    // One row more than there are tours, for the headings: 12 tours fill rows 1 to 12 of 13.
    Grid->SetRowCount(n + 1);
    for (int r = 0; r < n; ++r)
        Grid->SetRowTexts(r + 1, rows[r]);
    // A column is at least as wide as its longest text (a prize of eight
    // digits): the name column takes what is left.
    for (int col = 1; col <= 4; ++col) {
        // Measured from row 0, so a long translated heading widens its column just as a long value
        // does; 8 pixels are added as margin.
        int widest = 0;
        for (int r = 0; r <= n; ++r)
            widest = std::max(widest, Grid->TextWidth(Grid->Cells(col, r)));
        Grid->SetColWidths(col,
                           std::max(TourColumnWidth(col, pickerServices().Large()), widest + 8));
    }
    // Must follow the loop above, since it subtracts the extra widths just set.
    SizeNameColumn();
    // Row 1 is current (and its winners shown) before the preselection moves on.
    if (Grid->Row() != 1) {
        Grid->SetRow(1);
    } else {
        // Row 1 may be current already and yet hold a different tour than before the load, so the
        // handler is called by hand to renew SelectedTourId and the winner lines.
        bool canSelect = true;
        GridSelectCell(Grid, 0, 1, canSelect);
    }

    const int chosen = PreselectedTourRow(rows, m_main.TourDialogTourId, QDate::currentDate());
    Grid->SetRow(chosen);
    // A row further down comes into view with the weeks after it below it.
    const int visible = Grid->VisibleRowCount();
    // With 20 visible rows and row 30 chosen, the top row becomes 18 and rows 31 to 37 follow the
    // chosen one. With 5 visible and row 10 chosen, 10 - 5 + 8 would be 13, past the choice, so
    // min makes row 10 itself the top. A row within the first screenful needs no scrolling.
    if (visible > 0 && visible < chosen)
        Grid->SetTopRow(std::min(chosen, chosen - visible + 8));
    Grid->show();
    Grid->Invalidate();
}

// Accepts every row and turns the id text in column 5 into SelectedTourId; a blank or unreadable
// text gives 0, and then no winners are fetched. When winners are found, the singles line is shown
// even if empty, the doubles line only if it has a text.
void TTourForm::GridSelectCell(TStringGrid* Sender, int, int ARow, bool& CanSelect) {
    CanSelect = true;
    bool ok = false;
    const int id = Sender->Cells(5, ARow).toInt(&ok);
    SelectedTourId = ok ? id : 0;
    if (SelectedTourId != 0) {
        const std::optional<TTourWinners> winners =
            LoadTourWinners(ADOConnection1, pickerServices().Tour(), SelectedTourId);
        if (winners) {
            FIOLabel->setText(winners->Singles);
            DFIOLabel->setText(winners->Doubles);
            DFIOLabel->setVisible(!winners->Doubles.isEmpty());
            FIOLabel->setVisible(true);
        } else {
            SetWinnerLinesVisible(false);
        }
    }
    // The caption follows the singles line. isVisibleTo asks whether that label is hidden relative
    // to the form, so the answer is also right while the form itself is not on screen.
    WinnerLabel->setVisible(FIOLabel->isVisibleTo(this));
}

// DefaultDrawing is off, so a cell's look comes from here. Colours and cursor contrast are read on
// each call, so a changed setting takes effect with the next repaint.
void TTourForm::GridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                             const QRect& Rect, TGridDrawState State) {
    DrawTourCell(Sender, canvas, ACol, ARow, Rect, State, pickerServices().Values().Colors,
                 pickerServices().Values().ContrCursor);
}

void TTourForm::GridMouseMove(TStringGrid* Sender, Qt::KeyboardModifiers, int X, int Y) {
    // A repeated event at the same point returns early, so a tip that is already showing is not
    // hidden and built again.
    if (X == g_lastMouseX && Y == g_lastMouseY)
        return;
    Sender->setToolTip(QString());
    QToolTip::hideText();
    g_lastMouseX = X;
    g_lastMouseY = Y;
    int col = -1, row = -1;
    Sender->MouseToCell(X, Y, col, row);
    // Column 5 is left out because it holds the id, and -1 from MouseToCell means no cell was hit.
    // Row 0 passes, so headings that are cut off get a tip as well.
    if (col < 0 || col > 4 || row < 0)
        return;
    QString text = Sender->Cells(col, row);
    if (col == 0)
        text.chop(1);
    // A text wider than its column shows at once at the pointer.
    if (Sender->ColWidths(col) < Sender->TextWidth(text) && pickerServices().Values().ShowHints) {
        Sender->setToolTip(text);
        QToolTip::showText(QCursor::pos(), PlainTipText(text), Sender);
    }
}

// Serves both the OK button and a double click on the grid. The hand-back values are written
// first, then stored as filters, and accept comes last, so the opener finds them complete when the
// dialog returns.
void TTourForm::Button1Click(QObject*) {
    // The hand-back members, in their order.
    const int period = ComboBox1->currentIndex();
    m_main.PickedTourId = PickedTourIdFor(period, SelectedTourId);
    if (const int season = CheckedSeason(); season != 0)
        m_main.TourDialogYear = season;
    // Kept as selected, whatever the period, unlike PickedTourId, which PickedTourIdFor derives
    // from both. The next opening uses this id to preselect its row.
    m_main.TourDialogTourId = SelectedTourId;
    m_main.PickedTourDoubles = DRadio->isChecked();
    m_main.PickedTourSingles = SRadio->isChecked();
    m_main.PickedTourQualifying = CheckBox2->isChecked();
    m_main.PickedTourCourt = std::max(0, Group->ItemIndex());
    m_main.PickedTourCategory = std::max(0, TourRadio->ItemIndex());
    // The year the list was loaded for, which is still valid when no season radio is checked.
    m_main.PickedTourYear = ListYear;

    // The filters for the next opening; a settings file that cannot take them
    // keeps the old ones, and the settings notice says so.
    SaveSettings([&](TRegistry& reg) {
        TTourPickerValues values{m_main.PickedTourCourt, m_main.PickedTourCategory,
                                 SRadio->isChecked(),    DRadio->isChecked(),
                                 SDRadio->isChecked(),   CheckBox2->isChecked()};
        // The mixed tour forces doubles: the other tours keep their own choice.
        if (pickerServices().Tour() == QLatin1String("mxt")) {
            TTourPickerValues stored;
            ReadTourPickerValues(reg, stored);
            values.Singles = stored.Singles;
            values.Doubles = stored.Doubles;
            values.Both = stored.Both;
            values.Qualifying = stored.Qualifying;
        }
        WriteTourPickerValues(reg, values);
    });

    // Runs while the picker is still open, with it as the parent. The outcome is not looked at
    // here: the picker is accepted either way.
    if (period == kOwnIntervalPeriod)
        RunIntervalDialog(m_main, this);
    accept();
}

void TTourForm::SpeedButton1Click(QObject*) {
    {
        // Without the blocker, clearing would load through textChanged and then again below.
        // Blocking the signal and calling LoadTours directly gives exactly one load, also when the
        // field was already empty and no signal would come.
        const QSignalBlocker quiet(SearchEdit);
        SearchEdit->clear();
    }
    LoadTours();
}

// Replaces the whole search text with the clipboard's, not just the part at the cursor, and loads
// once in the same way as the clear button.
void TTourForm::SpeedButton3Click(QObject*) {
    {
        const QSignalBlocker quiet(SearchEdit);
        SearchEdit->setText(QGuiApplication::clipboard()->text());
    }
    LoadTours();
}

void TTourForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        pickerServices().Help(HelpTopic(this));
        return;
    }
    // Esc closes as the dialog's own key.
    QDialog::keyPressEvent(event);
}

// Reached from the grid's resize events and from an empty load; it refits the name column without
// querying again.
void TTourForm::FormResize(QObject*) {
    if (Grid->RowCount() > 1)
        SizeNameColumn();
}

bool TTourForm::eventFilter(QObject* watched, QEvent* event) {
    // The layout sizes the grid; its name column takes what the others leave.
    if (watched == Grid && event->type() == QEvent::Resize)
        FormResize(this);
    // The event is passed on after the refit, so the grid still handles its own resize.
    return QDialog::eventFilter(watched, event);
}

// Called from hideEvent, which OK, Esc and the close button all lead to. m_closed lets the place
// be saved once per form, even if the window is hidden more than once.
void TTourForm::FormClose(QObject*) {
    if (m_closed)
        return;
    m_closed = true;
    ::SaveWindowPos(QStringLiteral("Tour"), x(), y(), width(), height());
}

void TTourForm::hideEvent(QHideEvent* event) {
    FormClose(this);
    QDialog::hideEvent(event);
}

// The null test stands before the call, so without a main state no form is created and the result
// is false. True means the user confirmed and the picked values in the main state can be read.
bool RunTourPicker(QWidget& opener) {
    TPickerState* main = pickerServices().Main();
    return main && OpenModalKept(*main, TourForm, new TTourForm(), &opener) == QDialog::Accepted;
}
