#include "platform/ui/modal.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace {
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
} // namespace

int ExecModal(QDialog* dialog) {
    std::vector<QPointer<QWidget>> disabled;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != dialog && w->isVisible() && w->isEnabled()) {
            w->setEnabled(false);
            disabled.emplace_back(w);
        }
    }
    dialog->setWindowModality(Qt::NonModal);
    dialog->setEnabled(true);
    QEventLoop loop;
    QPointer<QDialog> guard(dialog);
    HideWatcher watcher(dialog, &loop);
    QObject::connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    QObject::connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    dialog->show();
    if (dialog->isVisible())
        loop.exec(QEventLoop::DialogExec);
    for (const QPointer<QWidget>& w : disabled)
        if (w)
            w->setEnabled(true);
    return guard ? guard->result() : QDialog::Rejected;
}
