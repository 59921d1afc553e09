#include "tests/support/test_support.h"
#include "tools/sample_renders.h"

#include <QImage>

#include <gtest/gtest.h>

// Writes the sample charts, map and pictures into the build's screens folder for a look.
TEST(SampleRenders, WritesAChartOfEachKindTheMarkedMapAndTheProgramsPictures) {
    TestApplication();
    const QStringList files = WriteSampleRenders(QStringLiteral(VANTERO_SCREENS_DIR));
    ASSERT_EQ(files.size(), 5);
    for (const QString& file : files) {
        const QImage image(file);
        EXPECT_FALSE(image.isNull()) << file.toStdString();
    }
    EXPECT_EQ(QImage(files[3]).size(), QSize(1788, 909));
}
