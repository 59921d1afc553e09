#include "platform/ui/menu_keys.h"
#include "tests/support/test_support.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

TEST(MenuKeys, EachTextGetsAKeyNotTakenBeforeAndKeepsItsOwnAmpersands) {
    const struct {
        const char* text;
        const char* takenBefore;
        const char* shown;
        const char* takenAfter;
    } cases[] = {
        {"Database", "", "&Database", "d"},
        {"About Vantero", "d", "&About Vantero", "da"},
        {"Data", "d", "D&ata", "da"},                     // no other word: the next free letter
        {"Add the update", "a", "Add &the update", "at"}, // a word's first letter first
        {"add", "A", "a&dd", "Ad"},                       // taken letters in any case
        {"E&xit", "", "E&xit", "x"},                      // the language text's own key
        {"&Über", "", "&Über", "ü"},
        {"Tom & Jerry", "", "&Tom && Jerry", "t"}, // an "&" that marks nothing shows
        {"A && B", "", "&A && B", "a"},
        {"Save &", "", "&Save &&", "s"},
        {"&&&File", "", "&&&File", "f"},
        {"ab", "ab", "ab", "ab"}, // every letter taken: no key
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        QString taken = QString::fromUtf8(c.takenBefore);
        EXPECT_EQ(WithAccessKey(QString::fromUtf8(c.text), taken), QString::fromUtf8(c.shown))
            << c.text;
        EXPECT_EQ(taken, QString::fromUtf8(c.takenAfter)) << c.text;
    }
}

TEST(MenuKeys, TitlesAndTheItemsOfEachMenuHaveDistinctKeys) {
    TestApplication();
    QMenuBar bar;
    QMenu* data = bar.addMenu("Database");
    data->addAction("Get the update");
    data->addSeparator();
    data->addAction("Get it again");
    data->addAction("&Add updates");
    bar.addAction("Data view");
    SetAccessKeys(&bar);
    EXPECT_EQ(data->title(), "&Database");
    EXPECT_EQ(bar.actions()[1]->text(), "Data &view");
    const QList<QAction*> items = data->actions();
    EXPECT_EQ(items[0]->text(), "&Get the update");
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), "Get &it again");
    EXPECT_EQ(items[3]->text(), "&Add updates");
    // Set again (texts in another language, or the same ones), the keys stay.
    SetAccessKeys(&bar);
    EXPECT_EQ(items[2]->text(), "Get &it again");
}

} // namespace
