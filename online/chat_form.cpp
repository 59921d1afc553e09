/*
 * Keeps two web pages open side by side in a tool window and loads both again on a timer. The
 * constructor builds the two views on one shared profile, restores the window's place and makes
 * the first load. From then on the timer drives Navigate, which reads the addresses from the
 * settings at each call. ShowChatForm reuses the window that the global ChatForm points to; since
 * the window deletes itself on close, both closing and destruction reset that pointer.
 */
#include "online/chat_form.h"

#include "core/help_topic.h"
#include "core/settings_values.h"
#include "online/online_services.h"
#include "platform/ui/window_place.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

TChatForm* ChatForm = nullptr;

TChatForm::TChatForm(QWidget* owner) : QWidget(owner, Qt::Window | Qt::Tool) {
    setObjectName(QStringLiteral("ChatForm"));
    SetHelpTopic(this, 14);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Vantero Live"));

    // Pages are fetched anew at every load: the views keep no cache of their own.
    m_profile = new QWebEngineProfile(this);
    m_profile->setHttpCacheType(QWebEngineProfile::NoCache);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    LWebBrowser = new QWebEngineView(this);
    LWebBrowser->setObjectName(QStringLiteral("LWebBrowser"));
    // Each page is a child of its view, so deleting the view takes the page with it. The
    // destructor relies on this to free the pages ahead of the profile.
    LWebBrowser->setPage(new QWebEnginePage(m_profile, LWebBrowser));
    RWebBrowser = new QWebEngineView(this);
    RWebBrowser->setObjectName(QStringLiteral("RWebBrowser"));
    RWebBrowser->setPage(new QWebEnginePage(m_profile, RWebBrowser));
    layout->addWidget(LWebBrowser, 1);
    layout->addWidget(RWebBrowser, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(60000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();

    // The pages take every key they are given: the window's own keys are
    // shortcuts, so that they work whichever page has the focus.
    for (const int key : {int(Qt::Key_Escape), int(Qt::Key_F1)}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] { FormKeyDown(key); });
    }

    setMinimumSize(MinimumSize());
    const TWindowPlace place =
        ReadWindowPlace(QStringLiteral("Live"), onlineServices().SavePlaces(), true);
    move(0, 0);
    // Qt holds the size to the minimum set above: if Large() is 1, the minimum is 864 by 575 and
    // the default of 784 by 535 grows to that.
    resize(place.Size.value_or(QSize(784, 535)));
    RestoreWindowPlace(this, place.Position, place.Size);
    FormCreate();
}

TChatForm::~TChatForm() {
    // The pages go before the profile they use.
    delete LWebBrowser;
    delete RWebBrowser;
    // A window destroyed along with its owner gets no close event, so FormClose may not have run
    // and the pointer is reset here as well.
    if (ChatForm == this)
        ChatForm = nullptr;
}

QSize TChatForm::MinimumSize() const {
    const int large = onlineServices().Large();
    return {784 + 80 * large, 535 + 40 * large};
}

void TChatForm::FormCreate() {
    Navigate();
}

void TChatForm::Timer1Timer() {
    Navigate();
}

// Without settings nothing is loaded and the views keep what they show. An empty address has no
// scheme, so it leaves its view alone too.
void TChatForm::Navigate() {
    const OnlineServices& s = onlineServices();
    const TSettingsValues* settings = s.Settings ? s.Settings() : nullptr;
    if (!settings)
        return;
    // Only web pages load here; an address of another scheme from the settings
    // (a local file, say) is not followed.
    const auto load = [](QWebEngineView* view, const QString& address) {
        const QUrl url(address);
        if (url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https"))
            view->load(url);
    };
    load(RWebBrowser, settings->EngChatHTMLURL);
    load(LWebBrowser, settings->EngChatURL);
}

void TChatForm::FormKeyDown(int key) {
    if (key == Qt::Key_Escape)
        close();
    else if (key == Qt::Key_F1 && onlineServices().ShowHelp)
        onlineServices().ShowHelp(HelpTopic(this));
}

void TChatForm::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

void TChatForm::FormClose() {
    SaveWindowPos(QStringLiteral("Live"), x(), y(), width(), height());
    // Deletion after a close is deferred. Resetting the pointer now makes a request in between
    // build a new window instead of raising the closing one.
    ChatForm = nullptr;
}

void ShowChatForm(QWidget* opener) {
    if (ChatForm) {
        ChatForm->show();
        ChatForm->raise();
        ChatForm->activateWindow();
        return;
    }
    ChatForm = new TChatForm(opener);
    ChatForm->show();
    ChatForm->activateWindow();
}
