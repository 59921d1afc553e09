#include "platform/ui/standard_icon.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QImage picture(const QIcon& icon) {
    return icon.pixmap(24, 24).toImage();
}

// The kept pictures are the style's own, and the back arrow still turns round
// when the text runs from right to left after it was first kept the other way.
TEST(StandardIcon, GivesTheStylesPictureForTheTextDirection) {
    TestApplication();
    QWidget widget;
    QStyle* style = widget.style();
    const QImage left = picture(style->standardIcon(QStyle::SP_ArrowLeft));
    const QImage right = picture(style->standardIcon(QStyle::SP_ArrowRight));
    ASSERT_NE(left, right);

    EXPECT_EQ(picture(StandardIcon(&widget, QStyle::SP_ArrowBack)), left);
    EXPECT_EQ(picture(StandardIcon(&widget, QStyle::SP_ArrowBack)), left);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const QImage turned = picture(StandardIcon(&widget, QStyle::SP_ArrowBack));
    QApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(turned, right);
    EXPECT_EQ(picture(StandardIcon(&widget, QStyle::SP_DialogSaveButton)),
              picture(style->standardIcon(QStyle::SP_DialogSaveButton)));
}

} // namespace
