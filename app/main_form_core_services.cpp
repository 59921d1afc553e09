// The main window's core services: thin members over the plain functions of
// core/ (code tables, score readers, country table, names, zodiac, ranks, age,
// partners, score reversal, server times), each fed with the window's own
// state; the other windows reach them through their services and tests call
// the plain functions without a window. Also the program context and the
// services of the panels, pickers, details and today's windows.

#include "app/main_form.h"

#include "app/games_form.h"

#include "details/cross_tables.h"
#include "details/details_services.h"
#include "platform/ui/color.h"

#include "core/code_tables.h"
#include "core/countries.h"
#include "core/data_copyright.h"
#include "core/match_time.h"
#include "core/partner_grid.h"
#include "core/player_age.h"
#include "core/player_names.h"
#include "core/program_context.h"
#include "core/rank_services.h"
#include "core/score_reversal.h"
#include "core/score_text.h"
#include "core/surface_image.h"
#include "core/zodiac.h"
#include "panels/panel_services.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"
#include "platform/ui/string_grid.h"
#include "prediction/prediction_services.h"
#include "today/today_services.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

// Lets the window repaint between the queries of the longer lookups.
void pumpMessages() {
    // Handles pending user input as well as repaints, so a click can run window code in the middle
    // of a lookup. Callers must not count on the window's state staying the same while a query
    // function that received this callback is running.
    QCoreApplication::processEvents();
}

} // namespace

// ---- Code tables and text conversions ---------------------------------------

QString TMainForm::RoundName(int Code) const {
    // The leading :: picks the plain function. Without it the name would resolve to this member,
    // which would call itself without end; the same holds for the other members here that share a
    // name with their core function.
    return ::RoundName(Code);
}

QString TMainForm::SurfaceName(int Code) const {
    return ::SurfaceName(Code);
}

int TMainForm::SurfaceColor(int Code) const {
    // The result is a TColor number, not a Qt colour; WireDetailsServices converts it before
    // handing it to the details windows.
    return ::SurfaceColor(Code, Colors);
}

QString TMainForm::CategoryName(int Code) const {
    // The suffix is read at the call, so the name is looked up for the tour selected at that
    // moment.
    return ::CategoryName(Code, TourSuffix);
}

int TMainForm::CategoryColor(int Code) const {
    return ::CategoryColor(Code, Colors);
}

QString TMainForm::JetDate(double Date) const {
    return JetDateLiteral(Date);
}

// Both conversions use the user's own separator as found at start, not the one
// the program shows numbers with: they bridge numbers formatted for the user
// and numbers written with a point.
QString TMainForm::DecimalToDot(const QString& Text) const {
    return ::DecimalToDot(Text, SavedLocale.DecimalSeparator);
}

QString TMainForm::DotToDecimal(const QString& Text) const {
    return ::DotToDecimal(Text, SavedLocale.DecimalSeparator);
}

// ---- Score readers ----------------------------------------------------------

QString TMainForm::SetScore(const QString& Score) const {
    return ::SetScore(Score);
}

int TMainForm::TotalGames(const QString& Score) const {
    return ::TotalGames(Score);
}

int TMainForm::GamesPlayed(const QString& Score) const {
    return ::GamesPlayed(Score);
}

QString TMainForm::SetSequence(const QString& Score) const {
    return ::SetSequence(Score);
}

void TMainForm::CountTiebreaks(const QString& Score, int& Won, int& Lost) const {
    ::CountTiebreaks(Score, Won, Lost);
}

void TMainForm::CountGames(const QString& Score, int& First, int& Second) const {
    ::CountGames(Score, First, Second);
}

void TMainForm::CountSets(const QString& Score, int& First, int& Second) const {
    ::CountSets(Score, First, Second);
}

void TMainForm::CountTiebreakPoints(const QString& Score, int& First, int& Second) const {
    ::CountTiebreakPoints(Score, First, Second);
}

QString TMainForm::ReverseScore(const QString& Line) const {
    return ::ReverseScore(Line);
}

// ---- Countries, flags and surfaces --------------------------------------------

QString TMainForm::CountryName(const QString& Code) const {
    // A country's or a group's name leaves the categories database closed.
    if (!IsCategoryCode(Code))
        return ::CountryName(Code, LangTable, {});
    // Only a category code reaches this line and asks for CategoryNames(); the return above passes
    // an empty list instead.
    return ::CountryName(Code, LangTable, CategoryNames());
}

// A null label is accepted and ignored. The hint goes through CountryName, so a category code can
// need the categories database here too.
void TMainForm::SetFlag(QLabel* Image, const QString& Code) const {
    if (!Image)
        return;
    Image->setPixmap(FlagPixmap(Code));
    Image->setToolTip(CountryName(Code));
}

void TMainForm::SetSurfaceImage(QLabel* Image, const QString& Surface) const {
    if (!Image)
        return;
    // A surface code without a picture of ours (0 for an unknown court) keeps
    // the picture the label had; a text that is no number reaches the caller.
    try {
        // Fetched into a local first: if SurfaceImage throws, neither setter has run and the label
        // still has its old picture.
        const TSurfaceImage surface = SurfaceImage(Surface);
        Image->setPixmap(surface.Picture);
        Image->setToolTip(surface.Hint);
    } catch (const EResNotFound&) {
        // Only the hint changes here, so it names the new surface even though the picture stays as
        // it was.
        Image->setToolTip(SurfaceName(StrToInt(Surface)));
    }
}

// ---- Names --------------------------------------------------------------------

QString TMainForm::ShortName(const QString& Name) const {
    return ::ShortName(Name);
}

bool TMainForm::SplitPair(const QString& PairName, QString& First, QString& Second) const {
    return ::SplitPair(PairName, First, Second);
}

QString TMainForm::ShortPairName(const QString& PairName) const {
    return ::ShortPairName(PairName);
}

// Unlike the other name helpers, this one is given the main connection and the current tour, so
// the connection has to be usable when it is called.
QString TMainForm::FullName(const QString& GridName) {
    return ::FullName(ADOConnection1, TourSuffix, GridName);
}

// ---- Birth dates, ranks and partners -------------------------------------------

int TMainForm::ZodiacSign(const QString& BirthDate) const {
    return ::ZodiacSign(BirthDate);
}

// The language code in LangTable decides the base address: "r" takes the second ZodiacURL entry,
// and any other code takes the first.
void TMainForm::OpenZodiacPage(int Sign) {
    // The Russian interface has horoscope pages of its own.
    const QString& base = LangTable[LangCodeSlot] == u"r" ? ZodiacURL[1] : ZodiacURL[0];
    OpenURL(ZodiacPageAddress(Sign, base), false);
}

void TMainForm::ShowAge(const QString& BirthDate, QLabel* Age, QLabel* Days, QLabel* BirthLabel,
                        bool Append) const {
    ::ShowAge(BirthDate, Age, Days, BirthLabel, Append);
}

void TMainForm::ShowSurfaceRanks(int PlayerId, QLabel* Hard, QLabel* Clay, QLabel* IndoorHard,
                                 QLabel* Carpet, QLabel* Grass) {
    ::ShowSurfaceRanks(ADOConnection1, TourSuffix, PlayerId, Hard, Clay, IndoorHard, Carpet, Grass);
}

// Finds the player by name, where RankAtDateOfId takes an id; the rest of the arguments match.
// Both pass pumpMessages, so window events can be handled before the rank comes back.
QString TMainForm::RankAtDate(const QString& Name, const QString& TourId, const QString& Date,
                              bool Verbose) {
    return ::RankAtDate(ADOConnection1, TourSuffix, Name, TourId, Date, Verbose, LangTable[724],
                        pumpMessages);
}

QString TMainForm::RankAtDateOfId(int Id, const QString& TourId, const QString& Date,
                                  bool Verbose) {
    return ::RankAtDateOfId(ADOConnection1, TourSuffix, Id, TourId, Date, Verbose, LangTable[724],
                            pumpMessages);
}

// Sets up the columns, queries the teams, then fills the rows and fits the widths. The grid must
// stay alive throughout: pumpMessages can run other window code during the query, and the grid is
// used again afterwards.
void TMainForm::FillPartnerGrid(const QString& Player, TStringGrid* Grid, const QString& Partner) {
    if (!Grid)
        return;
    const bool largeFonts = LargeFonts != 0;
    // Column 0 holds the partner's name and columns 1 to 6 take preset widths. Column 0 is left
    // out of the loop because its width depends on the row count, known only after the query.
    Grid->SetColCount(7);
    for (int column = 1; column <= 6; ++column)
        Grid->SetColWidths(column, PartnerColumnWidth(column, largeFonts));
    // The whole result is collected before a row is touched, so repaints during the query still
    // show the grid's former rows.
    const TPartnerGridData data = PartnerGridData(ADOConnection1, TourSuffix, Player, Partner,
                                                  LangTable[745], LangTable[231], pumpMessages);
    // The count includes one row besides the teams, hence the minus one in the test below: with 12
    // rows, 11 visible ones are enough to widen the name column, while 10 are not.
    Grid->SetRowCount(int(data.Rows.size()));
    for (int row = 0; row < data.Rows.size(); ++row)
        Grid->SetRowTexts(row, data.Rows[row]);
    // The partner column widens only when every team is in view, that is when
    // no scroll bar needs the room.
    if (Grid->VisibleRowCount() >= Grid->RowCount() - 1)
        Grid->SetColWidths(0, kPartnerNameWidth);
    // Names and the surfaces' headings show whole in the fonts they are drawn in.
    Grid->FitColsToTexts({0, 1, 2, 3, 4, 5, 6});
    // Tag hands the partner's row to whoever reads the grid next. A negative PartnerRow leaves the
    // earlier Tag in place.
    if (data.PartnerRow >= 0)
        Grid->Tag = data.PartnerRow;
    Grid->Invalidate();
}

QString TMainForm::DataCopyright() const {
    return ::DataCopyright(TourSuffix);
}

// ---- Server times ---------------------------------------------------------------

QString TMainForm::ServerTimeToLocal(const QString& Stamp) const {
    // TimeZoneShift is read at each call, so a changed shift applies to the next stamp converted.
    return ::ServerTimeToLocal(Stamp, TimeZoneShift);
}

QString TMainForm::MatchTimeText(double Start) const {
    return ::MatchTimeText(Start, TimeZoneShift);
}

// ---- Program context ------------------------------------------------------------

void TMainForm::WireProgramContext() {
    // The lambdas below capture nothing and look up the global MainForm when called. They can
    // therefore outlive a window, provided MainForm is null whenever no main window exists.
    ProgramContext& context = programContext();
    // Everything is read at each call, so a language loaded later, a switch of
    // tours or a changed setting shows at once. Without a main window the
    // windows get what they have before start-up.
    context.LangText = &TMainForm::CurrentLangText;
    context.TourSuffix = [] { return MainForm ? MainForm->TourSuffix : QStringLiteral("atp"); };
    context.ConnectionString = [] {
        return MainForm ? MainForm->ADOConnection1.ConnectionString
                        : QStringLiteral("Data Source=Vantero.mdb");
    };
    context.DataConnectionString = [] {
        return MainForm ? MainForm->DataADOConnection.ConnectionString : QString();
    };
    context.ProgramDir = [] { return MainForm ? MainForm->ProgramDir : QString(); };
    // Hands out a pointer into the live window, not a copy. Callers must test it for null and
    // should fetch it again rather than keep it.
    context.Settings = []() -> const TSettingsValues* { return MainForm; };
    context.SaveWindowPlaces = [] { return MainForm && MainForm->Save_WP; };
    context.LargeFonts = [] { return MainForm ? MainForm->LargeFonts : 0; };
    context.DecimalSeparator = [] { return MainForm ? MainForm->DecimalSeparator : QChar(u','); };
    // Returns the colours by value, so a caller that stores them has to ask again to see a changed
    // setting.
    context.Colors = [] { return MainForm ? MainForm->Colors : DefaultColorSettings(); };
    context.OpenURL = [](const QString& url, bool rewrite) {
        if (MainForm)
            MainForm->OpenURL(url, rewrite);
    };
    // The caller gives only the topic; the language code is added here from the current language
    // table.
    context.ShowHelp = [](int topic) {
        if (MainForm)
            MainForm->ShowHelpTopic(topic, MainForm->LangTable[LangCodeSlot]);
    };
}

// LangText doubles as the mark that the context is wired. The first caller triggers the wiring, so
// the Wire methods below can run in any order; WireProgramContext must go on setting LangText, or
// each call would wire again.
const ProgramContext& TMainForm::SharedContext() {
    if (!programContext().LangText)
        WireProgramContext();
    return programContext();
}

// ---- Pickers --------------------------------------------------------------------

void TMainForm::WirePickerServices() {
    PickerServices& services = pickerServices();
    // Assigns only the ProgramContext part and leaves the pickers' own members alone. It is a
    // copy: the copied functions still read the live window, but a function replaced in the shared
    // context later would not reach the pickers.
    static_cast<ProgramContext&>(services) = SharedContext();
    // The main window serves as the pickers' state object, so what they write through this pointer
    // lands directly in the window.
    services.State = []() -> TPickerState* { return MainForm; };
    services.Table = []() -> const TLangTable* {
        return MainForm ? &MainForm->LangTable : nullptr;
    };
    services.MainWindow = []() -> QWidget* { return MainForm; };
    services.SetProgramDir = [] {
        if (MainForm)
            MainForm->SetProgramDir();
    };
    services.RoundName = [](int code) { return MainForm ? MainForm->RoundName(code) : QString(); };
    services.CategoryName = [](int code) {
        return MainForm ? MainForm->CategoryName(code) : QString();
    };
    // Without a main window this gives thirty empty names, so indexes 0 to 29 stay valid.
    services.CategoryNames = [] {
        return MainForm ? MainForm->CategoryNames() : std::array<QString, 30>{};
    };
    // Without a window there is no saved separator to apply, and the text comes back unchanged.
    services.DotToDecimal = [](const QString& text) {
        return MainForm ? MainForm->DotToDecimal(text) : text;
    };
    services.SetFlag = [](QLabel* image, const QString& code) {
        if (MainForm)
            MainForm->SetFlag(image, code);
    };
    services.IsWin7 = IsWin7;
    services.IsWin8 = IsWin8;
}

// ---- Panels ---------------------------------------------------------------------

void TMainForm::WirePanelServices() {
    // One call to this method also wires the prediction, details and head services, so its caller
    // need not wire those separately.
    PanelServices& services = panelServices();
    static_cast<ProgramContext&>(services) = SharedContext();
    // The hint setting is read once.
    services.ShowHints = ShowHints;
    // The prediction's windows read the same texts and the decimal separator.
    static_cast<ProgramContext&>(predictionServices()) = SharedContext();
    WireDetailsServices();
    WireHeadServices();
}

void TMainForm::WireDetailsServices() {
    DetailsServices& details = detailsServices();
    static_cast<ProgramContext&>(details) = SharedContext();
    details.NotesWrap = [] { return MainForm && MainForm->NotesWrap; };
    // A function here, unlike the value copied for the panels, so a changed setting shows at the
    // next call. Hints count as on while there is no main window, whereas the other switches below
    // count as off.
    details.ShowHints = [] { return !MainForm || MainForm->ShowHints; };
    details.OpenZodiacPage = [](int sign) {
        if (MainForm)
            MainForm->OpenZodiacPage(sign);
    };
    details.SurfaceColor = [](int code) {
        // The fallback 0xFFFFFF is white whichever way the red and blue bytes are ordered.
        return ColorFromTColor(MainForm ? MainForm->SurfaceColor(code) : 0xFFFFFF);
    };
    details.DataCopyright = [] { return MainForm ? MainForm->DataCopyright() : QString(); };
    details.CategoryNames = [] {
        return MainForm ? MainForm->CategoryNames() : std::array<QString, 30>{};
    };
    details.ShowSurfaceRanks = [](int id, QLabel* hard, QLabel* clay, QLabel* ihard, QLabel* carpet,
                                  QLabel* grass) {
        // Without a main window the five labels keep the text they had.
        if (MainForm)
            MainForm->ShowSurfaceRanks(id, hard, clay, ihard, carpet, grass);
    };
    details.ContrCursor = [] { return MainForm && MainForm->ContrCursor; };
    details.DisableDoubles = [] { return MainForm && MainForm->DisableDoubles; };
    details.AlgBio = [] { return MainForm && MainForm->AlgBio; };
    details.CategoriesConnection = [] {
        return MainForm ? MainForm->CatADOConnection.ConnectionString : QString();
    };
    // Builds a new list from the main window's data set at each call, so the caller owns the
    // result and a later change of view does not alter it.
    details.CurrentMatches = [] {
        return MainForm ? CrossMatchesOf(MainForm->ADODataSet1) : std::vector<TCrossMatch>();
    };
}

// Gives today's windows the basic services: context, hints, version and program folder.
// WireTodayHandOver adds those that reach into the main window's views and state.
void TMainForm::WireTodayServices() {
    TodayServices& services = todayServices();
    static_cast<ProgramContext&>(services) = SharedContext();
    // Copied as a value, so a later change of the hint setting is not seen until this method runs
    // again.
    services.ShowHints = ShowHints;
    services.ProgramVersion = [] { return MainForm ? MainForm->ProgramVersion : QString(); };
    services.SetProgramDir = [] {
        if (MainForm)
            MainForm->SetProgramDir();
    };
}

void TMainForm::WireTodayHandOver() {
    // Works on the same object as WireTodayServices. That method assigns the whole context part,
    // which would replace entries set earlier, so here only the gaps are filled.
    TodayServices& services = todayServices();
    // What today's windows were not given yet comes from the program context.
    services.FillGaps(SharedContext());
    services.State = []() -> TTodayState* { return MainForm; };
    // Writable, unlike the const pointer in the program context: today's windows can change the
    // main window's settings through it.
    services.OwnSettings = []() -> TSettingsValues* { return MainForm; };
    // This is the window's own data set, not a copy, so moving its current record or closing it
    // affects the main window as well.
    services.MainMatches = []() -> TADODataSet* {
        return MainForm ? &MainForm->ADODataSet1 : nullptr;
    };
    services.CategoryNames = [] {
        return MainForm ? MainForm->CategoryNames() : std::array<QString, 30>{};
    };
    services.CategoryName = [](int code) {
        return MainForm ? MainForm->CategoryName(code) : QString();
    };
    // The fallback 0 is black as a TColor, unlike the white that the details services fall back to
    // for a surface.
    services.CategoryColor = [](int code) { return MainForm ? MainForm->CategoryColor(code) : 0; };
    services.SurfaceName = [](int code) {
        return MainForm ? MainForm->SurfaceName(code) : QString();
    };
    services.SurfaceColor = [](int code) { return MainForm ? MainForm->SurfaceColor(code) : 0; };
    services.SetSurfaceImage = [](QLabel* image, const QString& surface) {
        if (MainForm)
            MainForm->SetSurfaceImage(image, surface);
    };
    services.SetFlag = [](QLabel* image, const QString& code) {
        if (MainForm)
            MainForm->SetFlag(image, code);
    };
    // Without a window no time shift is applied and the stamp is cut to 16 characters; one laid
    // out as YYYY-MM-DD HH:MM:SS would lose just its seconds.
    services.ServerTimeToLocal = [](const QString& stamp) {
        return MainForm ? MainForm->ServerTimeToLocal(stamp) : stamp.left(16);
    };
    // The fallback formats the start time without the window's time zone shift.
    services.MatchTimeText = [](double start) {
        return MainForm ? MainForm->MatchTimeText(start) : DateTimeText(start);
    };
    services.ApplyProxy = [](HttpClient& client) {
        if (MainForm)
            MainForm->ApplyProxy(client);
    };
    services.SavePosition = [](const QString& prefix, int left, int top) {
        if (MainForm)
            MainForm->SavePosition(prefix, left, top);
    };
    services.OddsBase = [] { return MainForm ? MainForm->OddsBase : QString(); };
    services.LiveScoreBase = [] { return MainForm ? MainForm->LiveScoreBase : QString(); };
    // Index 0 takes the first address and any other number the second, so an index of 5 reads
    // entry 1 and cannot run past the pair.
    services.LinkPageURL = [](int index) {
        return MainForm ? MainForm->LinkPageURL[index == 0 ? 0 : 1] : QString();
    };
    services.ShowPlayer = [](const QString& name, int id, const QString& tour) {
        if (!MainForm)
            return;
        // PushHistory has to come before the assignments below, while the fields still describe
        // the view being left. In view mode 0 nothing is pushed.
        if (MainForm->ViewMode != 0)
            MainForm->PushHistory(false);
        // ShowPlayer receives neither name, id nor tour as arguments, so these fields must be set
        // before it is called.
        MainForm->PlayerName = name;
        MainForm->PlayerNameId = id;
        MainForm->ViewTour = tour;
        // Raised before ShowPlayer, so the flag is already up while the player's view is being
        // prepared. The games window may not exist, hence the test.
        if (GamesForm)
            GamesForm->Loading = true;
        MainForm->ShowPlayer(true);
    };
    services.ShowHeadToHead = [](const QString& name1, int id1, const QString& name2, int id2,
                                 int round, const QString& tour) {
        if (!MainForm)
            return;
        if (MainForm->ViewMode != 0)
            MainForm->PushHistory(false);
        // Names and ids travel as pairs: name1 belongs with id1 and name2 with id2. Swapping the
        // sides means swapping both.
        MainForm->H2HName1 = name1;
        MainForm->H2HName2 = name2;
        MainForm->H2HNameId1 = id1;
        MainForm->H2HNameId2 = id2;
        MainForm->EventRound = round;
        MainForm->ViewTour = tour;
        MainForm->ShowHeadToHead();
    };
    services.ShowTour = [](int tourId, bool doubles, const QString& tour) {
        if (!MainForm)
            return;
        if (MainForm->ViewMode != 0)
            MainForm->PushHistory(false);
        MainForm->TourId = tourId;
        // Qualifying is switched on whatever view was open before, so a setting left from an
        // earlier tournament does not carry over.
        MainForm->TourQualifying = true;
        MainForm->TourDoubles = doubles;
        // Kept as the exact opposite of TourDoubles: doubles true gives singles false, so just one
        // of the two is on after this call.
        MainForm->TourSingles = !doubles;
        MainForm->ViewTour = tour;
        MainForm->ShowTour();
    };
}

// Uses MainForm rather than a window of its own, which lets the program context hold it as a plain
// function. Valid entries run from 0 to LangTableSize - 1; any other number, or a missing window,
// gives an empty string instead of reading outside the table.
QString TMainForm::CurrentLangText(int entry) {
    if (!MainForm || entry < 0 || entry >= LangTableSize)
        return QString();
    return MainForm->LangTable[entry];
}
