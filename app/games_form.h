#pragma once
// The filter panel of the main match list: a small tool window that stays on
// top; made when first opened, it lives until the main window goes.
// LoadFromMain shows MainForm's live filter; Apply writes the controls back and
// reloads the player view; a stored player preset can be loaded into the
// controls (not applied). A flag picture with a
// pop-up menu and previous/next buttons stands for each code list (the two
// opponent conditions and the tournament's place).

#include "platform/db/ado.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;
struct TPlayerPreset;
enum class TUDBtnType;

// The code after (next) or before `code` in `codes`, wrapping at both ends.
// A code that is not in the table steps from past its end: previous gives the
// last entry and next the first.
QString StepCode(const QStringList& codes, const QString& code, bool next);

class TGamesForm : public QWidget {
    Q_OBJECT
public:
    explicit TGamesForm(QWidget* owner = nullptr);

    // Set by whoever starts loading a player's view; Apply does nothing until
    // the next LoadFromMain clears it.
    bool Loading = false;
    QString PlaceCode;     // shown by Flag1Image
    QString Opponent1Code; // shown by Flag2Image
    QString Opponent2Code; // shown by Flag3Image

    // ---- Controls -------------------------------------------------------------
    QFrame* Panel1 = nullptr; // every filter control; shown in the player view only
    QCheckBox *HardCourt = nullptr, *ClayCourt = nullptr, *CarpetCourt = nullptr,
              *IhardCourt = nullptr, *GrassCourt = nullptr, *AcrylicCourt = nullptr;
    QList<QCheckBox*> YearBoxes; // CheckBox1996 ("<2015"), CheckBox1997 (2015) ...
    QLineEdit *MaskEdit1 = nullptr, *MaskEdit2 = nullptr;
    QLabel *BeginLabel = nullptr, *EndLabel = nullptr;
    QCheckBox* YearsCheckBox = nullptr;
    QCheckBox *CheckBoxGS = nullptr, *CheckBoxMS = nullptr, *CheckBoxWS = nullptr,
              *CheckBoxCS = nullptr, *CheckBoxCup = nullptr, *CheckBoxQ = nullptr,
              *CheckBoxFS = nullptr, *CheckBoxNon = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton4 = nullptr,
                 *RadioButton3 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QLabel *Flag1Image = nullptr, *Flag2Image = nullptr, *Flag3Image = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
                *SpeedButton4 = nullptr, *SpeedButton5 = nullptr, *SpeedButton6 = nullptr;
    QCheckBox *NoCheckBox1 = nullptr, *NoCheckBox2 = nullptr;
    QRadioButton *ANDRadioButton = nullptr, *ORRadioButton = nullptr;
    QRadioButton *SRadio = nullptr, *DRadio = nullptr, *SDRadio = nullptr, *MRadio = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr;
    QLineEdit *BolEdit = nullptr, *MenEdit = nullptr;
    QWidget *UpDown1 = nullptr, *UpDown2 = nullptr;
    QComboBox* ComboBox1 = nullptr; // round
    QComboBox* ComboBox2 = nullptr; // first set
    QComboBox* PresetComboBox = nullptr;
    QPushButton* Button1 = nullptr; // Apply
    QMenu *PopupMenu1 = nullptr, *PopupMenu2 = nullptr, *PopupMenu6 = nullptr;
    QMenu *PopupMenu3 = nullptr, *PopupMenu4 = nullptr, *PopupMenu5 = nullptr;
    QAction *Inv1 = nullptr, *Inv2 = nullptr, *Inv3 = nullptr;

    // ---- Data -----------------------------------------------------------------
    TADOConnection ADOConnection1; // the tennis database: the pair lookup
    TADODataSet ADODataSet1;
    TADOConnection ADOConnection2; // "MyData.mdb": the presets
    TADODataSet ADODataSet2;

    // ---- Handlers -------------------------------------------------------------
    void LoadFromMain();
    void FormShow(QObject* Sender = nullptr);
    void FormKeyDown(int& Key);
    void FormClose(QObject* Sender = nullptr);
    void Button1Click(QObject* Sender = nullptr); // Apply
    void PresetComboBoxChange(QObject* Sender = nullptr);
    void SpeedButton1Click(QObject* Sender = nullptr); // opponent 1, previous
    void SpeedButton2Click(QObject* Sender = nullptr); // opponent 1, next
    void SpeedButton3Click(QObject* Sender = nullptr); // place, previous
    void SpeedButton4Click(QObject* Sender = nullptr); // place, next
    void SpeedButton5Click(QObject* Sender = nullptr); // opponent 2, previous
    void SpeedButton6Click(QObject* Sender = nullptr); // opponent 2, next
    void PopupMenu1ItemClick(QAction* Sender);
    void PopupMenu2ItemClick(QAction* Sender);
    void PopupMenu6ItemClick(QAction* Sender);
    void Inv1Click(QObject* Sender = nullptr);
    void Inv2Click(QObject* Sender = nullptr);
    void Inv3Click(QObject* Sender = nullptr);
    void UpDown1Click(TUDBtnType Button);
    void UpDown2Click(TUDBtnType Button);

    // True while the date range (not the year boxes) is shown.
    bool DatesMode() const { return m_datesMode; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildWindow();
    void PlaceWindow();
    void SetDatesMode(bool on);
    void ShowCode(QLabel* image, const QString& code);
    void ShowPreset(const TPlayerPreset& preset);
    bool m_datesMode = false;
};

extern TGamesForm* GamesForm;

// The filter panel, made the first time the person opens it.
TGamesForm* EnsureGamesForm();
