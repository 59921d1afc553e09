/*
 * Gives window tests a controlled environment that SetUp installs and TearDown takes out again.
 * The installed lambdas read the fixture's members when they are called, so a test can still
 * change the language code, tour, settings or message box answer after SetUp. Results that arrive
 * through the event loop are awaited with WaitFor.
 */
#pragma once
// The online windows under test: a temporary program folder and settings
// file, services that name language entries "T<n>", and recorders for message
// boxes, opened addresses and mail.

#include "core/settings_values.h"
#include "online/online_services.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/mail.h"
#include "platform/settings/registry.h"
#include "platform/settings/secret_store.h"
#include "platform/ui/message_box.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

// GoogleTest finds this by argument-dependent lookup and prints failed comparisons as text instead
// of a sequence of characters.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

struct ShownMessage {
    QString text;
    QString caption;
};

class OnlineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        TRegistry::SetStorePath(m_config.filePath(QStringLiteral("Vantero.conf")));
        SetSecrets(nullptr);
        settings = DefaultSettingsValues();
        settings.Save_WP = false;
        OnlineServices& s = onlineServices();
        // Starting from a default value keeps entries of an earlier test out; a derived fixture
        // sets its own after this.
        s = OnlineServices();
        s.LangText = [](int n) { return QStringLiteral("T%1").arg(n); };
        s.LanguageCode = [this] { return languageCode; };
        s.Settings = [this]() -> const TSettingsValues* { return &settings; };
        s.TourSuffix = [this] { return tour; };
        s.ProgramDir = [this] { return folder.Path() + u'/'; };
        s.RequestTimeoutMs = 2000;
        s.ConnectTimeoutMs = 1000;
        SetMessageBoxHandler([this](QWidget*, const QString& text, const QString& caption,
                                    QMessageBox::Icon, QMessageBox::StandardButtons) {
            messages.append({text, caption});
            return answer;
        });
        SetDesktopOpener([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
        SetMailSender([this](const MailMessage& m) {
            mails.append(m);
            return true;
        });
    }

    void TearDown() override {
        // The handlers and service lambdas capture this, so they have to go before the fixture is
        // destroyed.
        SetMailSender(nullptr);
        SetDesktopOpener(nullptr);
        SetMessageBoxHandler(nullptr);
        onlineServices() = OnlineServices();
        TRegistry::SetStorePath(QString());
    }

    // Turns the event loop until the condition holds or the limit passes.
    static bool WaitFor(const std::function<bool()>& done, int limitMs = 10000) {
        QElapsedTimer timer;
        timer.start();
        // The limit is checked only between turns, so a handler that runs its own loop can
        // overstep it. The condition is called repeatedly and once more at the end, which lets a
        // result from the last turn count.
        while (!done() && timer.elapsed() < limitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    TempProgramFolder folder;
    TSettingsValues settings;
    QString tour = QStringLiteral("atp");
    QString languageCode = QStringLiteral("e");
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    QList<ShownMessage> messages;
    QList<QUrl> opened;
    QList<MailMessage> mails;

private:
    QTemporaryDir m_config;
};
