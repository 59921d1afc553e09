#pragma once
// The player picker: a searchable list of the tour's players or pairs with the
// card of the selected entry, an on-screen keyboard, and below it the match
// filter that comes with the chosen player. OK hands the choice back through
// MainForm (PickedPlayerName, PlayerDialogFilter, IntervalFrom, IntervalTo);
// any other way out leaves PickedPlayerName empty.
//
// The definitions are split by concern: player_form.cpp (window, list, card,
// keyboard, layout, closing), player_filter_panel.cpp (the filter controls,
// their handlers and OK), player_form_presets.cpp (the presets),
// player_list_kinds.cpp (list query and card texts).

#include "platform/db/ado.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;
struct TPlayerFilterInput;
struct TPlayerPreset;

// Each list entry holds the player's stored name and id besides the text it
// shows, which may add what tells two players of one name apart.
inline constexpr int PlayerNameRole = Qt::UserRole;
inline constexpr int PlayerIdRole = Qt::UserRole + 1;
// The stored name of a list entry.
QString ListEntryName(const QListWidgetItem* item);

// Direction of an odds box's arrow.
enum class TUDBtnType { btNext, btPrev };

class TPlayerForm : public QDialog {
    Q_OBJECT
public:
    explicit TPlayerForm(QWidget* owner = nullptr);
    ~TPlayerForm() override;

    // ---- The list and the card --------------------------------------------
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* Button1 = nullptr; // OK
    QGroupBox* PlayerGroupBox = nullptr;
    QLabel *Flag1Image = nullptr, *Flag2Image = nullptr;
    QLabel *Nat1Label = nullptr, *Nat2Label = nullptr;
    QLabel *BirthLabel = nullptr, *Date1Label = nullptr, *Date2Label = nullptr;
    QLabel *RankLabel = nullptr, *Rank1ValueLabel = nullptr;
    QLabel *PrizeLabel = nullptr, *PrizeValueLabel = nullptr, *Label4 = nullptr;

    // ---- Search -------------------------------------------------------------
    QFrame* MainPanel = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* PlayerComboBox = nullptr; // search text; drop-down: recent players
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* ComboBox1 = nullptr; // kind of list
    QLabel* Label7 = nullptr;       // "[count]"
    QLineEdit* Edit1 = nullptr;     // hidden clipboard buffer
    std::array<QToolButton*, 28> KeyButtons{};

    // ---- Match filter ---------------------------------------------------------
    QCheckBox *HardCourt = nullptr, *ClayCourt = nullptr, *IhardCourt = nullptr,
              *CarpetCourt = nullptr, *GrassCourt = nullptr, *AcrylicCourt = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr,
                 *RadioButton4 = nullptr;
    QList<QCheckBox*> YearBoxes;    // CheckBox1996 ("<2015"), CheckBox1997 (2015) ...
    QPushButton* Button2 = nullptr; // years or dates
    QDateEdit *DateTimePicker1 = nullptr, *DateTimePicker2 = nullptr;
    QLabel *BeginLabel = nullptr, *EndLabel = nullptr;
    QCheckBox* YearsCheckBox = nullptr;
    QCheckBox *CheckBoxGS = nullptr, *CheckBoxMS = nullptr, *CheckBoxWS = nullptr,
              *CheckBoxCS = nullptr, *CheckBoxCup = nullptr, *CheckBoxQ = nullptr,
              *CheckBoxNon = nullptr, *CheckBoxFS = nullptr;
    QRadioButton *SRadio = nullptr, *DRadio = nullptr, *SDRadio = nullptr, *MRadio = nullptr;
    QComboBox *ComboBox3 = nullptr, *ComboBox4 = nullptr; // opponent conditions
    QCheckBox *NoCheckBox1 = nullptr, *NoCheckBox2 = nullptr;
    QLabel *No1Label = nullptr, *No2Label = nullptr;
    QRadioButton *ANDRadioButton = nullptr, *ORRadioButton = nullptr;
    QComboBox* ComboBox2 = nullptr; // place
    QLineEdit *BolEdit = nullptr, *MenEdit = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr;
    QWidget *UpDown1 = nullptr, *UpDown2 = nullptr;
    QComboBox* ComboBox5 = nullptr; // round
    QComboBox* ComboBox6 = nullptr; // first set
    QComboBox* PresetComboBox = nullptr;
    QToolButton *SpeedButton4 = nullptr, *SpeedButton5 = nullptr;
    QMenu *SurfaceMenu = nullptr, *YearsMenu = nullptr, *ToursMenu = nullptr;
    QAction *Inv1 = nullptr, *Inv2 = nullptr, *Inv3 = nullptr;

    // ---- Data -----------------------------------------------------------------
    TADOConnection ADOConnection1; // the tennis database
    TADODataSet ADODataSet1;       // the list query and the card lookups
    TADOConnection ADOConnection2; // "MyData.mdb"
    TADODataSet ADODataSet2;
    TADOCommand ADOCommand1;

    QString ProfileName; // the preset to select when the window opens

    // ---- Handlers -------------------------------------------------------------
    void FormCreate(QObject* Sender = nullptr);
    void FormShow(QObject* Sender = nullptr);
    void FormKeyDown(int& Key);
    void FormResize(QObject* Sender = nullptr);
    void FormClose(QObject* Sender = nullptr);
    void ListBox1Click(QObject* Sender = nullptr);
    void ComboBox1Change(QObject* Sender = nullptr);
    void PlayerComboBoxChange(QObject* Sender = nullptr);
    void SpeedButton1Click(QObject* Sender = nullptr); // clear
    void SpeedButton2Click(QObject* Sender = nullptr); // backspace
    void SpeedButton3Click(QObject* Sender = nullptr); // paste
    void KeyButtonClick(QToolButton* Sender);
    void RefreshPlayerList();

    void Button1Click(QObject* Sender = nullptr); // OK
    void Button2Click(QObject* Sender = nullptr); // years or dates
    void SRadioClick(QObject* Sender = nullptr);
    void Inv1Click(QObject* Sender = nullptr);
    void Inv2Click(QObject* Sender = nullptr);
    void Inv3Click(QObject* Sender = nullptr);
    void UpDown1Click(TUDBtnType Button);
    void UpDown2Click(TUDBtnType Button);
    void Label5DblClick(QObject* Sender = nullptr);
    void Label6DblClick(QObject* Sender = nullptr);

    // Presets (player_form_presets.cpp): the box lists every stored preset;
    // choosing one loads it into the filter controls (pairs only in mixed
    // doubles) and remembers it; "+" saves the controls under a name asked for,
    // "-" deletes the chosen preset. "0" or an empty name stands for "Default".
    void FillPresets(const QString& Name);
    void PresetComboBoxChange(QObject* Sender = nullptr);
    void SpeedButton4Click(QObject* Sender = nullptr); // save
    void SpeedButton5Click(QObject* Sender = nullptr); // delete

    // True while the nine year boxes (not the date range) are shown.
    bool YearsMode() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void done(int result) override;

private:
    void BuildWindow();
    void BuildFilterPanel();
    // Sizes the filter groups and the card from their captions' widths once
    // the texts are in, so no caption is cut; the panel and the window's
    // minimum grow with them.
    void ArrangeFilterGroups();
    void ArrangeCard();
    void PlaceWindow();
    void SetSearchText(const QString& text); // without running the change handler
    TPlayerFilterInput FilterInput() const;
    TPlayerPreset PresetFromControls(const QString& name) const;
    void ShowPreset(const TPlayerPreset& preset);
    bool m_closed = false;
    bool m_dateMode = false; // the date range is shown instead of the year boxes
    int m_cardExtra = 0;     // how much wider than its designed 105 pixels the card is
};

extern TPlayerForm* PlayerForm;

// What the Player button runs: the picker, modally, through MainForm's modal
// helper. True when the window was closed by OK; MainForm->PickedPlayerName
// then holds the choice (it may be empty when the list was).
bool ShowPlayerPicker();

// The window's layout for its client size (large fonts L, W7 and W8 as 0 or 1):
// the minimum client size and the places that follow the size.
struct TPlayerFormLayout {
    int MinWidth = 0;
    int MinHeight = 0;
    int PanelLeft = 0;
    int PanelTop = 0;
    int ListWidth = 0;
    int ListHeight = 0;
    int ButtonLeft = 0; // OK and the card
    int ImageTop = 0;
};
// A card wider than its designed width (cardExtra) moves OK and the card left
// and the window's minimum out by as much, so the list keeps its width.
TPlayerFormLayout PlayerFormLayout(int clientWidth, int clientHeight, int panelWidth,
                                   int panelHeight, int largeFonts, int win7, int win8,
                                   int cardExtra = 0);
