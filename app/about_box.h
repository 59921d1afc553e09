#pragma once
// The About box: product name, program and database versions, the maker's web
// and mail links, a disclaimer and the link to the feedback form.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner = nullptr);

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* MakerLine = nullptr;
    QLabel* Version = nullptr;
    QLabel* Label5 = nullptr; // database version
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr; // web link
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr; // mail link
    QLabel* Label8 = nullptr; // feedback link
    QPushButton* OKButton = nullptr;

    void FormCreate(QObject* Sender = nullptr);
    void OKButtonClick(QObject* Sender = nullptr);
    void Label2Click(QObject* Sender = nullptr);
    void Label4Click(QObject* Sender = nullptr);
    void Label8Click(QObject* Sender = nullptr);
    void FormClose(QObject* Sender = nullptr);

    // The maker's fixed Russian-language page and contact address.
    static QString RussianPage();
    static QString RussianContactMail();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_closed = false;
};

extern TAboutBox* AboutBox;
