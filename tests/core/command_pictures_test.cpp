#include "core/command_pictures.h"

#include "tests/support/test_support.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <map>

// The table gives each command a picture of its own, found in the theme or
// drawn by the program, and the icon carries the picture's name.
TEST(CommandPictures, EveryCommandHasItsOwnPicture) {
    TestApplication();
    std::map<QString, ProgramCommand> seen;
    for (const ProgramCommand command : AllProgramCommands()) {
        const QString name = CommandPictureName(command);
        SCOPED_TRACE(name.toStdString());
        const QIcon icon = CommandPicture(command);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.name(), name);
        EXPECT_FALSE(icon.pixmap(24, 24).toImage().isNull());
        const auto [it, added] = seen.emplace(name, command);
        EXPECT_TRUE(added) << "also the picture of command " << int(it->second);
    }
}

// The pictures a newcomer met with two meanings, or none that showed what the
// command does, now differ: About, the facts and the head-to-head details; the
// workbook export and saving; live scores and searching the web have pictures
// of their own.
TEST(CommandPictures, PicturesThatMeantTwoThingsNowDiffer) {
    using C = ProgramCommand;
    EXPECT_NE(CommandPictureName(C::About), CommandPictureName(C::Facts));
    EXPECT_NE(CommandPictureName(C::About), CommandPictureName(C::HeadToHeadDetails));
    EXPECT_NE(CommandPictureName(C::ExportWorkbook), CommandPictureName(C::Save));
    EXPECT_EQ(CommandPictureName(C::Save), QStringLiteral("media-floppy"));
    EXPECT_EQ(CommandPictureName(C::ExportWorkbook), QStringLiteral("x-office-spreadsheet"));
    EXPECT_EQ(CommandPictureName(C::LiveScores), QStringLiteral("live"));
    EXPECT_EQ(CommandPictureName(C::SearchWeb), QStringLiteral("web-search"));
    EXPECT_NE(CommandPictureName(C::SearchWeb), CommandPictureName(C::BookmakerSite));
}
