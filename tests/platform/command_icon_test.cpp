#include "platform/ui/command_icon.h"
#include "tests/support/test_support.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// Whether a picture has anything drawn on it.
bool drawn(const QIcon& icon) {
    const QImage image = icon.pixmap(24).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

} // namespace

// The commands' pictures come from the theme's symbolic pictures, found by name
// in any of its folders; a badge is drawn with or without a picture under it.
TEST(CommandIcon, ThemePicturesAreFoundByNameInAnyFolder) {
    TestApplication();
    const struct {
        const char* name;
        const char* badge;
        bool shown;
    } cases[] = {
        {"go-previous", "", true},          // actions
        {"avatar-default", "1", true},      // status, with a badge
        {"x-office-spreadsheet", "", true}, // mimetypes
        {"web-browser", "", true},          // legacy
        {"no-such-picture", "", false},
        {"no-such-picture", "Q", true}, // the badge alone
        {"chart", "", true},            // drawn by the program
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QIcon icon = CommandIcon(QString::fromLatin1(c.name), QString::fromLatin1(c.badge));
        EXPECT_EQ(!icon.isNull() && drawn(icon), c.shown);
    }
}
