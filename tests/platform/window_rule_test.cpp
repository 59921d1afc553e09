// The one rule for dialogs and message boxes: owned by the window that opens
// them, centred on it (unless they keep a stored place), in front with the
// keyboard focus, closed by Esc, and the windows behind them disabled meanwhile.

#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

class WindowRule : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        m_opener = std::make_unique<QMainWindow>();
        QMainWindow& opener = *m_opener;
        opener.setGeometry(300, 200, 800, 600);
        opener.show();
        QApplication::processEvents();
    }
    std::unique_ptr<QMainWindow> m_opener;
    QMainWindow& opener() { return *m_opener; }
};

// What a dialog looked like while its modal loop ran.
struct Seen {
    bool ownedByOpener = false;
    QPoint centre;
    bool active = false;
    bool openerEnabled = true;
};

Seen whileOpen(QWidget* dialog, QWidget* opener) {
    Seen seen;
    // The platform reports the activation as an event of its own.
    QApplication::processEvents();
    seen.ownedByOpener = dialog->windowHandle() &&
                         dialog->windowHandle()->transientParent() == opener->windowHandle();
    seen.centre = dialog->frameGeometry().center();
    seen.active = QApplication::activeWindow() == dialog;
    seen.openerEnabled = opener->isEnabled();
    return seen;
}

TEST_F(WindowRule, ADialogIsOwnedCentredFocusedAndClosedByEsc) {
    QDialog dialog; // created without a parent, as most windows are
    auto* edit = new QLineEdit(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(edit);
    dialog.resize(200, 100);
    Seen seen;
    QTimer::singleShot(0, [&] {
        seen = whileOpen(&dialog, &opener());
        seen.active = seen.active && QApplication::focusWidget() == edit;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog,
                        Qt::Key_Escape);
    });
    auto* inside = new QWidget(&opener());
    opener().setCentralWidget(inside); // opened from a control of the window
    EXPECT_EQ(ExecModal(&dialog, inside), QDialog::Rejected);
    EXPECT_TRUE(seen.ownedByOpener);
    EXPECT_LE((seen.centre - opener().frameGeometry().center()).manhattanLength(), 2);
    EXPECT_TRUE(seen.active);
    EXPECT_FALSE(seen.openerEnabled);
    EXPECT_TRUE(opener().isEnabled());
}

// The window manager activates a window the person clicks, disabled or not,
// and tells the program so.
void clickedByThePerson(QWidget* window) {
    window->windowHandle()->requestActivate();
    QApplication::processEvents();
}

// A click on the window behind (its activation by the window manager) gives
// the activation back to the dialog, with the keyboard on the dialog's control,
// also to a question asked over the dialog, the window on top.
TEST_F(WindowRule, ActivatingAWindowBehindGivesTheKeyboardBackToTheDialog) {
    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(edit);
    bool dialogGotItBack = false, focusOnEdit = false, boxGotItBack = false;
    QTimer::singleShot(0, [&] {
        QApplication::processEvents();
        clickedByThePerson(&opener());
        dialogGotItBack = QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; });
        focusOnEdit = QApplication::focusWidget() == edit;
        QTimer::singleShot(0, [&] {
            QWidget* box = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<QMessageBox*>(w) && w->isVisible())
                    box = w;
            ASSERT_TRUE(box);
            QApplication::processEvents();
            for (QWidget* behind :
                 {static_cast<QWidget*>(&opener()), static_cast<QWidget*>(&dialog)}) {
                clickedByThePerson(behind);
                boxGotItBack =
                    QTest::qWaitFor([box] { return QApplication::activeWindow() == box; });
                if (!boxGotItBack)
                    break;
            }
            QTest::keyClick(box, Qt::Key_Escape);
        });
        ShowMessageBox(&dialog, QStringLiteral("Text"), QStringLiteral("Caption"),
                       QMessageBox::Information);
        dialog.reject();
    });
    ExecModal(&dialog, &opener());
    EXPECT_TRUE(dialogGotItBack);
    EXPECT_TRUE(focusOnEdit);
    EXPECT_TRUE(boxGotItBack);
}

TEST_F(WindowRule, AStoredPlaceIsKept) {
    QDialog dialog;
    dialog.resize(200, 100);
    dialog.move(40, 50);
    MarkStoredPlace(&dialog);
    QPoint shownAt;
    QTimer::singleShot(0, [&] {
        shownAt = dialog.pos();
        dialog.accept();
    });
    EXPECT_EQ(ExecModal(&dialog, &opener()), QDialog::Accepted);
    EXPECT_EQ(shownAt, QPoint(40, 50));
}

TEST_F(WindowRule, AMessageBoxIsOwnedByItsOpenerAndEscAnswersIt) {
    Seen seen;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                seen = whileOpen(box, &opener());
                QTest::keyClick(box, Qt::Key_Escape);
            }
    });
    EXPECT_EQ(ShowMessageBox(&opener(), QStringLiteral("Text"), QStringLiteral("Caption"),
                             QMessageBox::Question, QMessageBox::Yes | QMessageBox::No),
              QMessageBox::No);
    EXPECT_TRUE(seen.ownedByOpener);
    EXPECT_TRUE(seen.active);
    EXPECT_LE((seen.centre - opener().frameGeometry().center()).manhattanLength(), 2);
}

TEST_F(WindowRule, EnterAnswersAQuestionWithItsDefaultButton) {
    const struct {
        QMessageBox::StandardButtons Buttons;
        QMessageBox::StandardButton Requested, Answer;
    } cases[] = {
        {QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, QMessageBox::No},
        {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::Yes},
        {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
         QMessageBox::Yes},
        {QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::Ok},
    };
    for (const auto& c : cases) {
        // A real key press: it goes to the control holding the focus once the
        // window manager has activated the box, as a person's Enter does.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    EXPECT_TRUE(
                        QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }));
                    QWidget* focused = QApplication::focusWidget();
                    EXPECT_TRUE(focused && focused->window() == box)
                        << (focused ? focused->metaObject()->className() : "nothing") << " "
                        << (box->focusWidget() ? box->focusWidget()->metaObject()->className()
                                               : "none");
                    QTest::keyClick(focused && focused->window() == box ? focused : box,
                                    Qt::Key_Return);
                }
        });
        EXPECT_EQ(ShowMessageBox(&opener(), QStringLiteral("Delete it?"),
                                 QStringLiteral("Question"), QMessageBox::Question, c.Buttons,
                                 c.Requested),
                  c.Answer)
            << int(c.Buttons) << " asked " << int(c.Requested);
    }
}

TEST_F(WindowRule, WithoutAnOpenerTheActiveWindowOwnsIt) {
    opener().activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(DialogOwner(nullptr), &opener());
}

} // namespace
