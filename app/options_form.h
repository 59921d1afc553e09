#pragma once
// The settings dialog: a tree of pages on the left (general switches and the
// language, export and start-up choices, update server and proxy, five colour
// pages, biorhythm cycles, the 30 user category names, maintenance) and the page
// of the chosen node on the right. OK stores every value in the settings key and
// in MainForm together; Cancel stores nothing.

#include "core/settings_values.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>

class QCheckBox;
class QColorDialog;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;
class TADOConnection;
class TMainForm;
class TRegistry;

// The languages to offer: the built-in files and those of the program folder's
// "Lang" folder, each by its file name without ".lng", sorted, each name once.
QStringList LanguageNames(const QString& programDir);

// The texts of the three biorhythm cycle lengths (physical, emotional,
// intellectual): whole days, or the exact lengths with a decimal comma.
std::array<QString, 3> BiorhythmCycleTexts(bool exactCycles);

// Writes what the dialog edits, in the dialog's order: the proxy values (the
// password into the secret store), the switches, DefDB, the 37 colours, Bookie
// and last Lang_ID. The key must be open.
void WriteOptionsValues(TRegistry& reg, const TSettingsValues& values);

// Stores the 30 category names (name n - 1 under id_cat n) in one transaction;
// when one fails none is stored and the error is raised.
void StoreCategoryNames(TADOConnection& db, const std::array<QString, 30>& names);

// Recolours the main window's eleven score boards from its colour settings.
void RecolourScoreBoards(TMainForm& form);
// Hides the main window's current view (lists, boards, flags, indicator panel,
// view toolbar); it stays empty until the user opens a view again.
void HideCurrentView(TMainForm& form);

class TOptionsForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsForm(QWidget* owner = nullptr);

    // Number of tree nodes; node n's text is language entry 76 + n.
    static constexpr int NodeCount = 12;
    static constexpr int ColorNode = 3; // the colours' parent node: no page of its own

    QTreeWidget* TreeView1 = nullptr;
    QLabel* Label2 = nullptr;       // red note under the pages, seen on the colours' node
    QPushButton* Button3 = nullptr; // default colours
    QPushButton* Button1 = nullptr; // OK
    QPushButton* Button2 = nullptr; // Cancel
    QColorDialog* ColorDialog1 = nullptr;

    // Node 0: general switches and the language.
    QFrame* CommonPanel = nullptr;
    QCheckBox* ShowHints = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* LangComboBox = nullptr;
    QCheckBox* CheckBox1 = nullptr; // MinTray
    QLabel* TrayLabel = nullptr;    // beside it: the desktop has no system tray
    QCheckBox* CheckBox2 = nullptr; // ExitTray
    QCheckBox* CheckBox3 = nullptr; // NotesWrap
    QCheckBox* CheckBox4 = nullptr; // ContrCursor
    QCheckBox* KbrdCheckBox = nullptr;
    QCheckBox* DocsCheckBox = nullptr;
    QCheckBox* DisableDoublesCheckBox = nullptr;
    QLabel* Label9 = nullptr;
    QComboBox* ComboBox1 = nullptr; // DefDB
    QCheckBox* ShowIndPanelCheckBox = nullptr;
    QCheckBox* RatingInHintCheckBox = nullptr;
    QCheckBox* ShowOddsCheckBox = nullptr;
    QCheckBox* ShowRankCheckBox = nullptr;

    // Node 1: export column groups, bookmaker, places, regional formats, update.
    QFrame* AddPanel = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* ExpOddsCheckBox = nullptr;
    QCheckBox* ExpOddsMoveCheckBox = nullptr;
    QCheckBox* ExpRatingCheckBox = nullptr;
    QCheckBox* ExpSFTCheckBox = nullptr;
    QCheckBox* ExpSeedCheckBox = nullptr;
    QCheckBox* ExpMSCheckBox = nullptr;
    QCheckBox* ExpScoringCheckBox = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QRadioButton* MFRadioButton = nullptr;
    QRadioButton* PinRadioButton = nullptr;
    QCheckBox* Save_WPCheckBox = nullptr;
    QCheckBox* DNCRSCheckBox = nullptr;
    QCheckBox* AutoUpdateCheckBox = nullptr;
    QCheckBox* RegionalCheckBox = nullptr;

    // Node 2: update server and proxy.
    QFrame* ProPanel = nullptr;
    QRadioButton* RadioButton3 = nullptr; // main update server
    QRadioButton* RadioButton4 = nullptr; // second update server
    QCheckBox* ProxyCheckBox = nullptr;
    QLabel* ProxyAddressLabel = nullptr;
    QLineEdit* ProxyAddressEdit = nullptr;
    QLabel* ProxyPortLabel = nullptr;
    QLineEdit* ProxyPortEdit = nullptr;
    QLabel* ProxyUserIDLabel = nullptr;
    QLineEdit* ProxyUserIDEdit = nullptr;
    QLabel* ProxyPasswordLabel = nullptr;
    QLineEdit* ProxyPasswordEdit = nullptr;

    // Nodes 4 to 8: colour pages and their panels.
    QFrame* CourtPanel = nullptr;
    QFrame* TourPanel = nullptr;
    QFrame* RoundPanel = nullptr;
    QFrame* BoardPanel = nullptr;
    QFrame* OtherPanel = nullptr;
    QFrame *HardPanel = nullptr, *ClayPanel = nullptr, *IhardPanel = nullptr,
           *CarpetPanel = nullptr, *GrassPanel = nullptr, *AcrylicPanel = nullptr;
    QFrame *FSPanel = nullptr, *ChalPanel = nullptr, *ATPPanel = nullptr, *MastersPanel = nullptr,
           *SlamPanel = nullptr, *DavisPanel = nullptr, *NonPanel = nullptr;
    QFrame *qFirstPanel = nullptr, *qSecondPanel = nullptr, *QualifyingPanel = nullptr,
           *FirstPanel = nullptr, *SecondPanel = nullptr, *ThirdPanel = nullptr,
           *FourthPanel = nullptr, *F4Panel = nullptr, *F2Panel = nullptr, *FPanel = nullptr,
           *RobinPanel = nullptr, *BronzePanel = nullptr;
    QFrame *AllPanel = nullptr, *FinalPanel = nullptr, *SemiPanel = nullptr, *TiePanel = nullptr,
           *Set3Panel = nullptr, *Set5Panel = nullptr;
    QFrame *WinPanel = nullptr, *LosePanel = nullptr, *RetPanel = nullptr, *Pla1Panel = nullptr,
           *Pla2Panel = nullptr, *CursorPanel = nullptr;

    // Node 9: biorhythm cycles.
    QFrame* BioPanel = nullptr;
    QLabel* AlgLabel = nullptr;
    QRadioButton* RadioButton1 = nullptr; // whole days
    QRadioButton* RadioButton2 = nullptr; // exact lengths (AlgBio)
    QLabel* CycleLabel = nullptr;
    QLabel *PLabel = nullptr, *ELabel = nullptr, *ILabel = nullptr;
    QLabel *PDLabel = nullptr, *EDLabel = nullptr, *IDLabel = nullptr;

    // Node 10: the category names.
    QFrame* CatPanel = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    std::array<QLineEdit*, 30> CategoryEdits{};
    std::array<QLabel*, 30> CategoryLabels{};

    // Node 11: maintenance.
    QFrame* SysPanel = nullptr;
    QPushButton* CompressButton = nullptr;
    QPushButton* SyncButton = nullptr;
    QPushButton* EditButton = nullptr;
    QLabel* Label4 = nullptr; // "Please, wait..."

    // The colour a panel shows (a colour value 0x00BBGGRR).
    int PanelColor(const QWidget* panel) const;
    void SetPanelColor(QWidget* panel, int color);
    // The colour settings as the 37 panels show them.
    TColorSettings PanelColors() const;

    // The node whose page is shown (its absolute index), -1 before the first.
    int CurrentNode() const { return m_currentNode; }
    void SelectNode(int node);

    // Handlers.
    void FormShow(QObject* Sender = nullptr);
    void TreeView1Change(int node);
    void Button1Click(QObject* Sender = nullptr);
    void Button2Click(QObject* Sender = nullptr);
    void HardPanelClick(QObject* Sender);
    void Button3Click(QObject* Sender = nullptr);
    void RadioButton1Click(QObject* Sender = nullptr);
    void CheckBox1Click(QObject* Sender = nullptr);
    void EditButtonClick(QObject* Sender = nullptr);
    void CompressButtonClick(QObject* Sender = nullptr);
    void SyncButtonClick(QObject* Sender = nullptr);
    // Copies one tour's player categories into the tennis database.
    void SyncCategories(const QString& tourSuffix);
    // True when the key was handled.
    bool FormKeyDown(int Key);
    void FormClose(QObject* Sender = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTree();
    void BuildCommonPage();
    void BuildAddPage();
    void BuildProxyPage();
    void BuildColorPages();
    void BuildBioPage();
    void BuildCategoryPage();
    void BuildSystemPage();
    void LoadControls();
    void PlaceDialog();
    QFrame* NewPage(const char* name);
    // Reads the controls into a copy of MainForm's settings.
    TSettingsValues EditedValues() const;
    // Shows "Please, wait..." and lets the window repaint; hides it again.
    void ShowBusy(bool busy);

    std::array<QFrame*, NodeCount> m_pages{}; // null for the colours' parent node
    std::array<QTreeWidgetItem*, NodeCount> m_nodes{};
    int m_currentNode = -1;
    bool m_closed = false;
};

extern TOptionsForm* OptionsForm;
