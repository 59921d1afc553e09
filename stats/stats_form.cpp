#include "stats/stats_form.h"

#include "core/command_pictures.h"
#include "pickers/radio_group.h"
#include "platform/excel/excel.h"
#include "platform/excel/excel_export.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/message_box.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/string_grid.h"
#include "stats/stats_services.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

TStatsForm* StatsForm = nullptr;

namespace {

StatsServices& services() {
    return statsServices();
}

QFrame* ToolPanel(QWidget* parent, const char* name, QToolButton*& button, const char* buttonName,
                  ProgramCommand command) {
    auto* panel = NamedWidget<QFrame>(parent, QLatin1String(name));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setFixedSize(42, 42);
    SetFixedFill(panel, QColor(0x94, 0xB8, 0xFE));
    button = NamedWidget<QToolButton>(panel, QLatin1String(buttonName));
    button->setAutoRaise(true);
    button->setGeometry(2, 2, 38, 38);
    button->setIcon(CommandPicture(command));
    button->setIconSize(QSize(26, 26));
    return panel;
}

} // namespace

void SetUpStatsSheet(ExcelWorksheet& sheet) {
    sheet.SetName(QStringLiteral("Vantero"));
    sheet.Columns(2).SetHorizontalAlignment(xlCenter);
    sheet.Columns(3).SetHorizontalAlignment(xlRight);
    sheet.Columns(1).SetNumberFormat(QStringLiteral("@"));
    for (int c = 1; c <= 3; ++c)
        sheet.Columns(c).SetColumnWidth(20);
}

void WriteStatsBlock(ExcelWorksheet& sheet, int block, const TStatsBlock& what) {
    int row = 33 * block + 1;
    const auto valueRow = [&](const QStringList& texts) {
        for (int c = 0; c < 3; ++c) {
            const ExcelRange cell = sheet.Cells(row, c + 1);
            cell.SetValue(texts.value(c));
            for (int edge : {xlEdgeBottom, xlEdgeTop, xlEdgeRight, xlEdgeLeft})
                cell.Borders(edge).SetWeight(xlThin);
        }
        ++row;
    };
    valueRow(what.Names);
    int k = 0;
    for (size_t i = 0; i < 5; ++i) {
        const ExcelRange heading = sheet.Cells(row++, 2);
        heading.SetValue(what.Headings.value(int(i)));
        heading.SetHorizontalAlignment(xlCenter);
        heading.Font().SetBold(true);
        for (int r = 0; r < StatGridRows[i]; ++r)
            valueRow(what.Rows.value(k++));
    }
}

TStatsForm::TStatsForm(QWidget* Owner, int Id1, int Id2, const QString& Name1, const QString& Name2)
    : QDialog(Owner) {
    setObjectName(QStringLiteral("StatsForm"));
    const StatsServices& s = services();
    m_tour = s.Tour();
    ADOConnection1.ConnectionString = s.Connection();
    const int large = s.Large();
    const int rowHeight = 16 + 4 * large;
    PlayerId1 = StatsPlayerId(Id1, m_tour);
    PlayerId2 = StatsPlayerId(Id2, m_tour);
    setWindowTitle(s.Text(StatGridText::Caption));

    auto* main = new QHBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    auto* left = new QVBoxLayout;
    main->addLayout(left);
    // The value columns hold both players' names whole in the bold heading font.
    QFont headingFont = font();
    headingFont.setBold(true);
    const QFontMetrics heading(headingFont);
    const int valueWidth = std::max({140 + 31 * large, heading.horizontalAdvance(Name1) + 8,
                                     heading.horizontalAdvance(Name2) + 8});
    Grid1 = NamedWidget<TStringGrid>(this, QStringLiteral("Grid1"));
    Grid1->SetColCount(3);
    Grid1->SetRowCount(1);
    Grid1->SetFixedCols(0);
    Grid1->SetFixedRows(0);
    Grid1->SetDefaultRowHeight(rowHeight);
    Grid1->SetScrollBars(ssNone);
    Grid1->SetOptions(goVertLine | goHorzLine);
    Grid1->setFrameShape(QFrame::NoFrame);
    Grid1->setFocusPolicy(Qt::NoFocus);
    Grid1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Grid1->Tag = 1;
    Grid1->SetColWidths(0, valueWidth);
    Grid1->SetColWidths(1, valueWidth - 20);
    Grid1->SetColWidths(2, valueWidth);
    Grid1->SetCell(0, 0, Name1);
    Grid1->SetCell(2, 0, Name2);
    Grid1->OnDrawCell = [](TStringGrid* g, Canvas& c, int col, int row, const QRect& r,
                           TGridDrawState) { DrawStatCell(g, c, col, row, r); };
    Grid1->setFixedSize(3 * valueWidth - 20 + 3, rowHeight + 2);
    left->addWidget(Grid1);
    QStringList headings, names;
    for (int i = 0; i < 5; ++i)
        headings << s.Text(StatGridText::FirstHeading + i);
    for (int i = 0; i < StatFigureCount; ++i)
        names << s.Text(StatGridText::FirstName + i);
    auto* gridsLayout = new QVBoxLayout;
    left->addLayout(gridsLayout);
    Grids = BuildStatGrids(this, gridsLayout, 3, valueWidth, valueWidth - 20, rowHeight, headings,
                           names);
    left->addStretch();

    auto* right = new QGridLayout;
    main->addLayout(right, 1);
    const auto group = [&](const char* name, int caption, const QStringList& items, int index) {
        auto* g = NamedWidget<TRadioGroup>(this, QLatin1String(name));
        g->setTitle(s.Text(caption));
        g->SetItems(items);
        g->SetItemIndex(index);
        return g;
    };
    const int event = s.EventTourId ? s.EventTourId() : 0;
    RadioGroup1 = group("RadioGroup1", StatGridText::Period, StatsPeriodItems(event > 0), 10);
    RadioGroup2 =
        group("RadioGroup2", 156, {"All", "Hard", "Clay", "I.hard", "Carpet", "Grass"}, 0);
    RadioGroup3 = group("RadioGroup3", StatGridText::Level, StatsLevelItems(m_tour), 0);
    RadioGroup4 = group("RadioGroup4", StatGridText::Draw, {"All", "Main draw", "Qualifying"}, 0);
    RadioGroup5 = group("RadioGroup5", StatGridText::Opponents, {"All players", "H2H only"}, 0);
    right->addWidget(RadioGroup1, 0, 0, 2, 1);
    right->addWidget(RadioGroup2, 0, 1);
    right->addWidget(RadioGroup3, 1, 1);
    right->addWidget(RadioGroup4, 2, 0);
    right->addWidget(RadioGroup5, 2, 1);

    GroupBox1 = NamedWidget<QGroupBox>(this, QStringLiteral("GroupBox1"));
    GroupBox1->setTitle(s.Text(86) + u':');
    auto* boxLayout = new QVBoxLayout(GroupBox1);
    ComboBox1 = NamedWidget<QComboBox>(GroupBox1, QStringLiteral("ComboBox1"));
    ComboBox1->addItem(s.Text(409));
    const QStringList categories = s.CategoryNames ? s.CategoryNames() : QStringList();
    for (int k = 0; k < 30; ++k)
        ComboBox1->addItem(categories.value(k, QStringLiteral("%1").arg(k + 1)));
    ComboBox1->setCurrentIndex(0);
    boxLayout->addWidget(ComboBox1);
    right->addWidget(GroupBox1, 3, 0, 1, 2);

    Button1 = NamedWidget<QPushButton>(this, QStringLiteral("Button1"));
    Button1->setText(s.Text(StatGridText::Compute));
    right->addWidget(Button1, 4, 0, 1, 2);
    ProgressBar1 = NamedWidget<QProgressBar>(this, QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(9);
    ProgressBar1->hide();
    right->addWidget(ProgressBar1, 5, 0, 1, 2);
    auto* tools = new QHBoxLayout;
    Tool = ToolPanel(this, "Tool", ExcelSpeedButton, "ExcelSpeedButton",
                     ProgramCommand::ExportWorkbook);
    ExcelSpeedButton->setToolTip(s.Text(StatGridText::ExportHint));
    Panel1 = ToolPanel(this, "Panel1", SpeedButton1, "SpeedButton1", ProgramCommand::BatchRun);
    SpeedButton1->setToolTip(s.Text(StatGridText::BatchHint));
    Panel1->hide();
    tools->addWidget(Tool);
    tools->addStretch();
    tools->addWidget(Panel1);
    right->addLayout(tools, 6, 0, 1, 2);
    right->setRowStretch(7, 1);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(ExcelSpeedButton, &QToolButton::clicked, this, [this] { ExcelSpeedButtonClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    Button1->setFocus();
    Update();
}

TStatsForm::~TStatsForm() = default;

StatsFilter TStatsForm::CurrentFilter() {
    StatsFilter f;
    f.Period = RadioGroup1->ItemIndex();
    f.Surface = RadioGroup2->ItemIndex();
    f.Level = RadioGroup3->ItemIndex();
    f.Draw = RadioGroup4->ItemIndex();
    f.Opponents = RadioGroup5->ItemIndex();
    f.Category = ComboBox1->currentIndex();
    const QDate today = QDate::currentDate();
    f.To = today;
    f.From = StatsPeriodStart(f.Period, today);
    if (f.Period == 12) {
        f.From = f.To = today;
        if (services().PickInterval)
            services().PickInterval(this, f.From, f.To);
    }
    if (f.Period == 13 && services().EventTourId)
        f.EventIds = StatsEventChain(ADOConnection1, m_tour, services().EventTourId());
    return f;
}

void TStatsForm::Update() {
    Compute();
}

bool TStatsForm::Compute() {
    QApplication::processEvents();
    const StatsServices& s = services();
    try {
        const StatsFilter filter = CurrentFilter();
        if (s.ShowWait)
            s.ShowWait(this);
        const QChar decimal = s.Decimal();
        SetStatColumn(
            Grids, 0,
            StatFigureTexts(PlayerStatSums(ADOConnection1, m_tour, filter, PlayerId1, PlayerId2),
                            true, decimal));
        SetStatColumn(
            Grids, 2,
            StatFigureTexts(PlayerStatSums(ADOConnection1, m_tour, filter, PlayerId2, PlayerId1),
                            true, decimal));
    } catch (const std::exception& error) {
        if (s.HideWait)
            s.HideWait();
        ShowMessageBox(this, QString::fromUtf8(error.what()), s.Text(1), QMessageBox::Critical);
        return false;
    }
    if (s.HideWait)
        s.HideWait();
    return true;
}

TStatsBlock TStatsForm::Block() const {
    TStatsBlock b;
    b.Names = Grid1->RowTexts(0);
    for (size_t i = 0; i < 5; ++i) {
        b.Headings << Grids.Headings[i]->Cells(0, 0);
        for (int r = 0; r < StatGridRows[i]; ++r)
            b.Rows << Grids.Stats[i]->RowTexts(r);
    }
    return b;
}

void TStatsForm::Button1Click(QObject*) {
    if (m_running)
        StopRequested = true;
    else
        Update();
}

void TStatsForm::ExcelSpeedButtonClick(QObject*) {
    const StatsServices& s = services();
    const TStatsBlock block = Block();
    try {
        RunExcelExport(this, {s.Text(1), s.Text(101), s.Text(102)},
                       [&block](ExcelApplication& excel) {
                           excel.Visible = true;
                           ExcelWorkbook& book = excel.Workbooks().Add();
                           book.SetColors(1, 0xF0FFF0);
                           book.SetColors(2, 0xDDFBDD);
                           ExcelWorksheet& sheet = book.Worksheets().Item(1);
                           SetUpStatsSheet(sheet);
                           WriteStatsBlock(sheet, 0, block);
                       });
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromUtf8(error.what()), s.Text(1), QMessageBox::Critical);
    }
}

void TStatsForm::SetRunning(bool on) {
    m_running = on;
    Tool->setVisible(!on);
    Panel1->setVisible(!on);
    ProgressBar1->setVisible(on);
    if (!on)
        ProgressBar1->setValue(0);
    Button1->setText(services().Text(on ? StatsText::Stop : StatGridText::Compute));
    StopRequested = false;
}

void TStatsForm::SpeedButton1Click(QObject*) {
    if (m_running)
        return;
    const StatsServices& s = services();
    // The unplayed singles matches of the current draws with both players known,
    // by tournament, latest round first, then draw position.
    struct Pair {
        int Id1, Id2;
        QString Name1, Name2;
    };
    QList<Pair> pairs;
    try {
        TADODataSet list;
        list.Connection = &ADOConnection1;
        list.SetCommandText(
            QStringLiteral(
                "select player1.id_p, player1.name_p, player2.id_p, player2.name_p from rounds, "
                "players_%1 as player1, players_%1 as player2, today_%1 where "
                "player1.id_p=id1 and player2.id_p=id2 and round=id_r and id1<>3700 and "
                "id2<>3700 and id1<>3699 and id2<>3699 and result='' and player1.name_p not "
                "like '%/%' order by tour, round desc, draw")
                .arg(m_tour));
        list.Open();
        for (list.First(); !list.Eof(); list.Next())
            pairs << Pair{list.Fields(0)->AsInteger(), list.Fields(2)->AsInteger(),
                          list.Fields(1)->AsString(), list.Fields(3)->AsString()};
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromUtf8(error.what()), s.Text(1), QMessageBox::Critical);
        return;
    }
    if (pairs.isEmpty())
        return;
    SetRunning(true);
    ExportBlock = 0;
    ProgressBar1->setMaximum(int(pairs.size()));
    try {
        RunExcelExport(this, {s.Text(1), s.Text(101), s.Text(102)}, [&](ExcelApplication& excel) {
            excel.Visible = true;
            ExcelWorkbook& book = excel.Workbooks().Add();
            book.SetColors(1, 0xF0FFF0);
            book.SetColors(2, 0xDDFBDD);
            ExcelWorksheet& sheet = book.Worksheets().Item(1);
            SetUpStatsSheet(sheet);
            for (int i = 0; i < pairs.size(); ++i) {
                PlayerId1 = pairs[i].Id1;
                PlayerId2 = pairs[i].Id2;
                Grid1->SetCell(0, 0, pairs[i].Name1);
                Grid1->SetCell(2, 0, pairs[i].Name2);
                SetStatColumn(Grids, 0, {});
                SetStatColumn(Grids, 2, {});
                // A failed computation has been reported; the run ends.
                if (!Compute())
                    break;
                QApplication::processEvents();
                WriteStatsBlock(sheet, ExportBlock, Block());
                ++ExportBlock;
                ProgressBar1->setValue(i + 1);
                if (StopRequested)
                    break;
            }
        });
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromUtf8(error.what()), s.Text(1), QMessageBox::Critical);
    }
    SetRunning(false);
}
