#pragma once
// The notification subscription: tells the notification service which event
// of a coming match to watch and over which channel (Telegram, Viber, e-mail,
// SMS), changes the user's contacts there and cancels a subscription.

#include "platform/net/http_client.h"

#include <QDialog>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The match the window subscribes to, as today's matches hold it.
struct TNotifyMatch {
    QString Player1Id, Player2Id, TourId, Round; // texts of the row's columns
    QString Player1Name, Player2Name;
    QString TourText; // the tournament list's selected text
};

class TNotifyForm : public QDialog {
    Q_OBJECT
public:
    TNotifyForm(QWidget* owner, const TNotifyMatch& match);
    ~TNotifyForm() override;

    QFrame *Panel5, *Panel6;
    QLabel *Label5, *Label6, *Label7;
    std::array<QFrame*, 12> EventPanels{};
    QFrame *Panel1, *Panel2, *Panel3, *Panel4; // channels, tags 1 to 4
    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5;
    QPlainTextEdit* Memo1;
    QLabel *StatusPanel0, *StatusPanel1; // StatusBar1's two panels
    QTimer* Timer1;
    HttpClient IdHTTP1;

    int EventKind = 2;
    int Channel = 1;
    int ContactTarget = 0;
    QString MatchKey;

    void Timer1Timer();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Panel1Click(QFrame* panel);
    void EventPanelClick(QFrame* panel);
    void EditEnter(QLineEdit* edit);

    QString Status(int panel) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // How a request ended: the window may have gone with its owner while the
    // request waited, and is then not touched any more.
    enum class Answer { Received, Failed, WindowGone };
    // GET of the address; the answer's lines in Memo1.
    Answer Request(const QString& url);
    // Lets waiting events run; false when the window went meanwhile.
    bool LetEventsRun();
    QString Base() const;
};

extern TNotifyForm* NotifyForm;

// Opens the window modally over the opener for the match; returns when it closed.
void OpenNotifyForm(QWidget* opener, const TNotifyMatch& match);
