#include "platform/ui/program_style.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <memory>

// The program's style reads the toolbar extension's arrows itself: they must be
// the very pictures, at the very sizes, the base style would give, in both
// writing directions.
TEST(ProgramStyle, ExtensionArrowsAreTheBaseStylesOwnPictures) {
    TestApplication();
    const std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
    TProgramStyle ours;
    for (const auto picture :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton})
        for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            QStyleOption option;
            option.direction = direction;
            const QIcon expected = base->standardIcon(picture, &option);
            const QIcon icon = ours.standardIcon(picture, &option);
            SCOPED_TRACE(testing::Message()
                         << "picture " << picture << ", direction " << direction);
            ASSERT_FALSE(expected.isNull());
            EXPECT_EQ(icon.availableSizes(), expected.availableSizes());
            for (const QSize& size : expected.availableSizes())
                EXPECT_EQ(icon.pixmap(size).toImage(), expected.pixmap(size).toImage());
        }
    // Every other picture is the base style's.
    EXPECT_EQ(ours.standardIcon(QStyle::SP_ArrowBack).pixmap(16).toImage(),
              base->standardIcon(QStyle::SP_ArrowBack).pixmap(16).toImage());
}
