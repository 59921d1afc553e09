// The help pages: one for every topic a window opens on F1, put into the
// program folder when missing, a person's own page kept.

#include "app/help_pages.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(HelpPages, EveryTopicAWindowOpensIsInstalledAndAnOwnPageIsKept) {
    TestApplication();
    QTemporaryDir program;
    const QString folder = program.filePath(QStringLiteral("html"));
    QDir().mkpath(folder);
    QFile own(folder + QStringLiteral("/work7e.html"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();

    // The topics of the main window, the pickers, today's matches, details,
    // head-to-head, update, settings, notes, filter, links, "Live", rankings
    // the prediction's coefficient editor, result entry and the exporter.
    const int topics[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 17, 18, 19};
    EXPECT_EQ(InstallHelpPages(program.path()), int(std::size(topics)) - 1);
    for (int topic : topics) {
        const QString page = folder + QStringLiteral("/work%1e.html").arg(topic);
        const QByteArray text = readAll(page);
        ASSERT_FALSE(text.isEmpty()) << topic;
        if (topic == 7) {
            EXPECT_EQ(text, "mine");
            continue;
        }
        // A page of its own: the window's title, its commands and its keys.
        const QString html = QString::fromUtf8(text);
        EXPECT_TRUE(html.contains(QStringLiteral("<h2>Commands</h2>"))) << topic;
        EXPECT_TRUE(html.contains(QStringLiteral("<h2>Keys</h2>"))) << topic;
        EXPECT_TRUE(QFileInfo(page).isWritable()) << topic;
    }
    EXPECT_EQ(HelpPageNames().size(), qsizetype(std::size(topics)));
    // A second start copies nothing.
    EXPECT_EQ(InstallHelpPages(program.path()), 0);
}

// The main window's page names for each key of the view toolbar the one
// command the key runs and the list whose toolbar holds it: Ctrl+D the player
// details (a player's list), Ctrl+M the head-to-head details (a head-to-head list).
TEST(HelpPages, TheMainPageSaysWhichListEachDetailsKeyWorksIn) {
    TestApplication();
    QTemporaryDir program;
    InstallHelpPages(program.path());
    const QString html =
        QString::fromUtf8(readAll(program.filePath(QStringLiteral("html/work1e.html"))));
    EXPECT_TRUE(html.contains(QStringLiteral("details (Ctrl+D, in a player's list)")));
    EXPECT_TRUE(html.contains(QStringLiteral("details (Ctrl+M, in a head-to-head list)")));
}

} // namespace
