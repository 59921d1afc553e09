/*
 * Shows one match's odds: the stored odds of two bookmakers, their movement from downloaded files,
 * and the point-by-point lines. A match enters through ShowMatchFromRecord, which aborts a running
 * request, raises m_generation and clears the window before LoadMatch fills it and may start the
 * automatic download. The downloads pass through RunDownload, which blocks while events still run,
 * so another match can be shown in the middle; comparing m_generation afterwards tells whether an
 * answer still belongs to the window. Results go into the grids and into Memo3, the full list from
 * which Memo1 shows a selection.
 */
#include "today/odds_form.h"

#include "core/command_pictures.h"
#include "core/settings_saving.h"
#include "core/settings_values.h"
#include "platform/excel/excel.h"
#include "platform/excel/excel_export.h"
#include "platform/format/number_format.h"
#include "platform/net/http_client.h"
#include "platform/settings/registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/modal.h"
#include "platform/ui/string_grid.h"
#include "platform/ui/window_place.h"
#include "today/graph_form.h"
#include "today/odds_download.h"
#include "today/play_form.h"
#include "today/today_services.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

TOddsForm* OddsForm = nullptr;

TOddsForm* EnsureOddsForm() {
    if (!OddsForm)
        OddsForm = new TOddsForm();
    return OddsForm;
}

// Reads in a fixed order, and the first value that throws ends the reading: what was set before it
// stays, the rest keeps its defaults. If OddsY0 throws, for example, Place, Size and both check
// box choices remain unset.
TOddsWindowSettings ReadOddsWindowSettings(bool savePlaces) {
    TOddsWindowSettings stored;
    TRegistry reg;
    reg.OpenKey(todayServices().Text(LangKeySlot), true);
    try {
        if (savePlaces) {
            const int left = reg.ReadInteger(QStringLiteral("OddsX0"));
            stored.Place = QPoint(left, reg.ReadInteger(QStringLiteral("OddsY0")));
        }
        const int width = reg.ReadInteger(QStringLiteral("OddsX"));
        stored.Size = QSize(width, reg.ReadInteger(QStringLiteral("OddsY")));
        stored.AutoDownload = reg.ReadBool(QStringLiteral("AutoDownload"));
        stored.PointByPoint = reg.ReadBool(QStringLiteral("PointByPoint"));
    } catch (const std::exception&) {
        // Tells a size that was never stored from another failure. If OddsX0 throws while OddsX
        // and OddsY exist, SizeMissing is false and ReadSettings applies no fallback size.
        stored.SizeMissing =
            !reg.ValueExists(QStringLiteral("OddsX")) || !reg.ValueExists(QStringLiteral("OddsY"));
    }
    reg.CloseKey();
    return stored;
}

// An existing window's check box counts before the stored choice, because FormClose writes it only
// on closing.
bool OddsPointByPoint() {
    if (OddsForm)
        return OddsForm->CheckBox2->isChecked();
    return todayServices().Main() &&
           ReadOddsWindowSettings(todayServices().SavePlaces()).PointByPoint;
}

namespace {

constexpr int HeaderColor = 0xD1CE00; // colour values 0x00BBGGRR
constexpr int BestColor = 0xFACE87;
const QString MarathonbetHome = QStringLiteral("https://www.marathonbet.com/");

QString lang(int entry) {
    return todayServices().Text(entry);
}

QFont boldFont(int pixels) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// The tag does real work: 0 (MFGrid) and 1 (PinGrid) index BestK1Row and BestK2Row, while Grid's
// tag 2 keeps it out of the highlighting in GridDrawCell.
void setupGrid(TStringGrid* grid, int tag, int cols, int rows) {
    grid->Tag = tag;
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    grid->SetFixedRows(1);
    grid->SetFixedCols(0);
    grid->SetDefaultRowHeight(16);
    grid->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect |
                     goDrawFocusSelected | goColSizing);
}

} // namespace

// BuildControls has to come first, because ReadSettings ticks the check boxes it creates. The row
// height is 16 pixels at Large() 0 and 20 at 1.
TOddsForm::TOddsForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("OddsForm"));
    resize(928, 651);
    BuildControls();
    ReadSettings();
    const int large = todayServices().Large();
    const int height = 16 + 4 * large;
    for (TStringGrid* grid : {Grid, PinGrid, MFGrid})
        grid->SetDefaultRowHeight(height);
}

TOddsForm::~TOddsForm() {
    CancelDownload();
}

void TOddsForm::BuildControls() {
    QFont panelFont(QStringLiteral("Liberation Sans"));
    panelFont.setPixelSize(16);
    panelFont.setBold(true);
    const auto panel = [this](const char* name, QRect place) {
        auto* frame = new QFrame(this);
        frame->setObjectName(QLatin1String(name));
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setGeometry(place);
        return frame;
    };
    Panel1 = panel("Panel1", {4, 8, 535, 41});
    const auto label = [](QWidget* parent, const char* name, QPoint at) {
        auto* l = new QLabel(parent);
        l->setTextFormat(Qt::PlainText);
        l->setObjectName(QLatin1String(name));
        l->move(at);
        return l;
    };
    Flag1 = label(Panel1, "Flag1", {6, 11});
    Label1 = label(Panel1, "Label1", {36, 10});
    Label2 = label(Panel1, "Label2", {486, 10});
    Flag2 = label(Panel1, "Flag2", {500, 11});
    for (QLabel* name : {Label1, Label2}) {
        name->setFont(boldFont(16));
        SetFixedTextColor(name, Qt::blue);
    }
    Panel2 = panel("Panel2", {4, 48, 535, 25});
    Label3 = label(Panel2, "Label3", {0, 0});
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setFont(boldFont(15));
    SetFixedTextColor(Label3, QColor(0x80, 0, 0));

    const auto grid = [this](const char* name, QRect place) {
        auto* g = new TStringGrid(this);
        g->setObjectName(QLatin1String(name));
        g->setGeometry(place);
        g->OnDrawCell = [this](TStringGrid* sender, Canvas& canvas, int col, int row,
                               const QRect& rect, TGridDrawState state) {
            GridDrawCell(sender, canvas, col, row, rect, int(state));
        };
        return g;
    };
    Grid = grid("Grid", {4, 75, 602, 54});
    setupGrid(Grid, 2, 16, 3);
    Grid->SetScrollBars(ssNone);
    Label5 = label(this, "Label5", {4, 142});
    Label6 = label(this, "Label6", {4, 344});
    Label4 = label(this, "Label4", {611, 81});
    for (QLabel* title : {Label5, Label6, Label4})
        title->setFont(boldFont(12));

    // The commands of each bookmaker's grid share their pictures: download,
    // copy, workbook, graph, web site; then the point-by-point download, its
    // replay and the copy of its lines.
    using C = ProgramCommand;
    // Entry 0 is a filler, so that button n takes commands[n]: 1 to 5 serve the Pinnacle grid, 6
    // to 10 the Marathonbet grid in the same order, 11 to 13 the point lines. The click handlers
    // and FormShow go by the same numbers, so these places must stay.
    const ProgramCommand commands[] = {C::Download,       C::Download,      C::Copy,
                                       C::ExportWorkbook, C::OddsGraph,     C::BookmakerSite,
                                       C::Download,       C::Copy,          C::ExportWorkbook,
                                       C::OddsGraph,      C::BookmakerSite, C::Download,
                                       C::Replay,         C::Copy};
    for (int n = 1; n <= 13; ++n) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(n));
        button->setAutoRaise(true);
        button->setIcon(CommandPicture(commands[n]));
        button->resize(24, 24);
        SpeedButtons[size_t(n)] = button;
    }
    SpeedButton(11)->move(718, 75);
    SpeedButton(12)->move(742, 75);
    SpeedButton(12)->hide();
    SpeedButton(13)->move(742, 497);
    SpeedButton(8)->setProperty("Tag", 1);

    PinGrid = grid("PinGrid", {4, 157, 421, 173});
    setupGrid(PinGrid, 1, 11, 12);
    PinGrid->SetScrollBars(ssVertical);
    MFGrid = grid("MFGrid", {4, 359, 602, 156});
    setupGrid(MFGrid, 0, 15, 10);
    MFGrid->SetScrollBars(ssVertical);
    PinGrid->OnDblClick = [this](TStringGrid*) { PinGridDblClick(); };
    MFGrid->OnDblClick = [this](TStringGrid*) { MFGridDblClick(); };

    Panel3 = panel("Panel3", {450, 157, 137, 68});
    Button4 = new QPushButton(Panel3);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setGeometry(12, 11, 113, 25);
    CheckBox1 = new QCheckBox(Panel3);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(12, 43, 120, 17);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFont(boldFont(15));
    Memo1->setGeometry(611, 99, 157, 398);
    CheckBox2 = new QCheckBox(this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setGeometry(611, 500, 85, 17);
    // Holds the complete point lines and stays hidden. CheckBox2Click filters them into Memo1, so
    // switching the point lines on or off needs no new request.
    Memo3 = new QPlainTextEdit(this);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Memo3->setReadOnly(true);
    Memo3->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo3->hide();

    StatusBar1 = new QLabel(this);
    StatusBar1->setTextFormat(Qt::PlainText);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The single shot covers a match loaded before the window is visible: LoadMatch starts the
    // timer, and Timer1Timer begins the download only if the window has appeared 200 ms later.
    Timer1->setSingleShot(true);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    const auto click = [this](int n, void (TOddsForm::*handler)()) {
        connect(SpeedButton(n), &QToolButton::clicked, this,
                [this, handler] { (this->*handler)(); });
    };
    click(1, &TOddsForm::SpeedButton1Click);
    click(2, &TOddsForm::SpeedButton2Click);
    click(4, &TOddsForm::SpeedButton4Click);
    click(5, &TOddsForm::SpeedButton5Click);
    click(6, &TOddsForm::SpeedButton6Click);
    click(7, &TOddsForm::SpeedButton7Click);
    click(9, &TOddsForm::SpeedButton9Click);
    click(10, &TOddsForm::SpeedButton10Click);
    click(11, &TOddsForm::SpeedButton11Click);
    click(12, &TOddsForm::SpeedButton12Click);
    click(13, &TOddsForm::SpeedButton13Click);
    connect(SpeedButton(3), &QToolButton::clicked, this, [this] { SpeedButton3Click(0); });
    connect(SpeedButton(8), &QToolButton::clicked, this, [this] { SpeedButton3Click(1); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });

    // The window sees its keys before the control that has the focus.
    const struct {
        int Key;
        Qt::KeyboardModifiers Shift;
    } keys[] = {{Qt::Key_Escape, Qt::NoModifier},
                {Qt::Key_M, Qt::ControlModifier},
                {Qt::Key_P, Qt::ControlModifier},
                {Qt::Key_O, Qt::ControlModifier}};
    // Modifier and key are joined into one code, as Qt::ControlModifier | Qt::Key_M for Ctrl+M.
    // The lambda copies k, since the table is gone by the time a key is pressed.
    for (const auto& k : keys) {
        auto* shortcut = new QShortcut(QKeySequence(int(k.Shift) | k.Key), this);
        connect(shortcut, &QShortcut::activated, this, [this, k] { FormKeyDown(k.Key, k.Shift); });
    }
}

void TOddsForm::ReadSettings() {
    const bool savePlaces = todayServices().SavePlaces();
    move(0, 0);
    if (!todayServices().Main())
        return;
    // What is not stored stays as designed.
    const TOddsWindowSettings stored = ReadOddsWindowSettings(savePlaces);
    // A stored size is used as it is; one that was never stored becomes 780 by 564, the minimum
    // FormResize sets at Large() 0; after any other read failure no size is passed.
    std::optional<QSize> size = stored.Size;
    if (!size && stored.SizeMissing)
        size = QSize(780, 564);
    RestoreWindowPlace(this, stored.Place, size);
    CheckBox1->setChecked(stored.AutoDownload);
    CheckBox2->setChecked(stored.PointByPoint);
}

// ---- Loading a match ----------------------------------------------------------------

void TOddsForm::ShowMatch(bool fromToday) {
    if (fromToday || !todayServices().Main())
        return; // today's window hands its record over through ShowMatchFromRecord
    ShowMatchFromRecord(*todayServices().MainMatches(), false, QString());
}

void TOddsForm::ShowMatchFromRecord(TCustomADODataSet& data, bool fromToday,
                                    const QString& tourText) {
    // Clear first, so that a record that cannot be read leaves an empty window.
    CancelDownload();
    // Aborting alone is not enough, as the aborted request is still on the stack and returns an
    // outcome later. The new number makes RunDownload drop that outcome and Button4Click skip the
    // old match's remaining downloads.
    ++m_generation;
    for (TStringGrid* grid : {Grid, PinGrid, MFGrid}) {
        grid->ClearCells();
        grid->Invalidate();
    }
    Memo1->clear();
    Memo3->clear();
    // -1 matches no grid row, so nothing is highlighted until a file names a best row. The index
    // is the grid's tag.
    BestK1Row = {-1, -1};
    BestK2Row = {-1, -1};

    const auto field = [&data](const char* name) { return data.FieldByName(QLatin1String(name)); };
    OddsMatch match;
    match.Tour = todayServices().Tour();
    match.Id1 = field("player1.id_p")->AsInteger();
    match.Id2 = field("player2.id_p")->AsInteger();
    match.Name1 = field("player1.name_p")->AsString();
    match.Name2 = field("player2.name_p")->AsString();
    match.TourId = field(fromToday ? "tour" : "id_t")->AsInteger();
    match.Round = field(fromToday ? "round" : "id_r")->AsInteger();
    if (match.Tour != u"mxt") {
        match.Country1 = field("player1.country_p")->AsString();
        match.Country2 = field("player2.country_p")->AsString();
    }
    const QString result = fromToday ? QString() : field("result_g")->AsString();
    LoadMatch(match, fromToday, tourText, result);
}

void TOddsForm::LoadMatch(const OddsMatch& match, bool fromToday, const QString& tourText,
                          const QString& result) {
    SetStatus(QString());
    // The replay window and its button belong to the previous match; the button returns when
    // SpeedButton11Click has counted enough new lines.
    if (PlayForm && PlayForm->isVisible())
        PlayForm->hide();
    SpeedButton(12)->hide();
    Match = match;

    // Without a main window the string is not set here, and LoadStoredOdds takes an empty one as
    // the sign to skip the query and lay out the grids alone.
    if (todayServices().Main())
        ADOConnection1.ConnectionString = todayServices().Connection();
    const bool singles = !match.Name1.contains(u'/');
    Flag1->setVisible(singles);
    Flag2->setVisible(singles);
    if (singles && todayServices().Main()) {
        todayServices().SetFlag(Flag1, match.Country1);
        todayServices().SetFlag(Flag2, match.Country2);
        Flag1->adjustSize();
        Flag2->adjustSize();
    }
    // URLs must be set, and LoadStoredOdds must have given the movement grids their columns,
    // before the automatic download below starts.
    URLs = OddsFileAddresses(match, todayServices().OddsBase(), todayServices().LiveScoreBase());
    Label1->setText(match.Name1);
    Label1->adjustSize();
    Label2->setText(match.Name2);
    Label2->adjustSize();
    Label3->setText(fromToday ? tourText : OddsScoreLine(result, lang(788), lang(769), lang(771)));
    LoadStoredOdds();
    // A visible window downloads at once; a hidden one leaves it to Timer1, which gives the caller
    // time to show the window.
    if (CheckBox1->isChecked()) {
        if (isVisible())
            StartAutomaticDownload();
        else
            Timer1->start();
    }
}

// Collects the records first and lays out the grids afterwards, because the number of set-score
// columns depends on the first record. Without a record the best-of-three layout is used and the
// odds cells stay empty.
void TOddsForm::LoadStoredOdds() {
    // Headers of the stored-odds grid; the movement grids copy theirs.
    const QString handicap = lang(769), handicapOdds = lang(770);
    const QStringList headers = {lang(768),
                                 QStringLiteral("K1"),
                                 QStringLiteral("K2"),
                                 handicap + u'1',
                                 handicapOdds + u'1',
                                 handicap + u'2',
                                 handicapOdds + u'2',
                                 lang(771),
                                 lang(772),
                                 lang(773)};
    QList<StoredOddsRecord> records;
    if (!ADOConnection1.ConnectionString.isEmpty()) {
        static const QStringList tours = {QStringLiteral("atp"), QStringLiteral("wta"),
                                          QStringLiteral("mxt")};
        // The tour becomes part of the table name, which a query parameter cannot carry, so only
        // these three values may go into the text.
        if (!tours.contains(Match.Tour))
            return;
        ADODataSet1.Close();
        ADODataSet1.Connection = nullptr;
        ADODataSet1.ConnectionString = ADOConnection1.ConnectionString;
        ADODataSet1.SetCommandText(
            QStringLiteral("select * from odds_") + Match.Tour +
            QStringLiteral(" where ((id1_o=:1 and id2_o=:2) or (id1_o=:3 and id2_o=:4)) and "
                           "id_t_o=:5 and id_r_o=:6 order by id_b_o"));
        // Both ids are given twice, once in each order, because a record may name either player
        // first; id1_o later tells StoredOddsCells whether to turn the row round. The indices
        // follow the markers: params[0] is :1, params[5] is :6.
        TParameters& params = ADODataSet1.Parameters();
        params[0].Value = Match.Id1;
        params[1].Value = Match.Id2;
        params[2].Value = Match.Id2;
        params[3].Value = Match.Id1;
        params[4].Value = Match.TourId;
        params[5].Value = Match.Round;
        ADODataSet1.Open();
        static const char* const columns[] = {"k1",  "k2",  "f1",  "f2",  "kf1", "kf2", "total",
                                              "ktm", "ktb", "k20", "k21", "k12", "k02", "k30",
                                              "k31", "k32", "k23", "k13", "k03"};
        for (ADODataSet1.First(); !ADODataSet1.Eof(); ADODataSet1.Next()) {
            StoredOddsRecord record;
            record.Bookmaker = ADODataSet1.FieldByName(QStringLiteral("id_b_o"))->AsInteger();
            record.Id1 = ADODataSet1.FieldByName(QStringLiteral("id1_o"))->AsInteger();
            // Read as text, an empty k30 differs from one that holds 0; the numbers below lose
            // that difference, as a null becomes 0 there.
            record.BestOfFive =
                !ADODataSet1.FieldByName(QStringLiteral("k30"))->AsString().isEmpty();
            for (const char* column : columns) {
                TField* f = ADODataSet1.FieldByName(QLatin1String(column));
                record.Values[QLatin1String(column)] = f->IsNull() ? 0 : f->AsFloat();
            }
            records.append(record);
        }
        ADODataSet1.Close();
    }
    // The record with the lowest id_b_o decides for all grids. Four set scores give Grid 10 + 4 =
    // 14 columns and MFGrid 11 + 4 = 15; six give 16 and 17. FormResize reads the form back from
    // these counts.
    const bool bestOfFive = !records.isEmpty() && records.first().BestOfFive;
    Grid->SetColCount(bestOfFive ? 16 : 14);
    MFGrid->SetColCount(bestOfFive ? 17 : 15);
    PinGrid->SetRowCount(12);
    MFGrid->SetRowCount(12);
    const QStringList setScores =
        bestOfFive
            ? QStringList{QStringLiteral("3-0"), QStringLiteral("3-1"), QStringLiteral("3-2"),
                          QStringLiteral("2-3"), QStringLiteral("1-3"), QStringLiteral("0-3")}
            : QStringList{QStringLiteral("2-0"), QStringLiteral("2-1"), QStringLiteral("1-2"),
                          QStringLiteral("0-2")};
    Grid->SetRowTexts(0, headers + setScores);
    // Four headers, then the seven that follow K2 in the stored-odds list: 4 + 7 = 11, the column
    // count PinGrid was built with. Only MFGrid adds the set scores.
    const QStringList movement =
        QStringList{lang(43), lang(781), QStringLiteral("K1"), QStringLiteral("K2")} +
        headers.mid(3);
    PinGrid->SetRowTexts(0, movement);
    MFGrid->SetRowTexts(0, movement + setScores);
    Grid->SetCell(0, 1, QStringLiteral("Marathonbet"));
    Grid->SetCell(0, 2, QStringLiteral("Pinnacle"));
    const QChar separator = todayServices().Decimal();
    // The bookmaker number is also the grid row, matching the two names written above. cells[0]
    // belongs in column 1, hence c + 1; any other bookmaker has no row and is passed over.
    for (const StoredOddsRecord& record : records)
        if (record.Bookmaker == 1 || record.Bookmaker == 2) {
            const QStringList cells = StoredOddsCells(record, Match.Id1, separator);
            for (int c = 0; c < cells.size(); ++c)
                Grid->SetCell(c + 1, record.Bookmaker, cells[c]);
        }
    for (TStringGrid* grid : {Grid, PinGrid, MFGrid})
        grid->SetRow(1);
    FormResize();
}

// ---- Showing, closing, layout ---------------------------------------------------------

void TOddsForm::FormShow() {
    setWindowTitle(lang(787));
    for (int n : {11, 1, 6})
        SpeedButton(n)->setToolTip(lang(778));
    Button4->setText(lang(782));
    SpeedButton(12)->setToolTip(lang(867));
    Label4->setText(lang(777) + u':');
    Label5->setText(lang(784));
    Label6->setText(lang(785));
    CheckBox1->setText(lang(786));
    CheckBox2->setText(lang(873));
    for (int n : {5, 10})
        SpeedButton(n)->setToolTip(lang(865));
    for (int n : {2, 7, 13})
        SpeedButton(n)->setToolTip(lang(874));
    for (int n : {3, 8})
        SpeedButton(n)->setToolTip(lang(875));
    for (int n : {4, 9})
        SpeedButton(n)->setToolTip(lang(876));
    for (QWidget* w : {static_cast<QWidget*>(Label4), static_cast<QWidget*>(Label5),
                       static_cast<QWidget*>(Label6), static_cast<QWidget*>(CheckBox1),
                       static_cast<QWidget*>(CheckBox2)})
        w->adjustSize();
    CheckBox1->resize(qMax(120, CheckBox1->width()), 17);
    Panel3->resize(qMax(137, CheckBox1->width() + 17), 68);
    const int start = Label6->x() + Label6->width() + 16;
    // The buttons are 24 wide and stand edge to edge, 1 to 5 above PinGrid and 6 to 10 above
    // MFGrid: buttons 3 and 8 both get start + 48.
    for (int n = 1; n <= 5; ++n) {
        SpeedButton(n)->move(start + 24 * (n - 1), 131);
        SpeedButton(n + 5)->move(start + 24 * (n - 1), 333);
    }
    FormResize();
}

void TOddsForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

// Takes back both ways a download could still begin later: the timer, and the start held over in
// m_downloadWaiting, which the delayed call in RunDownload checks again when it fires.
void TOddsForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    Timer1->stop();
    m_downloadWaiting = false;
}

void TOddsForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

// The check boxes and both list directions are stored here, not when they are clicked. The running
// request is aborted even without a main window.
void TOddsForm::FormClose() {
    CancelDownload();
    if (!todayServices().Main())
        return;
    // A settings file that cannot take the choices keeps the old ones, the
    // settings notice says so, and the window closes all the same.
    SaveSettings([this](TRegistry& reg) {
        reg.WriteBool(QStringLiteral("AutoDownload"), CheckBox1->isChecked());
        reg.WriteBool(QStringLiteral("PointByPoint"), CheckBox2->isChecked());
        reg.WriteBool(QStringLiteral("RevPin"), todayServices().Own()->RevPin);
        reg.WriteBool(QStringLiteral("RevMar"), todayServices().Own()->RevMar);
    });
    ::SaveWindowPos(QStringLiteral("Odds"), x(), y(), width(), height());
}

void TOddsForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

// Lays out the whole window, also after texts or column counts have changed. The order matters:
// column widths, then the grid widths made from them, then the panel and memo to the right of the
// grids, and last the buttons placed against the memo. At L = 1 the minimum size is 902 by 620.
void TOddsForm::FormResize() {
    const int L = todayServices().Large();
    setMinimumSize(780 + 122 * L, 564 + 56 * L);
    const int w = width(), h = height();
    Panel1->resize(w - 16, Panel1->height());
    Panel2->resize(Panel1->width(), Panel2->height());
    Label3->resize(Panel2->size());
    Flag2->move(w - 51, Flag2->y());
    Label2->move(w - Label2->width() - 56, Label2->y());
    MFGrid->resize(MFGrid->width(), qMax(60, h - 100 * L - 408 - 20));
    StatusBar1->setGeometry(0, h - 20, w, 20);

    // A best-of-three grid lacks two columns, and 5 more pixels on each of 13 others make up for
    // them: in Grid at L = 0 that is 65 pixels for the missing 2 * 32 = 64.
    const int g = Grid->ColCount() == 14 ? 5 : 0;
    const int G = MFGrid->ColCount() == 15 ? 5 : 0;
    for (int c = 0; c < Grid->ColCount(); ++c)
        SetFittingColWidth(Grid, c,
                           c == 0             ? 79 + 13 * L
                           : c == 3 || c == 5 ? 40 + 10 * L + g
                           : c == 7           ? 40 + 8 * L + g
                                              : 32 + 8 * L + g);
    for (int c = 0; c < MFGrid->ColCount(); ++c)
        SetFittingColWidth(MFGrid, c,
                           c == 0             ? 38 + 9 * L
                           : c == 1           ? 40 + 10 * L
                           : c == 4 || c == 6 ? 39 + 10 * L + G
                           : c == 8           ? 36 + 8 * L + G
                                              : 31 + 8 * L + G);
    for (int c = 0; c < PinGrid->ColCount(); ++c)
        SetFittingColWidth(PinGrid, c,
                           c == 0             ? 38 + 9 * L
                           : c == 1           ? 40 + 10 * L
                           : c == 4 || c == 6 ? 40 + 10 * L
                           : c == 8           ? 40 + 8 * L
                                              : 32 + 8 * L);
    // Each grid shows every column: it is as wide as its columns (and its
    // vertical scroll bar). The download panel stands right of the Pinnacle
    // list; the point lines right of the grids and of that panel, keeping the
    // window's right margin.
    const auto fitWidth = [](TStringGrid* grid, int least, bool scrollBar) {
        int width = 2 * grid->frameWidth();
        for (int c = 0; c < grid->ColCount(); ++c)
            width += grid->ColWidths(c) + grid->GridLineWidth();
        if (scrollBar)
            width += grid->verticalScrollBar()->sizeHint().width();
        grid->resize(qMax(least, width), grid->height());
    };
    fitWidth(Grid, 602, false);
    fitWidth(PinGrid, 421, true);
    fitWidth(MFGrid, 602, true);
    // right() is the last pixel inside, x + width - 1. A PinGrid 421 wide gives 4 + 421 - 1 + 25 =
    // 449, so the designed 450 wins; a wider grid pushes the panel along.
    Panel3->move(qMax(450, PinGrid->geometry().right() + 25), Panel3->y());
    // The memo starts beyond whichever reaches furthest. At its least width Grid ends at pixel
    // 605, and 605 + 6 is the designed 611.
    const int memoLeft = std::max({611, Grid->geometry().right() + 6,
                                   MFGrid->geometry().right() + 6, Panel3->geometry().right() + 8});
    Label4->move(memoLeft, Label4->y());
    Memo1->setGeometry(memoLeft, Memo1->y(), qMax(100, w - 140 * L - 14 - memoLeft),
                       qMax(100, h - 35 * L - 168 - 20));
    // Raises the minimum width set above now that memoLeft is known, so that the memo keeps its
    // 100 pixels. With memoLeft 611 and L = 0 the sum is 725 and 780 still holds; from 667 on the
    // minimum grows.
    setMinimumWidth(qMax(780 + 122 * L, memoLeft + 100 + 14 + 140 * L));
    SpeedButton(12)->move(Memo1->x() + Memo1->width() - SpeedButton(12)->width(), 75);
    SpeedButton(11)->move(SpeedButton(12)->x() - SpeedButton(11)->width(), 75);
    SpeedButton(13)->move(SpeedButton(12)->x(), Memo1->y() + Memo1->height());
    CheckBox2->move(Memo1->x(), SpeedButton(13)->y() + 2);
}

// The header row is measured too, and 6 pixels are added around the text. As this runs at each
// layout, a width set by hand lasts until the next one.
void TOddsForm::SetFittingColWidth(TStringGrid* grid, int col, int width) {
    // At least the designed width; wider when a text of the column needs it.
    for (int row = 0; row < grid->RowCount(); ++row)
        width = qMax(width, grid->TextWidth(grid->Cells(col, row)) + 6);
    grid->SetColWidths(col, width);
}

// ---- Keys and painting ------------------------------------------------------------------

void TOddsForm::keyPressEvent(QKeyEvent* event) {
    if (FormKeyDown(event->key(), event->modifiers()))
        return;
    QWidget::keyPressEvent(event);
}

// Returns true when the key was used. Escape closes with any modifier; the letters need Ctrl, and
// Ctrl+Shift counts too, since only the one bit is tested. M copies the Marathonbet grid, P the
// Pinnacle grid, O the stored odds.
bool TOddsForm::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (!(shift & Qt::ControlModifier))
        return false;
    switch (key) {
    case Qt::Key_M:
        SpeedButton7Click();
        return true;
    case Qt::Key_P:
        SpeedButton2Click();
        return true;
    case Qt::Key_O:
        CopyStoredOdds();
        return true;
    default:
        return false;
    }
}

void TOddsForm::GridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                             const QRect& Rect, int State) {
    QColor brush = ARow == 0 ? ColorFromTColor(HeaderColor) : QColor(Qt::white);
    const int tag = Sender->Tag;
    // The later choice wins: header or white, then the best price, then a filled cursor. The tag
    // is tested first because the row arrays have entries only for the two movement grids.
    if (tag < 2 && ARow > 0 &&
        ((ACol == 2 && ARow == BestK1Row[size_t(tag)]) ||
         (ACol == 3 && ARow == BestK2Row[size_t(tag)])))
        brush = ColorFromTColor(BestColor);
    QColor font = Qt::black;
    const QColor pen =
        ColorFromTColor(todayServices().Main() ? todayServices().Values().Colors.CursorCol : 0);
    // With ContrCursor the selected row is filled in the cursor colour with white text; otherwise
    // it keeps its colours and gets a frame. The header row never counts as selected.
    const bool selected = (State & gdSelected) && ARow > 0;
    if (selected && todayServices().Main() && todayServices().Values().ContrCursor) {
        brush = pen;
        font = Qt::white;
    }
    canvas.fillRect(Rect, brush);
    canvas.drawText(Rect.topLeft() + QPoint(2, 2), Sender->Cells(ACol, ARow), Sender->font(), font);
    if (selected)
        canvas.frameRect(Rect, pen);
    const QColor face = QApplication::palette().color(QPalette::Button);
    canvas.drawLine(QPoint(Rect.right(), Rect.top()), QPoint(Rect.right(), Rect.bottom()), face);
}

// ---- Automatic download and the point lines -----------------------------------------------

void TOddsForm::Button4Click() {
    const int generation = m_generation;
    SpeedButton1Click();
    QCoreApplication::processEvents();
    if (generation != m_generation)
        return;
    SpeedButton11Click();
    QCoreApplication::processEvents();
    if (generation != m_generation)
        return;
    SpeedButton6Click();
}

void TOddsForm::StartAutomaticDownload() {
    // A match chosen while a download runs stops that request, which is still
    // unwinding below this call: the new match's downloads follow once it has
    // gone, so the last match chosen always gets them.
    if (Downloading()) {
        m_downloadWaiting = true;
        return;
    }
    m_downloadWaiting = false;
    Button4Click();
}

void TOddsForm::CheckBox1Click() {
    if (CheckBox1->isChecked() && isVisible())
        StartAutomaticDownload();
}

// The box may have been cleared or the window hidden since LoadMatch started the timer, so both
// are asked again.
void TOddsForm::Timer1Timer() {
    Timer1->stop();
    if (CheckBox1->isChecked() && isVisible())
        StartAutomaticDownload();
}

void TOddsForm::CheckBox2Click() {
    // Splitting an empty text would give one empty string instead of no lines.
    const QStringList lines =
        Memo3->toPlainText().isEmpty() ? QStringList() : Memo3->toPlainText().split(u'\n');
    Memo1->setPlainText(ShownPointLines(lines, CheckBox2->isChecked()).join(u'\n'));
}

// ---- Downloads ------------------------------------------------------------------------------

void TOddsForm::SetStatus(const QString& text) {
    StatusBar1->setText(text);
}

QString TOddsForm::DoneStatus() const {
    if (SkippedLines == 0)
        return lang(783);
    return lang(783) + QStringLiteral(" (") + lang(1160) + u' ' + QString::number(SkippedLines) +
           u')';
}

void TOddsForm::SetDownloadButtonsEnabled(bool on) {
    for (int n : {1, 6, 11})
        SpeedButton(n)->setEnabled(on);
    Button4->setEnabled(on);
}

// Only asks the request to stop. The client belongs to the RunDownload call still waiting in it,
// and that call clears m_client once the request has returned.
void TOddsForm::CancelDownload() {
    if (m_client)
        m_client->abort();
}

namespace {

OddsTextServices textServices() {
    OddsTextServices services;
    // Without a main window the stamp is not converted and just loses its seconds: 16 characters
    // reach from the year to the minutes.
    services.ServerTimeToLocal = [](const QString& stamp) {
        return todayServices().Main() ? todayServices().ServerTimeToLocal(stamp) : stamp.left(16);
    };
    // Numbers as the grids show them, with the program's decimal separator.
    services.DotToDecimal = [](const QString& text) {
        return todayServices().Main() ? QString(text).replace(u'.', todayServices().Decimal())
                                      : text;
    };
    return services;
}

} // namespace

// Runs one request around the given fetch function. It returns no outcome when the caller must
// leave the window alone: another request is running, the proxy port cannot be read, or another
// match was shown meanwhile. The processEvents call lets the new status text paint before the
// request starts.
std::optional<OddsFetchOutcome>
TOddsForm::RunDownload(const std::function<OddsFetchOutcome(HttpClient&)>& fetch) {
    if (Downloading())
        return std::nullopt;
    SetStatus(lang(108));
    QCoreApplication::processEvents();
    HttpClient client;
    PrepareOddsClient(client);
    try {
        if (todayServices().Main())
            todayServices().ApplyProxy(client);
    } catch (const EConvertError&) {
        // A proxy port that is no number: the request never starts.
        SetStatus(lang(774).trimmed() +
                  QStringLiteral(" The proxy port in the settings is not a number."));
        return std::nullopt;
    }
    // The buttons stay off while the request runs; showing another match
    // stops it, and its answer is then dropped.
    const int started = m_generation;
    SetDownloadButtonsEnabled(false);
    // Lets CancelDownload reach the local client while fetch blocks. The pointer must be null
    // again before client goes out of scope, or a later abort would use a destroyed object.
    m_client = &client;
    const OddsFetchOutcome outcome = fetch(client);
    m_client = nullptr;
    SetDownloadButtonsEnabled(true);
    // The zero timer starts the waiting download from the event loop instead of nesting it in this
    // call. Box and window are asked again because they may have changed by then.
    if (m_downloadWaiting)
        QTimer::singleShot(0, this, [this] {
            if (m_downloadWaiting && CheckBox1->isChecked() && isVisible())
                StartAutomaticDownload();
        });
    if (started != m_generation)
        return std::nullopt;
    return outcome;
}

// The skipped count is taken over only for a file that was read. missingEntry is the text for a
// file absent under both names, 780 for movement files and 775 for point lines.
void TOddsForm::ShowOutcome(OddsFetchOutcome outcome, HttpFailure failure, int missingEntry,
                            int skipped) {
    switch (outcome) {
    case OddsFetchOutcome::Found:
    case OddsFetchOutcome::FoundSwapped:
        SkippedLines = skipped;
        SetStatus(DoneStatus());
        break;
    case OddsFetchOutcome::Missing:
        SetStatus(lang(missingEntry));
        break;
    case OddsFetchOutcome::Failed:
        // What failed, in plain words.
        SetStatus(lang(774).trimmed() + u' ' + HttpFailureText(failure));
        break;
    }
}

// Serves both bookmakers. The lambda may fill the local download by reference, because RunDownload
// does not return before the fetch is done. When a file is missing or fails, the grid keeps its
// texts and the status line reports it.
void TOddsForm::DownloadMovementInto(bool pinnacle) {
    MovementDownload download;
    const bool reverse = todayServices().Main() &&
                         (pinnacle ? todayServices().Own()->RevPin : todayServices().Own()->RevMar);
    const auto outcome = RunDownload([&](HttpClient& client) {
        download = DownloadMovement(client, URLs, pinnacle, reverse, textServices());
        return download.Outcome;
    });
    if (!outcome)
        return;
    if (*outcome == OddsFetchOutcome::Found || *outcome == OddsFetchOutcome::FoundSwapped)
        ShowMovement(pinnacle, download.Table);
    ShowOutcome(*outcome, download.Failure, 780, download.Table.Skipped);
    (pinnacle ? PinGrid : MFGrid)->SetRow(1);
}

void TOddsForm::ShowMovement(bool pinnacle, const MovementTable& table) {
    TStringGrid* grid = pinnacle ? PinGrid : MFGrid;
    const int tag = grid->Tag;
    // One row more for the header, and never fewer than the 12 of an empty grid: 5 file rows give
    // 12, 30 give 31.
    grid->SetRowCount(qMax(12, int(table.Rows.size()) + 1));
    for (int r = 0; r < table.Rows.size(); ++r)
        grid->SetRowTexts(r + 1, table.Rows[r]);
    FormResize(); // the columns take the new texts
    if (table.BestK1Row > 0)
        BestK1Row[size_t(tag)] = table.BestK1Row;
    if (table.BestK2Row > 0)
        BestK2Row[size_t(tag)] = table.BestK2Row;
    grid->Invalidate();
}

void TOddsForm::SpeedButton1Click() {
    DownloadMovementInto(true);
}

void TOddsForm::SpeedButton6Click() {
    DownloadMovementInto(false);
}

void TOddsForm::SpeedButton11Click() {
    PointDownload download;
    const auto outcome = RunDownload([&](HttpClient& client) {
        download = DownloadPoints(client, URLs);
        return download.Outcome;
    });
    if (!outcome)
        return;
    if (*outcome == OddsFetchOutcome::Found || *outcome == OddsFetchOutcome::FoundSwapped) {
        // The full list goes into Memo3, and CheckBox2Click builds the shown selection from it, so
        // the filter is applied in one place.
        Memo3->setPlainText(download.Points.Lines.join(u'\n'));
        CheckBox2Click();
    }
    ShowOutcome(*outcome, download.Failure, 775, download.Points.Skipped);
    // An empty memo still has one block, so it is counted as 0 apart. The full list counts, not
    // the shown lines: 10 leave the replay button hidden, 11 show it.
    const int lines = Memo3->toPlainText().isEmpty() ? 0 : Memo3->blockCount();
    SpeedButton(12)->setVisible(lines > 10);
}

void TOddsForm::PinGridDblClick() {
    // Ignored while a request runs: the direction would flip, RunDownload would refuse the new
    // download, and the list would no longer match the flag.
    if (!todayServices().Main() || Downloading())
        return;
    // Only the flag changes here; DownloadMovementInto then fetches the file again and has it read
    // in the new direction.
    todayServices().Own()->RevPin = !todayServices().Own()->RevPin;
    SpeedButton1Click();
}

void TOddsForm::MFGridDblClick() {
    if (!todayServices().Main() || Downloading())
        return;
    todayServices().Own()->RevMar = !todayServices().Own()->RevMar;
    SpeedButton6Click();
}

// ---- Copies, workbook, other buttons -------------------------------------------------------

QList<QStringList> TOddsForm::GridRows(const TStringGrid* grid, int fromRow) {
    QList<QStringList> rows;
    for (int r = fromRow; r < grid->RowCount(); ++r)
        rows.append(grid->RowTexts(r));
    return rows;
}

// Starts at row 0, so the header is copied too. The empty rows that fill the grid up to 12 drop
// out, since MovementCopyText takes only rows with a text in column 0.
void TOddsForm::SpeedButton2Click() {
    QApplication::clipboard()->setText(MovementCopyText(GridRows(PinGrid, 0)));
}

void TOddsForm::SpeedButton7Click() {
    QApplication::clipboard()->setText(MovementCopyText(GridRows(MFGrid, 0)));
}

void TOddsForm::CopyStoredOdds() {
    QApplication::clipboard()->setText(StoredOddsCopyText(GridRows(Grid, 0)));
}

void TOddsForm::SpeedButton13Click() {
    // The memo separates its lines with a bare LF; the clipboard gets CR LF, as the grid copies
    // do.
    QString text = Memo1->toPlainText();
    if (!text.isEmpty())
        text.replace(u'\n', QStringLiteral("\r\n"));
    QApplication::clipboard()->setText(text);
}

void TOddsForm::SpeedButton3Click(int tag) {
    const TStringGrid* grid = tag == 0 ? PinGrid : MFGrid;
    const QList<QStringList> rows = GridRows(grid, 0);
    const int columns = grid->ColCount();
    const ExcelMessages messages{lang(1), lang(101), lang(102)};
    RunExcelExport(this, messages, [&rows, columns](ExcelApplication& excel) {
        excel.Visible = true;
        excel.ScreenUpdating = true;
        excel.Workbooks().Add();
        ExcelWorkbook& book = excel.Workbooks().Item(1);
        book.Worksheets().Item(1).SetName(QStringLiteral("Vantero"));
        ExcelWorksheet& sheet = book.Worksheets().Item(1);
        for (int i = 0; i < rows.size(); ++i)
            for (int j = 0; j < columns; ++j) {
                const ExcelRange cell = sheet.Cells(i + 1, j + 1);
                // The text format has to be set before the value. Otherwise Excel would interpret
                // the text, and a set score such as 2-1 could turn into a date.
                cell.SetNumberFormat(QStringLiteral("@"));
                cell.SetValue(rows[i].value(j));
            }
    });
}

void TOddsForm::SpeedButton5Click() {
    if (!todayServices().Main())
        return;
    const bool russian = todayServices().Text(1001) == u"r";
    todayServices().Open(todayServices().LinkPageURL(russian ? 0 : 1), false);
}

void TOddsForm::SpeedButton10Click() {
    if (todayServices().Main())
        todayServices().Open(MarathonbetHome, false);
}

void TOddsForm::SpeedButton12Click() {
    TPlayForm* replay = EnsurePlayForm();
    replay->StartReplay();
    // show changes nothing for a window that is already open, so raise is needed to bring it to
    // the front.
    replay->show();
    replay->raise();
}

void TOddsForm::SpeedButton4Click() {
    // Set before OpenGraph, which does not return until the graph is closed. True stands for the
    // Pinnacle grid, false for Marathonbet.
    GraphSource = true;
    OpenGraph(true);
}

void TOddsForm::SpeedButton9Click() {
    GraphSource = false;
    OpenGraph(false);
}

void TOddsForm::OpenGraph(bool) {
    GraphForm = new TGraphForm(this);
    // Deletes the graph window on every way out, an exception from ExecModal included, and clears
    // the global pointer so that no one reaches the deleted window through it.
    struct Release {
        ~Release() {
            delete GraphForm;
            GraphForm = nullptr;
        }
    } release;
    ExecModal(GraphForm, this);
}
