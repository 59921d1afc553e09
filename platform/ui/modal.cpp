#include "platform/ui/modal.h"
#include "platform/ui/window_place.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace {
const char* const kStoredPlace = "vanteroStoredPlace";

// The dialog's hide (accept, reject, close) ends the local loop.
class HideWatcher : public QObject {
public:
    HideWatcher(QDialog* dialog, QEventLoop* loop) : m_loop(loop) {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            m_loop->quit();
        return false;
    }

private:
    QEventLoop* m_loop;
};

// The control that takes the keyboard focus when a dialog shows: the one it
// chose itself, else its default button (a question's safe answer, so that
// Enter presses it), else its first control. The window manager activates the
// dialog after it shows, and the activation gives the focus to the window's
// focus widget: that has to be this control, set here and again on activation.
class FocusOnActivation : public QObject {
public:
    FocusOnActivation(QDialog* dialog, QWidget* chosen) : m_dialog(dialog), m_target(chosen) {
        if (!m_target)
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->isDefault() && button->isVisibleTo(dialog) && button->isEnabled()) {
                    m_target = button;
                    break;
                }
        dialog->installEventFilter(this);
        Apply();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            QWidget* focused = QApplication::focusWidget();
            if (!focused || focused->window() != m_dialog)
                Apply();
        }
        return false;
    }

private:
    void Apply() {
        if (m_target && m_target->window() == m_dialog)
            m_target->setFocus(Qt::ActiveWindowFocusReason);
        else
            FocusFirstControl(m_dialog);
    }
    QDialog* m_dialog;
    QPointer<QWidget> m_target;
};

// A window behind the dialog that the window manager activates (the person
// clicked it) hands the activation back to the dialog, as the windows behind a
// modal dialog do: otherwise the disabled window holds the keyboard and every
// key is lost until the dialog is clicked. Only the dialog on top answers; a
// dialog with another one open over it is itself disabled.
class ActivationToDialog : public QObject {
public:
    explicit ActivationToDialog(QDialog* dialog) : m_dialog(dialog) {
        // Every window behind, also those an earlier dialog disabled.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != dialog && w->isVisible())
                w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate)
            QMetaObject::invokeMethod(
                this,
                [dialog = m_dialog] {
                    if (dialog && dialog->isVisible() && dialog->isEnabled() &&
                        QApplication::activeWindow() != dialog) {
                        dialog->raise();
                        dialog->activateWindow();
                    }
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QDialog> m_dialog;
};

void GiveFocusBack(QWidget* owner, QWidget* control) {
    owner->activateWindow();
    if (control && control->window() == owner && control->isVisible() && control->isEnabled())
        control->setFocus(Qt::ActiveWindowFocusReason);
    else if (!owner->focusWidget())
        FocusFirstControl(owner);
}

QWidget* topVisibleWindow(const QWidget* except) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != except && w->isVisible() && w->isWindow() && w->windowType() == Qt::Window &&
            !w->isMinimized())
            return w;
    return nullptr;
}
} // namespace

void FocusFirstControl(QWidget* window) {
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w->window() == window && w->isVisibleTo(window) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    window->setFocus(Qt::ActiveWindowFocusReason);
}

void MarkStoredPlace(QWidget* window) {
    window->setProperty(kStoredPlace, true);
}

QWidget* DialogOwner(QWidget* opener, const QWidget* dialog) {
    if (opener && opener->window() != dialog)
        return opener->window();
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != dialog)
        return modal;
    if (QWidget* active = QApplication::activeWindow(); active && active != dialog)
        return active;
    return topVisibleWindow(dialog);
}

void PlaceOnOwner(QWidget* window, QWidget* owner) {
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    window->winId(); // a native window, so that its owner can be set before it shows
    if (owner && owner->isVisible()) {
        owner->winId();
        if (window->windowHandle() && owner->windowHandle())
            window->windowHandle()->setTransientParent(owner->windowHandle());
    }
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QRect frame = ExpectedFrame(window);
    if (!window->property(kStoredPlace).toBool()) {
        const QRect around = owner && owner->isVisible()
                                 ? owner->frameGeometry()
                                 : (screen ? screen->availableGeometry() : QRect());
        if (around.isValid())
            frame.moveCenter(around.center());
    }
    // A centred window stays on its owner's screen; a stored place on the
    // screen that shows it now. Either way its title bar stays in reach.
    QList<QRect> screens;
    if (window->property(kStoredPlace).toBool())
        for (const QScreen* shown : QGuiApplication::screens())
            screens << shown->availableGeometry();
    else if (screen)
        screens << screen->availableGeometry();
    frame = ReachableFrame(frame, screens, WindowDecoration(window).top(), frame.size());
    MoveFrameTo(window, frame.topLeft());
}

int ExecModal(QDialog* dialog, QWidget* opener) {
    // The owner may go away while the dialog is open (a request ends with it).
    const QPointer<QWidget> owner = DialogOwner(opener, dialog);
    // Disabling a window takes the focus from its control; it goes back there.
    const QPointer<QWidget> ownerFocus = owner ? owner->focusWidget() : nullptr;
    // The control the dialog chose for the focus: disabling the windows below
    // (the dialog's owner among them) clears the choice, which is given back.
    const QPointer<QWidget> chosen = dialog->focusWidget();
    std::vector<QPointer<QWidget>> disabled;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != dialog && w->isVisible() && w->isEnabled()) {
            w->setEnabled(false);
            disabled.emplace_back(w);
        }
    }
    dialog->setWindowModality(Qt::NonModal);
    dialog->setEnabled(true);
    if (chosen && chosen->window() == dialog && !dialog->focusWidget())
        chosen->setFocus(Qt::OtherFocusReason);
    QEventLoop loop;
    QPointer<QDialog> guard(dialog);
    HideWatcher watcher(dialog, &loop);
    QObject::connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    QObject::connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    PlaceOnOwner(dialog, owner);
    dialog->show();
    if (guard && dialog->isVisible()) {
        // The owner may have been set aside by the platform when the window showed.
        if (owner && owner->windowHandle() && dialog->windowHandle())
            dialog->windowHandle()->setTransientParent(owner->windowHandle());
        dialog->raise();
        FocusOnActivation focus(dialog, dialog->focusWidget());
        const ActivationToDialog keepActive(dialog);
        dialog->activateWindow();
        loop.exec(QEventLoop::DialogExec);
    }
    for (const QPointer<QWidget>& w : disabled)
        if (w)
            w->setEnabled(true);
    // The owner takes the keys again (Esc, F1): the window manager handed it the
    // focus when the dialog closed, while it was still disabled.
    if (owner && owner->isVisible() && !owner->isMinimized())
        GiveFocusBack(owner, ownerFocus);
    return guard ? guard->result() : QDialog::Rejected;
}
