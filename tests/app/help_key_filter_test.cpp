// F1 in a window without a page of its own asks for the page of the window it
// was opened from (0 when no window up the chain has one, which the program
// turns into the main window's); a window with a page opens its own, once.

#include "app/help_key_filter.h"
#include "core/help_topic.h"
#include "tests/support/test_support.h"

#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A window whose key handler may open its own page on F1, as the windows with
// a page do.
class PageWindow : public QDialog {
public:
    PageWindow(QWidget* owner, int topic, std::function<void(int)> open)
        : QDialog(owner), m_open(std::move(open)) {
        if (topic)
            SetHelpTopic(this, topic);
        auto* layout = new QVBoxLayout(this);
        Edit = new QLineEdit(this);
        Edit->setObjectName(QStringLiteral("Edit"));
        Grid = new QTableWidget(3, 3, this);
        Grid->setObjectName(QStringLiteral("Grid"));
        layout->addWidget(Edit);
        layout->addWidget(Grid);
    }

    QLineEdit* Edit = nullptr;
    QTableWidget* Grid = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_F1 && m_open) {
            m_open(HelpTopic(this));
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    std::function<void(int)> m_open;
};

enum class Target { Window, Edit, Grid };

struct Case {
    const char* Name;
    int OwnerTopic;     // 0: the owner has no page; -1: no owner at all
    bool OwnedByParent; // else only kept above the owner by the system
    bool OwnerBetween;  // a window without a page stands between
    int OwnTopic;       // the pressed window's own page (0: none)
    bool OwnHandler;    // the window opens its page itself
    Target Where;
    int Expected;
};

class HelpKeyFilterCases : public ::testing::TestWithParam<Case> {};

TEST_P(HelpKeyFilterCases, F1AsksForOnePage) {
    TestApplication();
    const Case& c = GetParam();
    QList<int> asked;
    const auto record = [&asked](int topic) { asked << topic; };
    QObject filterOwner;
    InstallHelpKeyFilter(record, &filterOwner);

    std::unique_ptr<PageWindow> owner;
    if (c.OwnerTopic >= 0) {
        owner = std::make_unique<PageWindow>(nullptr, c.OwnerTopic, nullptr);
        owner->show();
    }
    QWidget* opener = owner.get();
    std::unique_ptr<PageWindow> between;
    if (c.OwnerBetween) {
        between = std::make_unique<PageWindow>(opener, 0, nullptr);
        between->show();
        opener = between.get();
    }
    PageWindow window(c.OwnedByParent ? opener : nullptr, c.OwnTopic,
                      c.OwnHandler ? std::function<void(int)>(record) : nullptr);
    window.show();
    if (!c.OwnedByParent && opener)
        window.windowHandle()->setTransientParent(opener->windowHandle());
    window.activateWindow();
    QApplication::processEvents();

    QWidget* target = c.Where == Target::Edit   ? static_cast<QWidget*>(window.Edit)
                      : c.Where == Target::Grid ? static_cast<QWidget*>(window.Grid)
                                                : static_cast<QWidget*>(&window);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_F1);
    QApplication::processEvents();

    ASSERT_EQ(asked.size(), 1) << c.Name;
    EXPECT_EQ(asked[0], c.Expected) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, HelpKeyFilterCases,
    ::testing::Values(Case{"OwnerPage", 7, true, false, 0, false, Target::Window, 7},
                      Case{"OwnerPageFromEdit", 7, true, false, 0, false, Target::Edit, 7},
                      Case{"OwnerPageFromGrid", 7, true, false, 0, false, Target::Grid, 7},
                      Case{"OwnersOwnerPage", 5, true, true, 0, false, Target::Edit, 5},
                      Case{"TransientOwnerPage", 9, false, false, 0, false, Target::Edit, 9},
                      Case{"NoOwnerMainPage", -1, true, false, 0, false, Target::Edit, 0},
                      Case{"OwnerWithoutPageMainPage", 0, true, false, 0, false, Target::Grid, 0},
                      Case{"OwnPageOnceFromEdit", 7, true, false, 3, true, Target::Edit, 3},
                      Case{"OwnPageOnceFromGrid", 7, true, false, 3, true, Target::Grid, 3},
                      Case{"OwnPageLeftByItsHandler", 7, true, false, 4, false, Target::Edit, 4}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });

// Keys other than F1 pass untouched, and a window's handler still sees them.
TEST(HelpKeyFilter, OtherKeysPassUntouched) {
    TestApplication();
    QList<int> asked;
    QObject filterOwner;
    InstallHelpKeyFilter([&asked](int topic) { asked << topic; }, &filterOwner);
    PageWindow window(nullptr, 0, nullptr);
    window.show();
    QTest::keyClicks(window.Edit, QStringLiteral("ab"));
    QTest::keyClick(window.Edit, Qt::Key_F2);
    EXPECT_EQ(window.Edit->text(), QStringLiteral("ab"));
    EXPECT_TRUE(asked.isEmpty());
}

} // namespace

namespace {

// F1 in the program's file dialogs (Qt's own, as the program shows them)
// opens the page of the window they were opened from, from whichever of their
// controls has the focus.
TEST(HelpKeyFilter, F1InAFileDialogOpensItsOpenersPage) {
    TestApplication();
    QList<int> asked;
    QObject filterOwner;
    InstallHelpKeyFilter([&asked](int topic) { asked << topic; }, &filterOwner);
    PageWindow owner(nullptr, 6, nullptr);
    owner.show();
    QFileDialog dialog(&owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    QApplication::processEvents();
    const QList<QWidget*> controls = {dialog.focusWidget(),
                                      dialog.findChild<QWidget*>(QStringLiteral("listView")),
                                      dialog.findChild<QWidget*>(QStringLiteral("sidebar"))};
    for (QWidget* control : controls) {
        ASSERT_TRUE(control);
        SCOPED_TRACE(qPrintable(control->objectName()));
        asked.clear();
        control->setFocus();
        QTest::keyClick(control, Qt::Key_F1);
        QApplication::processEvents();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0], 6);
    }
}

} // namespace
