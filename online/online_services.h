#pragma once
// What the online windows and the correction tool take from the main window:
// language-table texts, the settings, the current tour, the tennis database,
// the program folder, the proxy of requests and the addresses of the maker's
// and the notification service. The main window fills these at start-up;
// tests fill their own.

#include "core/maker_addresses.h"
#include "core/program_context.h"

#include <QString>

#include <functional>

class HttpClient;
class QWidget;

// The maker's addresses that are not settings. Addresses under the reserved
// ".example" domain stand until the real service names are settled.
inline constexpr const char* MakerProductPage = "https://www.vantero.example/";
inline constexpr const char* NotifyServiceBase = "https://notify.vantero.example/";
inline constexpr const char* LiveScoreServiceBase = "https://update.vantero.example/";

struct OnlineServices : ProgramContext {
    std::function<QString()> LanguageCode;       // "r" for Russian, else "e"
    std::function<void(HttpClient&)> ApplyProxy; // the proxy settings of a request
    // Shows the "Live" window (which brings an open one to the front); the
    // program sets it, since the window's web views are in a library of their
    // own that the program loads when the window first opens.
    std::function<void(QWidget* opener)> ShowLiveWindow;

    QString ContactMail = QString::fromLatin1(MakerContactMail);
    QString ProductPage = QString::fromLatin1(MakerProductPage);
    QString NotifyBase = QString::fromLatin1(NotifyServiceBase);       // ends with "/"
    QString LiveScoreBase = QString::fromLatin1(LiveScoreServiceBase); // ends with "/"
    int RequestTimeoutMs = 30000;                                      // total time of one request
    int ConnectTimeoutMs = 10000;

    QString Connection() const;
    QString Folder() const;
    // The request's proxy and the time-outs above.
    void Prepare(HttpClient& client) const;
    void Open(const QString& url) const;
};

// The one set of services the online windows use.
OnlineServices& onlineServices();
