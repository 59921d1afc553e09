// Text from outside shown in a tool tip is shown as the text it is: markup in it
// draws no table and loads no picture.

#include "platform/ui/plain_text.h"

#include "tests/support/test_support.h"

#include <QApplication>
#include <QLabel>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(PlainText, DirectToolTipsShowMarkupAsText) {
    TestApplication();
    QWidget owner;
    owner.show();
    const struct {
        const char* Text;
    } cases[] = {{"<table width=3000 height=3000><tr><td>x</td></tr></table>"},
                 {"<b>Ann</b> & <img src=\"/dev/zero\">"},
                 {"Rock & Roll Open"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const QString text = QString::fromUtf8(c.Text);
        QToolTip::showText(owner.mapToGlobal(QPoint(5, 5)), PlainTipText(text), &owner);
        QLabel* tip = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == u"qtooltip_label" && widget->isVisible())
                tip = qobject_cast<QLabel*>(widget);
        ASSERT_TRUE(tip);
        EXPECT_LT(tip->sizeHint().height(), 200);
        EXPECT_LT(tip->sizeHint().width(), 1000);
        QTextDocument shown;
        shown.setHtml(tip->text());
        EXPECT_EQ(Qt::mightBeRichText(tip->text()) ? shown.toPlainText() : tip->text(), text);
        QToolTip::hideText();
    }
}

} // namespace
