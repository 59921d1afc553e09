// The head-to-head window's second tab: the pair's own matches (Grid3), the
// chart of their matches by total games and the score boards.

#include "headtohead/head_form.h"
#include "headtohead/head_widgets.h"

#include "headtohead/h2h_summary.h"
#include "headtohead/head_services.h"
#include "panels/display_board.h"
#include "platform/chart/chart.h"
#include "platform/ui/color.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

// Builds the tab that shows what the pair did against each other, then fills its grid, chart and
// boards. BuildSummaryTab makes the widgets and has to run first, since the other methods use its
// pointers unchecked. LoadPairMatches and CreateBoards each summarise Subject.PairMatches as seen
// from Player1Id, so table and boards rest on the same matches. LoadPairMatches ends by drawing
// the chart, and the two radio buttons later redraw that chart alone. CreateBoards also reaches
// into the recent-form tab, so YearPanel and YearRadios must be set up before it is called.
void THeadForm::BuildSummaryTab() {
    auto* layout = new QGridLayout(TabSheet2);
    Grid3 = MakeHeadGrid(TabSheet2, "Grid3", 10, 20, 1);
    Grid3->SetScrollBars(ssBoth); // a narrow window scrolls the columns sideways
    Grid3->OnDrawCell = [this](TStringGrid* g, Canvas& c, int col, int row, const QRect& r,
                               TGridDrawState s) { Grid3DrawCell(g, c, col, row, r, s); };
    Grid3->OnMouseMove = [this](TStringGrid* g, Qt::KeyboardModifiers m, int x, int y) {
        Grid3MouseMove(g, m, x, y);
    };
    layout->addWidget(Grid3, 0, 0, 1, 2);
    Chart2 = MakeHeadChart(TabSheet2, "Chart2");
    // The series is added once here and stays empty until ShowH2HChart fills it.
    Series5 = Chart2->AddSeries(TSeriesKind::Bar, QStringLiteral("Series5"));

    layout->addWidget(Chart2, 1, 0);
    auto* right = new QVBoxLayout;
    TotalLabel = MakeHeadLabel(TabSheet2, "TotalLabel", true);
    RadioButton1 = new QRadioButton(TabSheet2);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // ShowH2HChart reads this button even before the user has clicked, so one choice must be set
    // from the start.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(TabSheet2);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // Both buttons lead to one handler, which looks only at RadioButton1. As radio buttons of one
    // parent they exclude each other, so a click on the second has already cleared the first when
    // the handler runs.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    right->addWidget(TotalLabel);
    right->addWidget(RadioButton1);
    right->addWidget(RadioButton2);
    ParentPanel2 = MakeHeadPanel(TabSheet2, "ParentPanel2");
    ParentPanel2->setMinimumSize(260, 120);
    right->addWidget(ParentPanel2, 1);
    auto* photos = new QHBoxLayout;
    // The label members are held by reference, so the assignments in the loop set the form's own
    // pointers even though the table is const.
    const struct {
        QLabel*& Image;
        const char* ImageName;
        QLabel*& Credit;
        const char* CreditName;
    } sides[] = {{Image1, "Image1", CopyrightLabel1, "CopyrightLabel1"},
                 {Image2, "Image2", CopyrightLabel2, "CopyrightLabel2"}};
    for (const auto& side : sides) {
        auto* column = new QVBoxLayout;
        side.Image = MakeHeadLabel(TabSheet2, side.ImageName);
        side.Image->setAlignment(Qt::AlignCenter);
        side.Image->setMinimumSize(90, 100);
        side.Credit = MakeHeadLabel(TabSheet2, side.CreditName);
        side.Credit->setAlignment(Qt::AlignCenter);
        column->addWidget(side.Image, 1);
        column->addWidget(side.Credit);
        photos->addLayout(column);
    }
    right->addLayout(photos);
    layout->addLayout(right, 1, 1);
    layout->setRowStretch(0, 1);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(0, 1);
}

void THeadForm::LoadPairMatches() {
    const int large = headServices().Large();
    const TH2HSummary summary = SummarizeH2H(Subject.PairMatches, Player1Id, Doubles);
    const int rows = int(summary.Rows.size());
    Grid3->ClearCells();
    // With no matches the grid keeps one row, left blank by ClearCells.
    Grid3->SetRowCount(std::max(rows, 1));
    for (int row = 0; row < rows; ++row)
        Grid3->SetRowTexts(row, summary.Rows[size_t(row)]);
    // The ids replace the earlier ones together with the rows; if only one of the two were
    // renewed, ids and texts would no longer match.
    m_rowIds[Grid3] = summary.RowIds;
    // The widths the table is designed with, wider where a text would be cut.
    for (int col = 0; col < H2HTableColumns; ++col) {
        int width = H2HTableColumnWidth(col, rows, large);
        for (const QStringList& row : summary.Rows) {
            // A copy, because the marker is cut for measuring only and the stored row must keep
            // it.
            QString text = row[col];
            if (col == 2 || col == 3)
                text.chop(1); // the painter's marker
            // Six pixels are added to the text, and a column never gets narrower than its design:
            // with a width of 60, a text of 70 gives 76, while a text of 50 leaves 60.
            width = std::max(width, Grid3->TextWidth(text) + 6);
        }
        Grid3->SetColWidths(col, width);
    }
    ShowH2HChart();
}

// Creates the boards and gives them their values in one go, so it is meant to run once per window,
// after the matches are in Subject. A second call would make new boards, and Qt refuses a second
// layout on ParentPanel2.
void THeadForm::CreateBoards() {
    const HeadServices& services = headServices();
    const TColorSettings colors = services.ColorSet();
    const TH2HSummary summary = SummarizeH2H(Subject.PairMatches, Player1Id, Doubles);
    // The boards stand in rows of their own panel's layout: the totals above,
    // the wins by set score below.
    auto* boards = new QGridLayout(ParentPanel2);
    boards->setContentsMargins(6, 6, 6, 6);
    // Each entry ties a board member to its caption, colour and two totals. Index 0 of the summary
    // pairs goes to the upper value and index 1 to the lower.
    const struct {
        TBoard*& Board;
        const char* Caption;
        int Color;
        int Upper, Lower;
    } totals[] = {{MatchesBoard, "Matches", 0x808000, summary.Wins[0], summary.Wins[1]},
                  {SetsBoard, "Sets", 0xD0E040, summary.Sets[0], summary.Sets[1]},
                  {GamesBoard, "Games", 0xEEEEAF, summary.Games[0], summary.Games[1]}};
    int col = 0;
    for (const auto& t : totals) {
        t.Board = new TBoard(ParentPanel2, 0, 0, t.Color, QLatin1String(t.Caption), 3, true);
        t.Board->setObjectName(QLatin1String(t.Caption) + QStringLiteral("Board"));
        t.Board->setFixedSize(t.Board->size()); // a board keeps its size in the layout
        t.Board->show();
        t.Board->SetValue(t.Upper, t.Lower);
        boards->addWidget(t.Board, 0, col++);
    }
    // The index k picks the caption, both win counts, the board's slot and its column, so
    // H2HSetScores and SetScoreWins must keep the same order. Boards 0 and 1 take Set3Col, those
    // from 2 on Set5Col.
    for (int k = 0; k < int(SetScoreBoards.size()); ++k) {
        const QString caption = QLatin1String(H2HSetScores[size_t(k)]);
        TBoard* board = new TBoard(ParentPanel2, 0, 0, k < 2 ? colors.Set3Col : colors.Set5Col,
                                   caption, 3, true);
        board->setObjectName(QStringLiteral("SetScoreBoard") + QString::number(k));
        board->setFixedSize(board->size());
        board->show();
        board->SetValue(summary.SetScoreWins[0][size_t(k)], summary.SetScoreWins[1][size_t(k)]);
        SetScoreBoards[size_t(k)] = board;
        boards->addWidget(board, 1, k);
    }
    boards->setColumnStretch(5, 1);
    // Row 2 holds no board and takes the spare height, which keeps both rows of boards at the top.
    boards->setRowStretch(2, 1);
    // Measured after the boards are in the layout. The larger value wins in each direction: boards
    // needing 300 by 100 against the panel's 260 by 120 give 300 by 120.
    ParentPanel2->setMinimumSize(
        boards->totalMinimumSize().expandedTo(ParentPanel2->minimumSize()));

    // The per-year boards beside the season choice of the recent-form tab.
    auto* years = new QHBoxLayout;
    const struct {
        TBoard*& Board;
        const char* Name;
    } perYear[] = {{WinLoseBoard1, "WinLoseBoard1"}, {WinLoseBoard2, "WinLoseBoard2"}};
    for (const auto& side : perYear) {
        side.Board = new TBoard(YearPanel, 0, 0, 0xEE82EE, QStringLiteral("Win-Lose"), 3, true);
        side.Board->setObjectName(QLatin1String(side.Name));
        side.Board->setFixedSize(side.Board->size());
        side.Board->show();
        years->addWidget(side.Board);
    }
    years->addStretch(1);
    // The row can only be added to a box layout; for a panel with another layout or none the cast
    // gives null and this step is passed over.
    if (auto* yearLayout = qobject_cast<QBoxLayout*>(YearPanel->layout()))
        yearLayout->addLayout(years);
    // The current season is chosen when the window opens.
    if (!YearRadios.isEmpty() &&
        std::none_of(YearRadios.begin(), YearRadios.end(),
                     [](const QRadioButton* radio) { return radio->isChecked(); }))
        YearRadios.last()->setChecked(true);
    // Comes last, when both per-year boards exist and, if there are any years, one is checked.
    RadioGroup1Click();
}

// Redraws the chart from the matches in Subject, with the state of RadioButton1 choosing how they
// are counted. The look is set again on each call, which changes nothing after the first.
void THeadForm::ShowH2HChart() {
    // Full-width bars in their own colours on a white wall, no legend or grid.
    Series5->SetBarWidthPercent(100);
    Chart2->SetLegendVisible(false);
    Chart2->SetMargins(2, 2, 2, 2);
    Chart2->SetPlotBackground(Qt::white);
    Chart2->LeftAxis().SetGridVisible(false);
    Chart2->BottomAxis().SetGridVisible(false);
    // Without this the bars of the new choice would be added behind those of the old one.
    Series5->Clear();
    for (const TH2HChartBar& bar : H2HChartBars(Subject.PairMatches, RadioButton1->isChecked()))
        Series5->Add(bar.Count, bar.Label, ColorFromTColor(bar.Color));
}

void THeadForm::RadioButton1Click() {
    ShowH2HChart();
}
