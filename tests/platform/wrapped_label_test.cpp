// A label with wrapped words answers every height a layout asks as Qt's own
// label does, and follows every change of what it shows.

#include "platform/ui/wrapped_label.h"
#include "tests/support/test_support.h"

#include <QFont>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Qt's own label with the same text and settings, given its text after
// another as the label under test was (Qt measures a label that never had a
// text differently).
int qtHeight(const TWrappedLabel& label, int width) {
    QLabel plain(QStringLiteral("x"));
    plain.setText(label.text());
    plain.setWordWrap(label.wordWrap());
    plain.setTextFormat(label.textFormat());
    plain.setAlignment(label.alignment());
    plain.setFont(label.font());
    plain.setContentsMargins(label.contentsMargins());
    plain.setIndent(label.indent());
    plain.setMargin(label.margin());
    return plain.heightForWidth(width);
}

void expectHeightsOfQt(const TWrappedLabel& label, const char* what) {
    for (const int width : {0, 40, 120, 121, 300, 2000, 120, 40})
        EXPECT_EQ(label.heightForWidth(width), qtHeight(label, width))
            << what << ", width " << width;
}

} // namespace

TEST(WrappedLabel, HeightsAreQtsAndFollowEveryChange) {
    TestApplication();
    TWrappedLabel label;
    label.setTextFormat(Qt::PlainText);
    label.setAlignment(Qt::AlignCenter);
    label.setText(QStringLiteral("To start, choose a player (Ctrl+P), a tournament (Ctrl+T) or "
                                 "two players for a head-to-head (Ctrl+H)."));
    expectHeightsOfQt(label, "first text");

    const struct {
        const char* what;
        std::function<void(TWrappedLabel&)> change;
    } changes[] = {
        {"longer text",
         [](TWrappedLabel& l) {
             l.setText(l.text() + QStringLiteral(" Roland-Garros, Us Open, Núñez-Álvarez."));
         }},
        {"one word", [](TWrappedLabel& l) { l.setText(QStringLiteral("Wimbledon")); }},
        {"empty", [](TWrappedLabel& l) { l.setText(QString()); }},
        {"another text",
         [](TWrappedLabel& l) {
             l.setText(QStringLiteral("Head-to-head of two players of one name"));
         }},
        {"larger font",
         [](TWrappedLabel& l) {
             QFont font = l.font();
             font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() * 2 : 24);
             l.setFont(font);
         }},
        {"margins", [](TWrappedLabel& l) { l.setContentsMargins(10, 4, 30, 4); }},
        {"indent", [](TWrappedLabel& l) { l.setIndent(25); }},
        {"left aligned", [](TWrappedLabel& l) { l.setAlignment(Qt::AlignLeft); }},
        {"no wrap", [](TWrappedLabel& l) { l.setWordWrap(false); }},
    };
    for (const auto& c : changes) {
        c.change(label);
        expectHeightsOfQt(label, c.what);
    }
}
