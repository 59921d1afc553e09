#pragma once
// The "Live" window: two pages of the maker's live service side by side,
// reloaded every minute. It is the one window that is not modal and made on
// demand: a second request brings the open one to the front.

#include <QWidget>

class QTimer;
class QWebEngineProfile;
class QWebEngineView;

class TChatForm : public QWidget {
    Q_OBJECT
public:
    explicit TChatForm(QWidget* owner = nullptr);
    ~TChatForm() override;

    QWebEngineView* LWebBrowser;
    QWebEngineView* RWebBrowser;
    QTimer* Timer1;

    void FormCreate();
    void Timer1Timer();
    void FormKeyDown(int key);
    void FormClose();

    // The smallest size of the window (it grows with large fonts).
    QSize MinimumSize() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWebEngineProfile* m_profile;
    void Navigate();
};

extern TChatForm* ChatForm;

// Brings an open "Live" window to the front, or makes and shows one owned by the opener.
void ShowChatForm(QWidget* opener);
