#pragma once
// A program folder, a settings file and recorders for message boxes and
// opened addresses, so start-up and shell tests run without touching the user's
// files or launching anything.

#include "app/main_form.h"
#include "core/settings_values.h"
#include "app/startup.h"
#include "platform/desktop/desktop_services.h"
#include "platform/settings/registry.h"
#include "platform/settings/secret_store.h"
#include "platform/ui/message_box.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

struct ShownMessage {
    QString text;
    QString caption;
    QMessageBox::Icon icon;
};

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        m_previousHome = qgetenv("VANTERO_HOME");
        qputenv("VANTERO_HOME", m_program.Path().toUtf8());
        TRegistry::SetStorePath(m_config.filePath(QStringLiteral("Vantero.conf")));
        SetSecrets(nullptr);
        SetMessageBoxHandler([this](QWidget*, const QString& text, const QString& caption,
                                    QMessageBox::Icon icon, QMessageBox::StandardButtons) {
            messages.append({text, caption, icon});
            return QMessageBox::Ok;
        });
        SetDesktopOpener([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
        // The desktop a person runs the program on has a tray; a test that
        // needs none says so.
        SetSystemTrayProbe([] { return true; });
    }

    void TearDown() override {
        SetSystemTrayProbe(nullptr);
        SetDesktopOpener(nullptr);
        SetMessageBoxHandler(nullptr);
        TRegistry::SetStorePath(QString());
        if (m_previousHome.isNull())
            qunsetenv("VANTERO_HOME");
        else
            qputenv("VANTERO_HOME", m_previousHome);
    }

    QString ProgramPath(const QString& name = {}) const { return m_program.Path() + u'/' + name; }

    // Writes the first-start defaults with some values changed.
    void WriteSettings(const std::function<void(TSettingsValues&)>& change) {
        TSettingsValues values = DefaultSettingsValues();
        change(values);
        TRegistry reg;
        reg.OpenKey(SettingsKeyPath(), true);
        WriteSettingsValues(reg, values);
    }

    // Starts the program's long-lived windows on the settings `change` makes,
    // with the update timer stopped.
    void StartProgram(const std::function<void(TSettingsValues&)>& change = {}) {
        WriteSettings(change ? change : [](TSettingsValues&) {});
        CreateLongLivedWindows({QStringLiteral("-update")}, 10);
        MainForm->Timer10->stop();
    }

    QList<ShownMessage> messages;
    QList<QUrl> opened;

private:
    TempProgramFolder m_program;
    QTemporaryDir m_config;
    QByteArray m_previousHome;
};

// The program started on default settings for each test, its windows ended after.
class StartedShellFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        StartProgram();
    }
    void TearDown() override {
        DestroyLongLivedWindows();
        ShellFixture::TearDown();
    }
};
