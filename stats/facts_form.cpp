/*
 * Shows one season's player figures in a grid, filled either from the yearly facts table through
 * FactsQuery or from the list MatchFactsList works out. The source buttons choose between the two,
 * and both fillers rewrite the same grid, so its column count tells drawing and double clicks
 * which list is on show. The constructor builds the controls and checks a season before the first
 * fill, because the fillers read the season buttons, the labels and the surface box. Searching
 * moves the selected row and leaves the list as it is. The export copies the texts out of the grid
 * and does not query again.
 */
#include "stats/facts_form.h"

#include "core/command_pictures.h"
#include "core/grid_draw.h"
#include "core/settings_values.h"
#include "pickers/onscreen_keyboard.h"
#include "platform/excel/excel.h"
#include "platform/excel/excel_export.h"
#include "platform/format/date_format.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/guarded_application.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/window_place.h"
#include "stats/facts_list.h"
#include "stats/match_facts.h"
#include "stats/stats_services.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetricsF>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

TFactsForm* FactsForm = nullptr;

namespace {

const StatsServices& services() {
    return statsServices();
}

// The size is in pixels, like the row heights and column widths it has to fit, so it does not
// follow the screen's font resolution.
QFont windowFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    return font;
}

QToolButton* flatButton(QWidget* parent, const char* name) {
    auto* button = NamedWidget<QToolButton>(parent, QLatin1String(name));
    button->setAutoRaise(true);
    return button;
}

// Widens the columns whose texts do not fit (the widths set are the least).
// Laying a text out costs far more than adding up its letters' advances, so
// each text of a column gets a bound first: its letters' advances added up,
// with room for kerning. A text whose bound fits the column's width needs no
// measuring; the others are measured exactly from the highest bound down,
// until no bound left could beat the widest measured, so the widest text of
// the column is always among those measured.
void widenToTexts(TStringGrid* grid) {
    const QFontMetrics metrics(grid->font());
    const QFontMetricsF letterMetrics(grid->font());
    // The advances of the letters met so far: Latin-1 ones by code, others by hash.
    std::array<qreal, 256> latin1;
    // Minus one marks a letter not measured yet; zero would not do, since a letter's advance can
    // be zero.
    latin1.fill(-1);
    QHash<QChar, qreal> others;
    const auto advance = [&](QChar letter) {
        if (letter.unicode() < latin1.size()) {
            qreal& known = latin1[letter.unicode()];
            if (known < 0)
                known = letterMetrics.horizontalAdvance(letter);
            return known;
        }
        auto known = others.find(letter);
        if (known == others.end())
            known = others.insert(letter, letterMetrics.horizontalAdvance(letter));
        return *known;
    };
    // The sum is rounded up, then gets 2 pixels and 1 more for every 4 letters: twelve letters
    // adding up to 70.3 give 71 + 2 + 3 = 76.
    const auto bound = [&](const QString& text) {
        qreal sum = 0;
        for (const QChar letter : text)
            sum += advance(letter);
        return int(std::ceil(sum)) + 2 + int(text.size()) / 4;
    };
    std::vector<std::pair<int, QString>> texts; // bound, text
    for (int c = 0; c < grid->ColCount(); ++c) {
        // A text no wider than this fits with the column's margin.
        const int fits = grid->ColWidths(c) - 6;
        texts.clear();
        // Starts at row 0, so a long heading widens its column as well.
        for (int r = 0; r < grid->RowCount(); ++r) {
            QString text = grid->Cells(c, r);
            if (const int most = bound(text); most > fits)
                texts.emplace_back(most, std::move(text));
        }
        std::sort(texts.begin(), texts.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        int widest = fits;
        QSet<QString> measured;
        // For a column 60 wide, fits is 54. With bounds 80, 72 and 58, the first text is measured,
        // say at 74; 72 cannot beat that, so the loop ends after one measurement and the column
        // becomes 74 + 6 = 80.
        for (const auto& [most, text] : texts) {
            if (most <= widest)
                break;
            // A text repeated down the column is laid out only once.
            if (!measured.contains(text)) {
                measured.insert(text);
                widest = std::max(widest, metrics.horizontalAdvance(text));
            }
        }
        // Columns only grow here. One widened for an earlier list keeps that width until a caller
        // sets it back.
        if (widest > fits)
            grid->SetColWidths(c, widest + 6);
    }
}

} // namespace

TFactsForm::TFactsForm(QWidget* Owner) : QDialog(Owner) {
    setObjectName(QStringLiteral("FactsForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(windowFont());
    setWindowTitle(services().Text(StatsText::FactsHint));
    const QString tour = services().Tour();
    const int L = services().Large();

    // The key "Facts" is the one done() saves under; the two must change together.
    const TWindowPlace place =
        ReadWindowPlace(QStringLiteral("Facts"), services().Values().Save_WP, false);
    RestoreWindowPlace(this, place.Position);
    // One connection serves the facts data set, the newest-season query and MatchFactsList.
    ADOConnection1.ConnectionString = services().Connection();
    ADODataSet1.Connection = &ADOConnection1;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 6);
    Grid = NamedWidget<TStringGrid>(this, QStringLiteral("Grid"));
    Grid->setFont(windowFont());
    // GridDrawCell paints every cell whole, fill and text: the grid's own
    // writing underneath would only be painted over.
    Grid->DefaultDrawing = false;
    // Column 0 is not fixed; it looks like a heading only because GridDrawCell gives it the
    // heading's colour.
    Grid->SetFixedCols(0);
    Grid->SetColCount(FactsColumns);
    Grid->SetRowCount(2);
    Grid->SetFixedRows(1);
    Grid->SetDefaultRowHeight(16 + 4 * L);
    Grid->SetScrollBars(ssBoth);
    Grid->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
    Grid->SetRowTexts(0, FactsHeads());
    // FillFromFacts sets every width again, but the other source sets only column 1 and those from
    // 3 on, so it relies on columns 0 and 2 being set here.
    for (int c = 0; c < 3; ++c)
        Grid->SetColWidths(c, FactsColumnWidth(c, L));
    Grid->setMinimumSize(705, 377);
    Grid->OnDrawCell = [this](TStringGrid* g, Canvas& c, int col, int r, const QRect& rect,
                              TGridDrawState s) { GridDrawCell(g, c, col, r, rect, s); };
    Grid->OnMouseMove = [this](TStringGrid* g, Qt::KeyboardModifiers m, int x, int y) {
        GridMouseMove(g, m, x, y);
    };
    Grid->OnDblClick = [this](TStringGrid* g) { GridDblClick(g); };
    layout->addWidget(Grid, 1);

    // The legend: five columns of at most four labels.
    auto* legend = new QGridLayout;
    legend->setHorizontalSpacing(12);
    legend->setVerticalSpacing(0);
    // The counts add up to 18, the number the legend loops run to. Since k runs on from one legend
    // column to the next, label k explains grid column k + 3, which GridMouseMove counts on.
    const int perColumn[] = {4, 3, 4, 4, 3};
    int k = 0;
    for (int column = 0; column < 5; ++column)
        for (int row = 0; row < perColumn[column]; ++row, ++k) {
            Labels[size_t(k)] =
                NamedWidget<QLabel>(this, QStringLiteral("Label") + QString::number(k + 1));
            SetFixedTextColor(Labels[size_t(k)], QColor(128, 0, 0));
            legend->addWidget(Labels[size_t(k)], row, column);
        }
    // The box's index is itself the surface passed to MatchFactsList: 0 for all, 1 to 5 for a
    // single one. Reordering the items would change what is asked for.
    ComboBox1 = NamedWidget<QComboBox>(this, QStringLiteral("ComboBox1"));
    ComboBox1->addItem(QStringLiteral("All"));
    for (int s = 1; s <= 5; ++s)
        ComboBox1->addItem(services().Surface(s));
    Label22 = NamedWidget<QLabel>(this, QStringLiteral("Label22"));
    Label22->setText(services().Text(156));
    SetFixedTextColor(Label22, QColor(0, 0, 128));
    legend->addWidget(Label22, 2, 5);
    legend->addWidget(ComboBox1, 3, 5);
    legend->setColumnStretch(5, 1);
    ComboBox1->hide();
    Label22->hide();
    layout->addLayout(legend);

    Bevel1 = NamedWidget<QFrame>(this, QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    layout->addWidget(Bevel1);

    // Export, search, letters and seasons.
    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    Tool = NamedWidget<QFrame>(this, QStringLiteral("Tool"));
    Tool->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SetFixedFill(Tool, QColor(0x94, 0xB8, 0xFE));
    Tool->setFixedSize(42, 42);
    ExcelSpeedButton = flatButton(Tool, "ExcelSpeedButton");
    ExcelSpeedButton->setGeometry(2, 2, 38, 38);
    ExcelSpeedButton->setIcon(CommandPicture(ProgramCommand::ExportWorkbook));
    ExcelSpeedButton->setIconSize(QSize(26, 26));
    auto* left = new QVBoxLayout;
    left->addWidget(Tool);
    left->addStretch(1);
    bottom->addLayout(left);

    SearchPanel = NamedWidget<QWidget>(this, QStringLiteral("SearchPanel"));
    auto* panel = new QHBoxLayout(SearchPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    auto* search = new QVBoxLayout;
    Label19 = NamedWidget<QLabel>(SearchPanel, QStringLiteral("Label19"));
    Label19->setText(services().Text(126));
    SetFixedTextColor(Label19, QColor(0, 0, 128));
    search->addWidget(Label19);
    auto* searchRow = new QHBoxLayout;
    SearchEdit = NamedWidget<QLineEdit>(SearchPanel, QStringLiteral("SearchEdit"));
    SearchEdit->setMinimumWidth(147);
    searchRow->addWidget(SearchEdit);
    SpeedButton3 = flatButton(SearchPanel, "SpeedButton3");
    SpeedButton4 = flatButton(SearchPanel, "SpeedButton4");
    SpeedButton5 = flatButton(SearchPanel, "SpeedButton5");
    SpeedButton3->setIcon(CommandPicture(ProgramCommand::ClearSearch));
    SpeedButton4->setIcon(CommandPicture(ProgramCommand::RemoveLastLetter));
    SpeedButton5->setIcon(CommandPicture(ProgramCommand::Paste));
    SpeedButton3->setToolTip(services().Text(137));
    SpeedButton4->setToolTip(services().Text(138));
    SpeedButton5->setToolTip(services().Text(304));
    for (QToolButton* b : {SpeedButton3, SpeedButton4, SpeedButton5})
        searchRow->addWidget(b);
    search->addLayout(searchRow);
    auto* source = new QHBoxLayout;
    Label20 = NamedWidget<QLabel>(SearchPanel, QStringLiteral("Label20"));
    Label20->setText(services().Text(StatsText::FactsSource));
    SetFixedTextColor(Label20, QColor(0, 0, 128));
    RadioButton1 = NamedWidget<QRadioButton>(SearchPanel, QStringLiteral("RadioButton1"));
    RadioButton2 = NamedWidget<QRadioButton>(SearchPanel, QStringLiteral("RadioButton2"));
    RadioButton1->setText(tour.toUpper());
    RadioButton2->setText(QStringLiteral("Vantero"));
    RadioButton1->setChecked(true);
    source->addWidget(Label20);
    source->addWidget(RadioButton1);
    source->addWidget(RadioButton2);
    source->addStretch(1);
    search->addLayout(source);
    panel->addLayout(search);

    auto* letters = new QGridLayout;
    letters->setSpacing(0);
    for (int i = 0; i < KeyboardKeyCount; ++i) {
        QToolButton* key =
            flatButton(SearchPanel, QStringLiteral("LetterButton%1").arg(i).toLatin1().constData());
        key->setFixedSize(KeyboardKeySize, KeyboardKeySize);
        key->setIcon(KeyboardKeyPicture(i, L));
        key->setIconSize(QSize(KeyboardKeySize - 2, KeyboardKeySize - 2));
        // LetterButtonClick reads this number back to find the key's text.
        key->setProperty("tag", i);
        connect(key, &QToolButton::clicked, this, [this, key] { LetterButtonClick(key); });
        LetterButtons[size_t(i)] = key;
        // Fourteen keys to a row: key 15 goes to row 1, column 1.
        letters->addWidget(key, i / 14, i % 14);
    }
    panel->addSpacing(8);
    panel->addLayout(letters);
    panel->addSpacing(8);

    auto* years = new QGridLayout;
    years->setVerticalSpacing(0);
    // Radio buttons with the same parent exclude one another unless a group holds them. The season
    // buttons share SearchPanel with the two source buttons, so without this group choosing a
    // season would uncheck the source.
    auto* group = new QButtonGroup(this);
    const QList<int> seasons = FactsSeasons(QDate::currentDate().year());
    for (int i = 0; i < seasons.size(); ++i) {
        auto* button = NamedWidget<QRadioButton>(SearchPanel, QStringLiteral("Radio") +
                                                                  QString::number(seasons[i]));
        button->setText(QString::number(seasons[i]));
        group->addButton(button);
        // Fills downwards, three seasons to a column: the fifth button, i = 4, stands in row 1,
        // column 1.
        years->addWidget(button, i % 3, i / 3);
        connect(button, &QRadioButton::clicked, this, [this] { Radio2004Click(); });
        YearButtons << button;
    }
    panel->addLayout(years);
    panel->addStretch(1);
    bottom->addWidget(SearchPanel, 1);

    // The season shown first: the newest one with figures, else this year.
    int season = seasons.last();
    {
        TADOQuery newest;
        newest.Connection = &ADOConnection1;
        // The tour is part of the table's name, and a name cannot be bound as a parameter, so it
        // is joined into the statement.
        newest.SQL.SetText(QStringLiteral("select max(year_f) from facts_") + tour +
                           QStringLiteral(" where mf_f>0"));
        newest.Open();
        // max over no rows still returns one row, holding null, so the value is tested and not the
        // row count. A year outside the buttons' range is moved to the nearest end.
        if (!newest.Fields(0)->IsNull())
            season = std::clamp(newest.Fields(0)->AsInteger(), seasons.first(), seasons.last());
    }
    // YearButtons was filled in the order of seasons, so an index in one fits the other. This
    // needs seasons to run upwards without gaps, or the year might not be found.
    YearButtons[seasons.indexOf(season)]->setChecked(true);

    // clicked and activated come from the user's actions, not from setChecked or setCurrentIndex,
    // so code can set the buttons and the box without starting a fill. textChanged also follows
    // setText, so clearing, pasting and the letter keys all reach the search through this one
    // connection.
    connect(SearchEdit, &QLineEdit::textChanged, this, [this] { SearchEditChange(SearchEdit); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(ExcelSpeedButton, &QToolButton::clicked, this, [this] { ExcelSpeedButtonClick(); });

    // The window shows hints when the main window does.
    if (!services().Values().ShowHints)
        for (QWidget* w : findChildren<QWidget*>())
            w->setToolTip(QString());
    // The women's tour has no yearly facts table: only the own figures.
    if (tour == QLatin1String("wta")) {
        // setChecked emits no clicked, so the handler is called directly; it also brings up the
        // surface box, the shorter heads and the legend.
        RadioButton2->setChecked(true);
        RadioButton2Click();
        Label20->setEnabled(false);
        RadioButton1->setEnabled(false);
        RadioButton2->setEnabled(false);
    } else {
        // Called without RunShowingFailure, so an exception here leaves the constructor and goes
        // to whoever opens the window.
        FillFromFacts(0);
    }
    SearchEdit->setFocus();
}

TFactsForm::~TFactsForm() {
    // Destroying another window of this class leaves the pointer to the current one alone.
    if (FactsForm == this)
        FactsForm = nullptr;
}

// The year is read back from the checked button's text, which must therefore stay a bare number.
// With none checked the last button counts, and with no buttons at all FactsFirstSeason.
int TFactsForm::Season() const {
    for (QRadioButton* button : YearButtons)
        if (button->isChecked())
            return button->text().toInt();
    return YearButtons.isEmpty() ? FactsFirstSeason : YearButtons.last()->text().toInt();
}

// sortColumn is a grid column: a double click on a heading passes 3 or more, the other callers 0.
// Heads, column count and legend are set on every call, because the other source may have left its
// own. Returns the number of records, without the heading.
int TFactsForm::FillFromFacts(int sortColumn) {
    const int L = services().Large();
    const QString tour = services().Tour();
    Grid->ClearCells();
    Grid->SetColCount(FactsColumns);
    Grid->SetRowTexts(0, FactsHeads());
    // Back to the least widths; otherwise widenToTexts would start from those of the previous
    // list.
    for (int c = 0; c < FactsColumns; ++c)
        Grid->SetColWidths(c, FactsColumnWidth(c, L));
    const QStringList legend = FactsLegend();
    for (int k = 0; k < 18; ++k)
        Labels[size_t(k)]->setText(legend[k]);

    // The data set stays open after a fill, so it is closed before its statement changes.
    ADODataSet1.Close();
    ADODataSet1.SetCommandText(FactsQuery(tour, sortColumn));
    // The season goes in by position, so it must stay the first parameter of FactsQuery.
    ADODataSet1.Parameters()[0].Value = Season();
    ADODataSet1.Open();
    const int count = ADODataSet1.RecordCount();
    // No records and one record both give 2 rows, 40 give 41. The row under the heading always
    // exists, so SetRow(1) below has something to select.
    Grid->SetRowCount(count + 1 < 2 ? 2 : count + 1);
    // Column 1's width also depends on whether the list is empty, which is known only now.
    Grid->SetColWidths(1, FactsColumnWidth(1, L, count == 0));
    const QChar decimal = services().Decimal();
    QList<QStringList> rows;
    rows.reserve(count);
    // rows is still empty at the first record, so the numbers passed to FactsRow run from 1.
    for (ADODataSet1.First(); !ADODataSet1.Eof(); ADODataSet1.Next())
        rows << FactsRow(ADODataSet1, int(rows.size()) + 1, decimal);
    Grid->SetRowsTexts(1, rows);
    widenToTexts(Grid);
    Grid->SetRow(1);
    Grid->Invalidate();
    return count;
}

// Keeps the mouse's place for GridDblClick and sets in bold the legend label of the column under
// it. Over column 5 that is label k = 2; over columns 0 to 2, or with col at -1, no label matches
// and all turn plain.
void TFactsForm::GridMouseMove(TStringGrid* Sender, Qt::KeyboardModifiers, int X, int Y) {
    if (X == LastMouseX && Y == LastMouseY)
        return;
    LastMouseX = X;
    LastMouseY = Y;
    int col = -1, row = -1;
    Sender->MouseToCell(X, Y, col, row);
    for (size_t k = 0; k < Labels.size(); ++k) {
        QFont font = Labels[k]->font();
        font.setBold(int(k) + 3 == col);
        Labels[k]->setFont(font);
    }
}

// The event carries no position, so the cell comes from the last mouse move. Only the heading row
// sorts, from column 3 on, and only while the facts table's columns are shown.
void TFactsForm::GridDblClick(TStringGrid* Sender) {
    int col = -1, row = -1;
    Sender->MouseToCell(LastMouseX, LastMouseY, col, row);
    if (row == 0 && col >= 3 && Sender->ColCount() == FactsColumns)
        RunShowingFailure(this, services().Text(1), [&] { FillFromFacts(col); });
}

// The first matching test wins, so the heading row and column 0 keep their colour whatever the
// column. The two lists hold different columns, so two of the tints move with the column count: 9
// and 11 in the wide list, 7 and 9 in the other.
void TFactsForm::GridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                              const QRect& Rect, TGridDrawState State) {
    int background = 0xFFFFFF;
    const bool wide = Sender->ColCount() == FactsColumns;
    if (ARow == 0 || ACol == 0)
        background = 0xD1CE00;
    else if (ACol == 21)
        background = 0xCDEBFF;
    else if (ACol == 2)
        background = 0xFFFFE0;
    else if (ACol == (wide ? 9 : 7))
        background = 0xF0FFF0;
    else if (ACol == (wide ? 11 : 9))
        background = 0xE1E4FF;
    const TSettingsValues& values = services().Values();
    TGridCellLook look;
    look.Background = look.Fill = background;
    look.Text = Sender->Cells(ACol, ARow);
    // Applied once the column's colour is set and before drawing, as the selection builds on that
    // look. Fixed cells are left out, so the heading is not shown as selected.
    ApplyGridSelection(look, State.testFlag(gdSelected) && !State.testFlag(gdFixed),
                       values.ContrCursor, values.Colors);
    DrawGridCellLook(Sender, canvas, Rect, look, values.Colors);
}

// Selects the topmost row whose column 1 contains the text anywhere, in either case. An empty box
// or a text found nowhere leaves the selection where it is.
void TFactsForm::SearchEditChange(QObject*) {
    const QString needle = SearchEdit->text();
    if (needle.isEmpty())
        return;
    for (int row = 1; row < Grid->RowCount(); ++row)
        if (Grid->Cells(1, row).contains(needle, Qt::CaseInsensitive)) {
            Grid->SetRow(row);
            return;
        }
}

void TFactsForm::SpeedButton3Click(QObject*) {
    SearchEdit->clear();
}

void TFactsForm::SpeedButton4Click(QObject*) {
    QString text = SearchEdit->text();
    // An empty text stays empty; otherwise the shorter text is searched afresh from the top.
    text.chop(1);
    SearchEdit->setText(text);
}

void TFactsForm::SpeedButton5Click(QObject*) {
    // Emptied first so that the text changes, and the search runs again, even when the clipboard
    // holds what the box already shows.
    SearchEdit->clear();
    SearchEdit->setText(QApplication::clipboard()->text());
}

void TFactsForm::LetterButtonClick(QObject* Sender) {
    if (!Sender)
        return;
    // The letter goes to the end of the text, wherever the cursor stands.
    SearchEdit->setText(SearchEdit->text() + KeyboardKeyText(Sender->property("tag").toInt()));
}

// Serves every season button, whatever the year in its name. A fill selects row 1, so the search
// is repeated to find the same text in the new list, but only when RunShowingFailure returns true.
void TFactsForm::Radio2004Click(QObject*) {
    if (RunShowingFailure(this, services().Text(1), [this] {
            if (RadioButton2->isChecked())
                FillFromStatistics();
            else
                FillFromFacts(0);
        }))
        SearchEditChange();
}

// Only the surface box needs hiding here, since FillFromFacts sets up the grid and the legend by
// itself.
void TFactsForm::RadioButton1Click(QObject*) {
    Label22->hide();
    ComboBox1->hide();
    RunShowingFailure(this, services().Text(1), [this] { FillFromFacts(0); });
}

void TFactsForm::RadioButton2Click(QObject*) {
    Label22->show();
    ComboBox1->show();
    // The figures of every surface show at once; the box narrows them.
    ComboBox1->setCurrentIndex(0);
    Grid->ClearCells();
    Grid->SetRowCount(2);
    Grid->SetColCount(MatchFactsColumns);
    Grid->SetRowTexts(0, FactsHeads().mid(0, MatchFactsColumns));
    const int L = services().Large();
    // FillFromStatistics sets only column 1 back. After a change of season or surface, the columns
    // from 3 on keep what widening they got until this source is clicked again.
    for (int c = 3; c < MatchFactsColumns; ++c)
        Grid->SetColWidths(c, MatchFactsColumnWidth(c, L));
    const QStringList legend = MatchFactsLegend();
    // Labels beyond the end of this legend are emptied, or they would keep texts of the other
    // source.
    for (int k = 0; k < 18; ++k)
        Labels[size_t(k)]->setText(k < legend.size() ? legend[k] : QString());
    Grid->Invalidate();
    RunShowingFailure(this, services().Text(1), [this] { FillFromStatistics(); });
}

void TFactsForm::ComboBox1Change(QObject*) {
    // Leaves the old selection before the fill, as the new list may be too short to have that row.
    if (Grid->RowCount() > 1)
        Grid->SetRow(1);
    RunShowingFailure(this, services().Text(1), [this] { FillFromStatistics(); });
}

// Works out the list for the checked season and chosen surface and puts it on the grid. With no
// surface chosen, index -1, the grid stays untouched. The legend and most widths are left to
// RadioButton2Click, which must have run before.
void TFactsForm::FillFromStatistics() {
    const int surface = ComboBox1->currentIndex();
    if (surface < 0)
        return;
    const int L = services().Large();
    const StatsServices& s = services();
    // The three wait functions may be unset, so each is tested before its call.
    if (s.ShowWait)
        s.ShowWait(this);
    Grid->ClearCells();
    // The list is one statement read to its end and moved onto the grid without
    // letting other events run in between: no control can start another fill
    // meanwhile, and the window is painted once, with the list.
    QList<MatchFactsPlayer> players;
    try {
        players =
            MatchFactsList(ADOConnection1, s.Tour(), Season(), surface, [&s](int done, int total) {
                // The list reports done before total, while SetWaitProgress takes total first, so
                // the two are swapped here.
                if (s.SetWaitProgress)
                    s.SetWaitProgress(total, done);
            });
    } catch (...) {
        // The wait display must go before the exception travels on to RunShowingFailure in the
        // calling handler; otherwise it would stay up behind the message.
        if (s.HideWait)
            s.HideWait();
        throw;
    }
    Grid->SetColCount(MatchFactsColumns);
    Grid->SetRowTexts(0, FactsHeads().mid(0, MatchFactsColumns));
    // As in FillFromFacts, an empty list keeps one blank row for SetRow(1).
    Grid->SetRowCount(players.isEmpty() ? 2 : int(players.size()) + 1);
    Grid->SetColWidths(1, MatchFactsColumnWidth(1, L, players.isEmpty()));
    const QChar decimal = s.Decimal();
    QList<QStringList> rows;
    rows.reserve(players.size());
    for (int n = 0; n < players.size(); ++n)
        rows << MatchFactsRow(players[n], n + 1, decimal);
    Grid->SetRowsTexts(1, rows);
    widenToTexts(Grid);
    if (s.HideWait)
        s.HideWait();
    Grid->SetRow(1);
    Grid->Invalidate();
}

// Row 0, the heading, is included, and for an empty list so is the blank row under it.
QList<QStringList> TFactsForm::GridRows() const {
    QList<QStringList> rows;
    for (int r = 0; r < Grid->RowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < Grid->ColCount(); ++c)
            row << Grid->Cells(c, r);
        rows << row;
    }
    return rows;
}

void TFactsForm::ExcelSpeedButtonClick(QObject*) {
    // Copied before Excel starts, so the sheet gets the grid as it stood at the click.
    const QList<QStringList> rows = GridRows();
    const int columns = Grid->ColCount();
    const ExcelMessages messages{services().Text(1), services().Text(101), services().Text(102)};
    try {
        RunExcelExport(this, messages, [&](ExcelApplication& excel) {
            excel.Visible = true;
            excel.ScreenUpdating = true;
            excel.Workbooks().Add();
            // Excel's collections count from 1, so Count is the index of the last workbook, the
            // one just added.
            WriteFactsSheet(excel.Workbooks().Item(excel.Workbooks().Count()).Worksheets().Item(1),
                            rows, columns);
        });
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromUtf8(error.what()), services().Text(1),
                       QMessageBox::Critical);
    }
}

// QDialog's accept and reject both end here, so each of these ways of closing saves the position.
// It is read before QDialog::done hides the window, and m_closed keeps a second call from saving
// again.
void TFactsForm::done(int result) {
    if (!m_closed) {
        m_closed = true;
        SavePosition(QStringLiteral("Facts"), x(), y());
    }
    QDialog::done(result);
}
