// The desktop's opener decides whether a file or address opened: one that no
// program opens is told as such, one that opens (at once or in a program
// that keeps running) as opened.

#include "platform/desktop/desktop_services.h"
#include "tests/support/test_support.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Puts a stand-in for the desktop's opener first on the search path: a script
// that writes its argument beside itself and then runs `body`.
void writeOpener(const QTemporaryDir& folder, const QByteArray& body) {
    QFile script(folder.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/asked\"\n" + body + "\n");
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
}

TEST(DesktopOpener, TheOpenersVerdictDecidesWhetherAFileOpened) {
    TestApplication();
    QTemporaryDir bin;
    QTemporaryDir pages;
    const QString page = pages.filePath(QStringLiteral("work1e.html"));
    QFile(page).open(QIODevice::WriteOnly);
    const QByteArray path = qgetenv("PATH");
    const QByteArray noOpen = qgetenv("VANTERO_NO_OPEN");
    const auto restore = qScopeGuard([&] {
        qputenv("PATH", path);
        qputenv("VANTERO_NO_OPEN", noOpen);
    });
    qputenv("PATH", bin.path().toUtf8() + ':' + path);
    qunsetenv("VANTERO_NO_OPEN");
    SetDesktopOpener(nullptr);

    const struct {
        const char* What;
        QByteArray Body;
        bool Opened;
    } cases[] = {
        {"no program for the file", "exit 3", false},
        {"the program found and started", "exit 0", true},
        {"the program running in the foreground", "sleep 3", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        writeOpener(bin, c.Body);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(OpenLocalFile(page), c.Opened);
        EXPECT_LT(clock.elapsed(), 5000);
        QFile asked(bin.filePath(QStringLiteral("asked")));
        ASSERT_TRUE(asked.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(asked.readAll()), page);
    }
    // A web address reaches the opener whole; a refusal is told.
    writeOpener(bin, "exit 4");
    EXPECT_FALSE(OpenWebAddress(QStringLiteral("https://example.org/a?b=c")));
    QFile asked(bin.filePath(QStringLiteral("asked")));
    ASSERT_TRUE(asked.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(asked.readAll()), QStringLiteral("https://example.org/a?b=c"));
}

} // namespace
