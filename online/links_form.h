#pragma once
// The links window: the maker's links and the user's own by category, opened
// in the browser, copied or mailed; the user's links are added, edited and
// deleted here.

#include "online/links_catalogue.h"
#include "platform/db/ado.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TLinksForm : public QDialog {
    Q_OBJECT
public:
    explicit TLinksForm(QWidget* owner = nullptr);

    QListWidget* ListView1; // categories: the maker's, the user's, or one folder of both
    QListWidget* ListView2; // links of the chosen category
    QLabel* Label1;
    QLineEdit* Edit1; // the chosen link's address
    QPushButton *GoSpeedButton, *AddSpeedButton, *EditSpeedButton, *DeleteSpeedButton,
        *MailSpeedButton, *CloseSpeedButton, *SaveSpeedButton, *CancelSpeedButton;
    QFrame* EditPanel; // the edit area with Bevel1's line at its top
    QLabel *Label2, *Label3, *Label4;
    QComboBox* ComboBox1; // category
    QLineEdit* Edit3;     // name
    QLineEdit* Edit2;     // address

    TADOConnection ADOConnection1; // the tennis database
    TADOConnection ADOConnection2; // "mylinks.mdb"
    QList<TLink> LinkList;         // the links listed in ListView2, in order
    bool Editing = false;
    bool UserLinksReadable = true; // false: read-only data without the person's links file

    void FillCategories(const QString& Wanted);
    void ListView1Change();
    void ListView2Click();
    void ListView2DblClick();
    void GoSpeedButtonClick();
    void AddSpeedButtonClick();
    void EditSpeedButtonClick();
    void SaveSpeedButtonClick();
    void CancelSpeedButtonClick();
    void DeleteSpeedButtonClick();
    void MailSpeedButtonClick();
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    void FormPaint();
    void FormClose();

    // The chosen link is one of the user's own (only those are edited and deleted).
    bool UserLinkChosen() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Language() const;
    void SetEditing(bool editing);
    void EnableLinkButtons();
    void ShowError(const QString& text);
    bool m_closed = false;
};

extern TLinksForm* LinksForm;
