#pragma once
// The main window: the hub every other window reads (settings, language table,
// tour, connections, filter state) and the shell around the match browser
// (toolbar, tray, shortcuts, the window's menu, close rules). The definitions
// are split by concern: main_form.cpp (layout and start-up),
// main_form_settings.cpp (settings key, ini file, window places),
// main_form_shell.cpp (toolbar openers, shortcuts, tray, close),
// main_form_services.cpp (addresses, proxy, wait window, program folder),
// main_form_head.cpp (the head-to-head window's opener and services),
// main_form_online.cpp (the online windows' services and openers),
// main_form_rankings.cpp (the rankings window's opener and services),
// main_form_today.cpp (today's matches window's opener),
// app/main_form_matches.cpp (match query, row filling, grid drawing and hints).

#include "app/category_names.h"
#include "browser/match_list.h"
#include "browser/match_rows.h"
#include "browser/view_history.h"
#include "core/language_table.h"
#include "core/match_filter.h"
#include "core/settings_values.h"
#include "data/update_window_context.h"
#include "pickers/picker_services.h"
#include "platform/db/ado.h"
#include "platform/ui/modal.h"
#include "platform/ui/string_grid.h"
#include "today/today_services.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <utility>

class HttpClient;
struct ProgramContext;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QProgressDialog;
class QSystemTrayIcon;
class QTimer;
class QToolButton;
class QWidget;
class TBoard;
class TSmallBoard;
class TStringGrid;
class THintFilter;
struct TNoteKey;
struct THeadSubject;

// The user's regional values as found at start.
struct TSavedLocale {
    QString ShortDateFormat;
    QString DateSeparator;
    QChar DecimalSeparator;
};

// What the keyboard shortcuts of the main window do.
enum class TShortcut {
    None,
    Help,          // F1
    AddToDatabase, // F5
    BackArrow,     // Left, when Back is shown
    ForwardArrow,  // Right, when Forward is shown
    CopyRow,
    Player,
    Tour,
    History,
    Today,
    Update,
    Options,
    Ratings,
    Links,
    About,
    Exit,
    Live,
    Atp,
    Wta,
    Mxt,
    Odds,
    TourDetails,
    Back,
    Forward,
    Player1,
    Player2,
    WinnersPair,
    LosersPair,
    Other,
    Search,
    Note,
    Excel,
    Draw,
    Qualifying,
    Detail,
    Detail2,
    Previous,
    TourOfRow,
    HistoryOfRow,
    Filters,
    Categories1,
    Categories2,
    ClearSearch,
    SearchLetter,
};

// The action of a key: Qt key code, Ctrl held, from the numeric keypad.
TShortcut ShortcutForKey(int key, bool ctrl, bool keypad);
// The keys of a Ctrl shortcut as the help lists them ("Ctrl+D"); empty for
// none.
QString ShortcutKeyText(TShortcut action);
// What a Ctrl shortcut says when its view-toolbar button is not there or not
// enabled: `command` (its button's hint) and `keys` work in the views listed
// (1 player, 2 tournament, 3 head-to-head); in the view on screen
// (`viewMode`) the command is not available for what it shows.
QString UnavailableShortcutText(const QString& command, const QString& keys,
                                const QList<int>& views, int viewMode);

// The clipboard line of a grid row (cells 0 to 6): "winner - loser  *tour*  date
// round  surface  score", the tournament and date without their last character.
QString GridRowClipboardText(const QStringList& cells);
// The first row from 1 to rowCount - 1 whose winner or loser name holds the
// search text (ignoring case); -1 when none does.
int FindGridSearchRow(int rowCount, const std::function<QString(int col, int row)>& cell,
                      const QString& searchText);

// Applies the address rewrite pairs in order (when rewrite is on) after every
// blank has become "%20".
QString RewriteUrl(const QString& url, bool rewrite, const QStringList& from,
                   const QStringList& to);

// The proxy values as the settings hold them.
struct TProxyValues {
    bool UseProxy = false;
    QString ProxyAddr;
    QString ProxyPort;
    QString ProxyUserID;
    QString ProxyPassword;
};
struct HttpProxySettings;
// Puts the values into a request's proxy: nothing with UseProxy off; each part
// only when its value is set; the password only with a user name. A port that
// is not a number raises EConvertError.
void ApplyProxyValues(const TProxyValues& values, HttpProxySettings& proxy);

// The program folder: $VANTERO_HOME, else $XDG_DATA_HOME/Vantero, else
// ~/.local/share/Vantero; created when missing; ends with "/".
QString ProgramFolder();

class TMainForm : public QMainWindow,
                  public TSettingsValues,
                  public TPickerState,
                  public TTodayState {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* owner = nullptr);
    ~TMainForm() override;

    // Start-up input set by the entry point before FormCreate.
    QStringList CommandLine;   // the program's arguments, without its name
    int SplashInterval = 3000; // milliseconds the splash window stays

    // The start-up sequence.
    void FormCreate(QObject* Sender = nullptr);

    // ---- Members start-up fills -------------------------------------------
    QString ProgramVersion;
    bool IsWin7 = false; // Windows version flags: always false here
    bool IsWin8 = false;
    int LargeFonts = 0; // 1 at 120 dpi or more
    bool BoardsAT = false;
    int LastSelectedRow = 0;
    QString ProgramDir; // ends with "/"
    bool NoName = false;
    QString AboutURL;
    QString VisibleURL;
    QString AboutMail;
    bool UnattendedUpdate = false;
    bool UpdateSwitch = false; // started with "-update" or "-update_force_exit"
    bool SplashDone = true;
    bool StartupFailed = false; // start-up stopped with a message: no window opens
    // The tennis database has the current schema: the start's schema pass ran on
    // it, or found it unchanged since a pass of this schema version.
    bool TennisSchemaCurrent = false;
    // What the start did about damaged user databases, told once after it.
    QStringList UserDatabaseNotices;
    QString TourSuffix;
    TSavedLocale SavedLocale;
    bool LocaleChanged = false;    // the program uses its own formats instead of the user's
    QChar DecimalSeparator = u','; // the program's decimal separator while it runs
    TLangTable LangTable;
    QString DbVersion;
    QString DbDate;
    std::array<QString, 2> SearchURL;
    std::array<QString, 2> ZodiacURL;
    QStringList UrlSubstFrom; // four rewrite pairs
    QStringList UrlSubstTo;
    std::array<QString, 2> LinkPageURL;
    QString LiveScoreBase;
    QString OddsBase;
    // The thirty category names, read from the categories database when first
    // asked for; a failed read throws EDatabaseError (see TCategoryNames).
    const TCategoryNameList& CategoryNames() const { return m_categoryNames.Get(); }
    // Names the program has just stored.
    void SetCategoryNames(const TCategoryNameList& names) { m_categoryNames.Set(names); }
    QStringList MissingSettings; // values that start-up read as their defaults
    QString IniNotice;           // why "vantero.ini" could not be read, told with the settings

    // Score boards (created hidden at start-up).
    TBoard* AllBoard = nullptr;
    TBoard* HardBoard = nullptr;
    TBoard* ClayBoard = nullptr;
    TBoard* IhardBoard = nullptr;
    TBoard* CarpetBoard = nullptr;
    TBoard* GrassBoard = nullptr;
    TBoard* TieBoard = nullptr;
    TBoard* FinalBoard = nullptr;
    TBoard* SemiBoard = nullptr;
    TBoard* Set3Board = nullptr;
    TBoard* Set5Board = nullptr;
    TSmallBoard* GamesBoard = nullptr;
    TSmallBoard* SetsBoard = nullptr;
    TSmallBoard* GamesDiffBoard = nullptr;
    TSmallBoard* MatchCountBoard = nullptr;

    // View state read by the shell.
    TMatchFilter MatchFilter;
    // What the pickers hand back: TPickerState (pickers/picker_services.h).
    bool TourSingles = false;
    bool TourDoubles = false;
    bool TourQualifying = false;
    int ViewMode = 0;
    QString PlayerName;
    QString GridSearchText;

    // Shell state.
    bool ExitByTrayMenu = false;
    bool UpdateByMail = false;

    // Databases.
    TADOConnection ADOConnection1;    // the tennis database; other windows copy its string
    TADOConnection DataADOConnection; // presets
    TADOConnection CatADOConnection;  // category names and the player categories' master copy
    TADODataSet ADODataSet1;          // the current view's match list
    TADODataSet ADODataSet2;
    TADODataSet CatADODataSet;

    // ---- Controls -----------------------------------------------------------
    QFrame* ToolPanel = nullptr;
    // One line in the empty view area on how to start; hidden once a view shows.
    QLabel* StartHint = nullptr;
    QToolButton* PlayerSpeedButton = nullptr;
    QToolButton* TourSpeedButton = nullptr;
    QToolButton* HistorySpeedButton = nullptr;
    QToolButton* TodaySpeedButton = nullptr;
    QToolButton* LiveSpeedButton = nullptr;
    QToolButton* UpdateSpeedButton = nullptr;
    QToolButton* RatingsSpeedButton = nullptr;
    QToolButton* OptionsSpeedButton = nullptr;
    QToolButton* LinksSpeedButton = nullptr;
    QToolButton* HelpSpeedButton = nullptr;
    QToolButton* AboutSpeedButton = nullptr;
    QToolButton* ExitSpeedButton = nullptr;
    // The client area: the toolbar and the view, inside a scroll area that
    // shows scroll bars when the window is smaller than the client's minimum.
    QWidget* MainPanel = nullptr;

    // The view toolbar and the tour panels (the match browser places and shows them).
    QWidget* Tool = nullptr;
    QToolButton *OtherButton = nullptr, *TourButton = nullptr, *HistoryButton = nullptr,
                *ExcelButton = nullptr, *DrawButton = nullptr, *QButton = nullptr,
                *SearchButton = nullptr, *Player1Button = nullptr, *Player2Button = nullptr,
                *PrevButton = nullptr, *BackButton = nullptr, *ForwButton = nullptr,
                *DetailButton = nullptr, *Detail2Button = nullptr, *NoteButton = nullptr,
                *FiltersButton = nullptr, *TourDetButton = nullptr;
    QFrame *ATPPanel = nullptr, *WTAPanel = nullptr, *MxtPanel = nullptr;
    QToolButton *TwitterSpeedButton = nullptr, *FacebookSpeedButton = nullptr,
                *InstaSpeedButton = nullptr;

    // The indicator panel's pictures and labels.
    QFrame* IndicatorPanel = nullptr;
    QLabel *MFImage = nullptr, *P1Image = nullptr, *P2Image = nullptr, *NTImage = nullptr,
           *NMImage = nullptr, *C1Image = nullptr, *C2Image = nullptr, *A1Image = nullptr,
           *OImage = nullptr, *ATImage = nullptr, *CSImage = nullptr, *SIImage = nullptr,
           *DOImage = nullptr;
    QLabel *MFLabel = nullptr, *N1Label = nullptr, *N2Label = nullptr, *NTLabel = nullptr,
           *NMLabel = nullptr, *C1Label = nullptr, *C2Label = nullptr, *A1Label = nullptr,
           *OLabel = nullptr, *SILabel = nullptr, *DOLabel = nullptr, *ATLabel = nullptr,
           *CSLabel = nullptr;

    // The window's menu: what the system menu held (database submenu and About).
    QMenu* PopupMenu1 = nullptr;
    QAction *GetPopup = nullptr, *LocalPath = nullptr, *AddPopup = nullptr;
    QAction* SystemAboutItem = nullptr;
    // The menu bar's texts in the language, each with its access key.
    void SetMenuTexts();
    // The tray menu.
    QMenu* PopupMenu2 = nullptr;
    QAction *N1 = nullptr, *N3 = nullptr, *N4 = nullptr, *N5 = nullptr, *N7 = nullptr,
            *N8 = nullptr, *N9 = nullptr, *N10 = nullptr, *N12 = nullptr, *N13 = nullptr,
            *N14 = nullptr, *N15 = nullptr, *N17 = nullptr;

    QTimer* Timer10 = nullptr; // opens the update window after a switch, then closes
    QTimer* Timer11 = nullptr; // opens the update window with automatic updating on

    // ---- Language -----------------------------------------------------------
    // Loads the table of the language in slot 1000; a language file that cannot
    // be read is told over the window.
    void LoadLanguage();
    void ApplyLanguage();
    // The line in the empty view area: how to start, or, while the tennis
    // database holds no results, how to get them.
    void UpdateStartHint();
    bool HoldsTennisResults();

    // ---- Settings and places ------------------------------------------------
    void SaveRecentPlayers();
    void SavePosition(const QString& prefix, int left, int top);
    void SaveWindowPos(const QString& prefix, int left, int top, int width, int height);
    QString PredictProfileName();
    void LocalPathClick();
    // The folder picker of LocalPathClick (tests replace it); empty means cancelled.
    std::function<QString()> ChooseLocalFolder;

    // ---- Services -----------------------------------------------------------
    void OpenURL(const QString& url, bool rewrite);
    void ApplyProxy(HttpClient& client);
    void ApplyProxy(HttpProxySettings& proxy);
    void ShowWait(int height, int width, int top, int left);
    // Starts reading the view's rows in the background (see FillMatchRows).
    void OpenViewRows();
    void SetProgramDir();
    // The entry of the running main window's language table; empty without a
    // main window or for an entry outside the table. The windows' services read it.
    static QString CurrentLangText(int entry);
    // The connection string of a database file of the program folder.
    static QString ConnectionStringFor(const QString& fileName, const QString& password = {});

    // Shows a window modally, owned by the opener's window, with the flag
    // ModalDialogOpen set meanwhile; keeps it in its global pointer and deletes
    // it afterwards; returns its result.
    template <class Form> int OpenModal(Form*& global, Form* form, QWidget* opener) {
        return OpenModalKept(*this, global, form, opener);
    }

    // ---- Shared grid helpers (core/grid_draw.h) ------------------------------------
    void InitGrandSlamGrid(TStringGrid* Grid);
    void SizeTitlesGrid(TStringGrid* Grid, int visibleRows);
    void SizeMatchListGrid(TStringGrid* Grid);
    void GrandSlamDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                           const QRect& Rect, TGridDrawState State);
    void TitlesDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow, const QRect& Rect,
                        TGridDrawState State);

    // ---- Core services ---------------------------------------------------------
    // Thin members over the plain functions of core/ (code_tables.h, score_text.h,
    // countries.h, player_names.h, zodiac.h, rank_services.h, player_age.h,
    // partner_grid.h, score_reversal.h, match_time.h), fed with the window's own
    // tour, colours, language table, category names, saved decimal separator,
    // time-zone correction and tennis database.
    QString RoundName(int Code) const;
    QString SurfaceName(int Code) const;
    int SurfaceColor(int Code) const; // a TColor; white for codes outside the table
    QString CategoryName(int Code) const;
    int CategoryColor(int Code) const;
    QString JetDate(double Date) const;
    // Between the user's own decimal separator (as found at start) and a point.
    QString DecimalToDot(const QString& Text) const;
    QString DotToDecimal(const QString& Text) const;
    // Score readers; a set whose games are no integers raises EConvertError.
    QString SetScore(const QString& Score) const;
    int TotalGames(const QString& Score) const;
    int GamesPlayed(const QString& Score) const;
    QString SetSequence(const QString& Score) const;
    void CountTiebreaks(const QString& Score, int& Won, int& Lost) const;
    void CountGames(const QString& Score, int& First, int& Second) const;
    void CountSets(const QString& Score, int& First, int& Second) const;
    void CountTiebreakPoints(const QString& Score, int& First, int& Second) const;
    QString ReverseScore(const QString& Line) const;
    QString CountryName(const QString& Code) const;
    // The code's flag (our "OOO" picture when it has none), the country's name as tooltip.
    void SetFlag(QLabel* Image, const QString& Code) const;
    // The surface's picture and name as tooltip. A code without a picture keeps
    // the label's picture; a text that is no number raises EConvertError.
    void SetSurfaceImage(QLabel* Image, const QString& Surface) const;
    QString ShortName(const QString& Name) const;
    bool SplitPair(const QString& PairName, QString& First, QString& Second) const;
    QString ShortPairName(const QString& PairName) const;
    // The stored name behind a grid cell's text, looked up in the current tour.
    QString FullName(const QString& GridName);
    int ZodiacSign(const QString& BirthDate) const;
    // The sign's horoscope page under the base address of the interface language.
    void OpenZodiacPage(int Sign);
    void ShowSurfaceRanks(int PlayerId, QLabel* Hard, QLabel* Clay, QLabel* IndoorHard,
                          QLabel* Carpet, QLabel* Grass);
    QString RankAtDate(const QString& Name, const QString& TourId, const QString& Date,
                       bool Verbose);
    // The same for the player of an id: two players can share a name.
    QString RankAtDateOfId(int Id, const QString& TourId, const QString& Date, bool Verbose);
    void ShowAge(const QString& BirthDate, QLabel* Age, QLabel* Days, QLabel* BirthLabel,
                 bool Append) const;
    // Fills a seven-column grid with the player's doubles partners; the grid's
    // Tag becomes the row of the team with Partner when there is one.
    void FillPartnerGrid(const QString& Player, TStringGrid* Grid, const QString& Partner);
    QString DataCopyright() const;
    QString ServerTimeToLocal(const QString& Stamp) const;
    QString MatchTimeText(double Start) const;
    // Gives the panels their language texts and the hint setting (at start-up,
    // before any panel is built).
    // Fills the program context every window folder's services start from.
    void WireProgramContext();
    // The program context, filled on first use; each Wire…Services starts from it.
    const ProgramContext& SharedContext();
    void WirePanelServices();
    // Gives the pickers their services; done when the window is made, since the
    // pickers also open over a main window before its start-up.
    void WirePickerServices();
    // Gives today's windows the main window's state and views, when the window is made.
    void WireTodayHandOver();
    // Gives the windows of today/ (draws, odds) what they read of this window.
    void WireTodayServices();
    // Gives the player details windows their services (part of WirePanelServices).
    void WireDetailsServices();
    // Gives the head-to-head window its services (app/main_form_head.cpp).
    void WireHeadServices();
    // What the head-to-head window is given: the pair as the view shows it
    // and a copy of the view's match list.
    THeadSubject HeadToHeadSubject();
    // Gives the online windows, the correction tool and the result window what they
    // read (app/main_form_online.cpp).
    void WireOnlineServices();
    void WireTourServices();
    // Gives the workbook exporter what it reads (app/main_form_export.cpp).
    void WireExportServices();
    // Gives the rankings and facts windows their services (app/main_form_rankings.cpp).
    void WireStatsServices();

    // ---- Shell --------------------------------------------------------------
    void PlayerSpeedButtonClick(QObject* Sender = nullptr);
    void TourSpeedButtonClick(QObject* Sender = nullptr);
    void HistorySpeedButtonClick(QObject* Sender = nullptr);
    void TodaySpeedButtonClick(QObject* Sender = nullptr);
    void LiveSpeedButtonClick(QObject* Sender = nullptr);
    void UpdateSpeedButtonClick(QObject* Sender = nullptr);
    void RatingsSpeedButtonClick(QObject* Sender = nullptr);
    void OptionsSpeedButtonClick(QObject* Sender = nullptr);
    void LinksSpeedButtonClick(QObject* Sender = nullptr);
    void HelpSpeedButtonClick(QObject* Sender = nullptr);
    void AboutSpeedButtonClick(QObject* Sender = nullptr);
    void ExitSpeedButtonClick(QObject* Sender = nullptr);
    void N1Click(QObject* Sender = nullptr);
    void N17Click(QObject* Sender = nullptr);
    void PopupMenu2Popup(QObject* Sender = nullptr);
    void GetPopupClick(QObject* Sender = nullptr);
    void AddToDatabaseExecute(QObject* Sender = nullptr);
    void TwitterSpeedButtonClick(QObject* Sender = nullptr);
    // Returns true when the key was consumed (the key set to 0).
    bool FormKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void FormCloseQuery(QObject* Sender, bool& CanClose);
    void FormClose(QObject* Sender = nullptr);
    void FormDestroy(QObject* Sender = nullptr);
    bool TrayIcon(int operation); // 0 add, 1 modify, 2 delete
    bool TrayIconExists() const { return m_trayIcon != nullptr; }
    void AppMinimize(QObject* Sender = nullptr);
    void WMQueryEndSession();
    void Timer10Timer(QObject* Sender = nullptr);
    void Timer11Timer(QObject* Sender = nullptr);
    // The application's hint handler: pads a hint so it starts right of the picture.
    void AppShowHint(QString& HintStr, bool& CanShow);
    // Opens the help page of a topic in the interface language.
    void ShowHelpTopic(int topic, const QString& languageCode);
    // Says that no program of the desktop opened the file or address.
    void TellNotOpened(const QString& what);

    // ---- Handlers of the match browser and later windows ---------------------
    void ATPImageClick(QObject* Sender = nullptr);
    void WTAImageClick(QObject* Sender = nullptr);
    void MxtImageClick(QObject* Sender = nullptr);
    void OImageClick(QObject* Sender = nullptr);
    void TourDetButtonClick(QObject* Sender = nullptr);
    void BackButtonClick(QObject* Sender = nullptr);
    void ForwButtonClick(QObject* Sender = nullptr);
    void Player1ButtonClick(QObject* Sender = nullptr);
    void Player2ButtonClick(QObject* Sender = nullptr);
    void OtherButtonClick(QObject* Sender = nullptr);
    void SearchButtonClick(QObject* Sender = nullptr);
    void NoteButtonClick(QObject* Sender = nullptr);
    void ExcelButtonClick(QObject* Sender = nullptr);
    void DrawButtonClick(QObject* Sender = nullptr);
    void QButtonClick(QObject* Sender = nullptr);
    void DetailButtonClick(QObject* Sender = nullptr);
    void Detail2ButtonClick(QObject* Sender = nullptr);
    void PrevButtonClick(QObject* Sender = nullptr);
    void TourButtonClick(QObject* Sender = nullptr);
    void HistoryButtonClick(QObject* Sender = nullptr);
    void FiltersButtonClick(QObject* Sender = nullptr);
    void C1ImageClick(QObject* Sender = nullptr);
    // Connects the view area's buttons and pictures to their handlers.
    void ConnectViewControls();
    void SetViewToolbarIcons();
    void PushHistory(bool forward);
    void ShowHeadToHead();
    void RefreshRanks(const QString& tourSuffix);
    // The update-script language and its application on the main connection.
    QString ExpandUpdateScript(const QString& line) const;
    QString CompressNulls(const QString& statement) const;
    QString NormalizeScore(const QString& score) const;
    void ExecSql(const QString& jetSql);
    void ApplyResult(const QString& line);
    int NextRound(int tournament, int round, bool doubles);
    // What the update and local import windows take from the main window.
    TUpdateWindowContext UpdateWindowContext();
    // After the program's own update, import or compaction went through: the file
    // it wrote is kept as checked, so the next start needs no whole-file check.
    void RecordDatabaseChecked();
    // Opens the update window (automatic closing on or off); returns when it closed.
    void OpenUpdateWindow(bool autoClose);
    // Runs an update or import window, which hides the view while it works;
    // when the database came out unchanged the view that was shown comes back.
    void RunUpdateWindow(const std::function<void()>& open);
    // The main grid as the shortcuts see it.
    bool GridVisible() const;
    int GridRowCount() const;
    QString GridCell(int col, int row) const;
    int GridRow() const;
    void SetGridRow(int row);

    // ---- Match browser: view state, match query, rows, grid drawing ----------
    // The plain functions behind these members are in browser/match_query.h,
    // browser/match_rows.h and browser/main_grid.h.
    int PlayerId = 0;   // player view: id_p + tour offset; tournament view: note key
    int TourId = 0;     // tournament view: id_t, or 1000001..1000005 for a period list
    int PrevTourId = 0; // the shown tournament's previous edition, 0 for none
    int TourCourtFilter = 0;
    int TourCategoryFilter = 0;
    int H2HId1 = 0; // id_p + tour offset of each head-to-head player
    int H2HId2 = 0;
    // The id_p of the player PlayerName names and of each head-to-head side,
    // when the row, list or history that named them knew it (two players can
    // share a name); 0 when only the name is known. A view opens the row of the
    // id while that row bears the name, else the first row of the name, and
    // keeps the id it opened.
    int PlayerNameId = 0;
    int H2HNameId1 = 0;
    int H2HNameId2 = 0;
    int H2HSurface = 0; // court id of the head-to-head list, 0 for all
    // Whose side the boards count from, as ids of the list's tour: the shown
    // player with the pairs his list shows, or player 1 of a head-to-head
    // view; set with the view's query, none for a tournament.
    QList<int> ReferenceIds;
    // Player 2 of a head-to-head view, as an id of the list's tour; none for
    // the other views.
    QList<int> SecondSideIds;
    QString ViewTour;    // the tour under which the view was chosen
    int SelectRow = 1;   // grid row that the next fill selects
    QString MatchSelect; // the match query up to and including its " where "
    int IndicatorRow = -1;
    bool ShowAllTime = true; // the boards show AllTimeRecord, else SeasonRecord
    TBoardRecord AllTimeRecord;
    TBoardRecord SeasonRecord;
    TStringGrid* Grid = nullptr; // the main grid, made by CreateGrid
    int GridMouseX = -1;         // the last mouse position over the grid
    int GridMouseY = -1;

    void MatchQuery();
    QString BuildMatchFilter(const QString& Code, int PlayerId, const QString& PlayerRank,
                             bool Negate) const;
    QString YearPattern(int Season) const;
    // Closes ADODataSet1 and gives it the player view's command text for the
    // live filter and its date parameters (P = Id, R = Rank, the card's country).
    void SetPlayerViewQuery(int Id, const QString& Rank, const QString& CardCountry);
    // Makes the main grid in the view area: 12 columns, a header row, whole-row
    // selection, painted by GridDrawCell, hints by GridMouseMove.
    void CreateGrid();
    // Shows the list of the view's data set in the main grid as its rows
    // arrive (see OpenViewRows), with the boards' counts; returns once every
    // row is in or the user cancelled the loading.
    void FillMatchRows();
    // The list on view: its texts are made when the grid draws or reads them.
    std::unique_ptr<TMatchList> MatchList;
    // After how long a loading list shows its progress with a Cancel.
    qint64 ListProgressAfterMs = 300;
    // Moves the rows that arrived into the list on view, within about
    // budgetMs milliseconds of counting (0: all of them).
    void ShowArrivedRows(qint64 budgetMs);
    // Runs the event loop until the view's rows are in, showing the loading's
    // progress with a Cancel once it takes a while; false when cancelled.
    bool WaitForViewRows();
    // Puts pair k of the record on board k (all matches, five surfaces,
    // tie-breaks, finals, semifinals, best of 3, best of 5).
    void ShowBoardRecord(const TBoardRecord& Record);
    void GridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow, const QRect& Rect,
                      TGridDrawState State);
    void GridMouseMove(TStringGrid* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    // Layout and row selection as far as the row filling needs them.
    void FormResize(QObject* Sender = nullptr);
    void GridSelectCell(TStringGrid* Sender, int ACol, int ARow, bool& CanSelect);
    void ATImageClick(QObject* Sender = nullptr);
    void CSImageClick(QObject* Sender = nullptr);

    // ---- Match browser: tournament and head-to-head views, grid menu ---------
    // app/main_form_tour_view.cpp, app/main_form_h2h_view.cpp and
    // app/main_form_grid_menu.cpp; their decisions are plain functions of
    // browser/tour_view.h, browser/head_to_head_view.h and browser/grid_menu.h.
    // Loads the tournament view (TourId: a tournament or a period list).
    void ShowTour();
    // The list the tournament picker left in the Picked... fields, its interval
    // in IntervalFrom and IntervalTo, shown as the Tournament button shows it.
    void ShowPickedTour();
    // The grid's context menu, made with the grid.
    QMenu* PopupMenu3 = nullptr;
    QAction *A1 = nullptr, *B1 = nullptr, *D1 = nullptr, *E1 = nullptr, *C1 = nullptr,
            *F1 = nullptr, *G1 = nullptr, *O1 = nullptr, *R1 = nullptr, *DB0 = nullptr,
            *DB1 = nullptr, *DB2 = nullptr, *DB3 = nullptr, *DB4 = nullptr;
    // The partner submenus' items, tags 0 to 11 (Singles1, Doubles1,
    // SinglesDoubles1, Singles2, ... SinglesDoubles4).
    std::array<QAction*, 12> PartnerMenuItems{};
    void CreateGridMenu();
    void GridMouseDown(TStringGrid* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                       int X, int Y);
    // Sets the context menu's items for the match of the grid's current row.
    void SetGridMenuItems();
    void A1Click(QObject* Sender = nullptr);
    void B1Click(QObject* Sender = nullptr);
    void C1Click(QObject* Sender = nullptr);
    void D1Click(QObject* Sender = nullptr);
    void E1Click(QObject* Sender = nullptr);
    void F1Click(QObject* Sender = nullptr);
    void G1Click(QObject* Sender = nullptr);
    void R1Click(QObject* Sender = nullptr);
    void DB1Click(QObject* Sender = nullptr);
    void DB2Click(QObject* Sender = nullptr);
    void DB3Click(QObject* Sender = nullptr);
    void DB4Click(QObject* Sender = nullptr);
    // The sender is one of PartnerMenuItems; its tag names partner and kind.
    void Singles1Click(QObject* Sender);
    void SIImageClick(QObject* Sender = nullptr);
    void DOImageClick(QObject* Sender = nullptr);
    // The pair clause of the current tour's pairs that hold the name.
    QString PairIdList(const QString& Name);
    // Moves ADODataSet1 to the record shown in the grid's current row.
    void MoveToGridRecord();
    // Opens the notes editor on a note, then shows the selected row's pictures again.
    void OpenNotes(const QString& title, const TNoteKey& key);

    // ---- Match browser: player view, history, view toolbar, indicator panel ----
    // app/main_form_player_view.cpp, main_form_navigation.cpp and
    // main_form_indicators.cpp; the rules behind them in browser/view_history.h,
    // browser/view_layout.h and browser/player_card.h.
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
           *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr,
           *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr;
    QLabel *RankLabel1 = nullptr, *RankLabel2 = nullptr, *RankLabel3 = nullptr,
           *RankLabel4 = nullptr;
    QLabel *Flag1Image = nullptr, *Flag2Image = nullptr, *Flag1pImage = nullptr,
           *Flag2pImage = nullptr;
    QFrame* Panel1 = nullptr; // the opponent card
    QLabel *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr, *Label16 = nullptr;
    QFrame *ToolBevel1 = nullptr, *ToolBevel2 = nullptr, *ToolBevel3 = nullptr;
    TADODataSet ADODataSet3;
    TADODataSet NoteDataSet;
    TADODataSet InfoDataSet;
    THistoryList BackHistory;
    THistoryList ForwHistory;
    // Today's hand-over: TTodayState (today/today_services.h).

    void ShowPlayer(bool ResetFilter);
    void RestoreHistory(bool fromForward);
    // Loads the shown view again (after settings changed what it looks like),
    // keeping its filter and selected row; nothing without a view.
    void ReloadCurrentView();
    void ShowCurrentView();
    void LayoutToolbar();
    void GridDblClick(QObject* Sender = nullptr);
    // What a double click on the cell does; Enter does it on the focused cell.
    void OpenGridCell(int col, int row);
    void SwitchSexExecute(QObject* Sender = nullptr);
    // The controls of a view, which the tour switch hides.
    QList<QWidget*> ViewParts() const;
    // Makes the player card, the opponent card and the toolbar's bevels (once).
    void CreateCardControls();
    // The view on screen as a history entry, and an entry made the live view.
    THistoryEntry CurrentView() const;
    void ApplyView(const THistoryEntry& entry);
    // Shows an indicator picture ("info_no", "info_yes", "info_yellow",
    // "info_red", "info_blue"); the name stays readable as property "picture".
    static void SetInfoPicture(QLabel* image, const QString& name);
    // Steps of the loaders and the selection.
    bool LoadPlayerView(bool ResetFilter); // false when the list could not be opened
    void ShowPlayerCard(bool pair, const QString& birth, const QString& country,
                        const QString& rankText, double prize, const QString& firstCountry,
                        const QString& secondCountry);
    void PlaceHeadToHeadCard(bool pairs);
    void PlaceSocialButtons();
    int CardBottom() const;
    // The right edge of the card's shown texts, each at its text's width, in client coordinates.
    int CardRight() const;
    void OpenPlayerOfRow(QLabel* card, int column);
    // The head-to-head view of the two sides of a grid row, each by its name
    // and the row's id.
    void OpenHeadToHeadOfRow(int row);
    void SwitchTour(const QString& tour);
    void PlaceInWindow(QWidget* control, int left, int top); // window coordinates
    int WindowLeftOf(QWidget* control) const;
    void PlaceToolbar();
    void PlaceOpponentCard();
    // Fits the small boards to their captions (see TSmallBoard::FitCaption);
    // true when one changed its width, which moves the boards and the card.
    bool FitSmallBoards();
    void LoadIndicatorPanel(int row);
    void FillOpponentCard(int row);
    void ShowSmallBoards(int row);
    // An open odds window loads the match of the newly selected row.
    void FollowInOddsWindow(int row);
    // The grid export's progress window over this window, with its Cancel.
    QProgressDialog* NewExportProgress(int rows);
    // The winner's and the loser's id of the list's record shown in a grid
    // row; zeros when the row shows no record.
    std::pair<int, int> RowSideIds(int row);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void BuildMenus();
    void ReadStartupSettings();
    void TellSettingsNotice(const QString& storeNotice);
    void ReadVersionAndUrls();
    void OpenMainConnection();
    void CreateScoreBoards();
    void ChooseStartingTour();
    void PlaceWindow();
    void OpenUserDatabases();
    void RunShortcut(TShortcut action);
    // Runs the handler of a shortcut whose view-toolbar button is shown and
    // enabled; otherwise says where the command works.
    void RunIfShown(TShortcut action, QToolButton* button, void (TMainForm::*handler)(QObject*));
    void CopyGridRow();
    void ShowPartnersHeadToHead(int column);
    void RestoreFromTray();

    QSystemTrayIcon* m_trayIcon = nullptr;
    THintFilter* m_hintFilter = nullptr;
    mutable TCategoryNames m_categoryNames{CatADOConnection};
    bool m_sessionEnding = false;
    bool m_minimizingToTray = false;
};

extern TMainForm* MainForm;
