/*
 * Lays out a hint at many widths and checks that each wrapped line ends at a space, so a path,
 * option or command name stays in one piece. The text first goes through WithWordsKeptWhole, then
 * wrappedLines cuts it where Qt's word wrapping would.
 */
#include "platform/ui/line_breaks.h"
#include "tests/support/test_support.h"

#include <QFont>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// The lines a word-wrapping label makes of the text at the width.
QStringList wrappedLines(const QString& text, int width) {
    QTextLayout layout(text, QFont(QStringLiteral("DejaVu Sans"), 10));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the line's start and length are read, because it decides
        // how much text the line takes.
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

} // namespace

TEST(LineBreaks, ACommandNameOptionOrPathNeverBreaksAcrossLines) {
    TestApplication();
    const QString hint = QStringLiteral(
        "There are no tennis results in /home/ann/.local/share/Vantero/Vantero.mdb yet. Build "
        "the demo database as the README says: build/tools/vantero-demo --database "
        "\"/home/ann/.local/share/Vantero/Vantero.mdb\"");
    const QString kept = WithWordsKeptWhole(hint);
    EXPECT_EQ(QString(kept).remove(QChar(0x2060)), hint) << "only invisible joiners are added";
    int wrapped = 0;
    for (int width = 120; width <= 900; width += 7) {
        const QStringList lines = wrappedLines(kept, width);
        wrapped += lines.size() > 1;
        // The last line is left out, as it ends with the text and not at a space.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            EXPECT_TRUE(lines[i].endsWith(u' '))
                << width << " px: \"" << lines[i].toStdString() << "\" breaks inside a word";
    }
    // Without at least one wrapped layout the loop above would have checked nothing.
    EXPECT_GT(wrapped, 0);
    // A hyphen between words and one at the end of the text keep their breaks.
    EXPECT_EQ(WithWordsKeptWhole(QStringLiteral("a - b -")), QStringLiteral("a - b -"));
}
