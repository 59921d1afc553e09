#pragma once
// The player categories window: the members of each of the user's 30
// categories, a search list of singles players with an on-screen keyboard, and
// adding a player to a category or removing a member, written to the master
// copy and the tennis database's working copy at once.

#include "platform/db/ado.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QToolButton;

class TCategoriesForm : public QDialog {
    Q_OBJECT
public:
    // playerName "0" means no name; categoryIndex 0 is category 1.
    TCategoriesForm(QWidget* owner, const QString& playerName, int categoryIndex);
    ~TCategoriesForm() override;

    QListWidget* PlListBox = nullptr;
    QLineEdit* PlayerEdit = nullptr;
    QList<QToolButton*> ScreenKeys; // a to z, a blank, "/"
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QListWidget* CatListBox = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* Label = nullptr; // the selected player's categories, one a line
    QLabel *Label1 = nullptr, *Label2 = nullptr;

    TADOConnection ADOConnection1; // the tennis database
    TADOConnection CatConnection;  // the master copy, "MyCategories.mdb"

    void FormShow();
    void ComboBox1Change();
    void PlayerEditChange();
    void RefreshPl();
    void RefreshCat();
    void PlListBoxClick();
    void Button1Click();
    void Button2Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void ScreenKeyClick(int tag);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Runs a handler's database work; a failure is shown and the lists stay usable.
    template <typename Work> void Guarded(Work work);
    QString m_tour;
};

extern TCategoriesForm* CategoriesForm;
