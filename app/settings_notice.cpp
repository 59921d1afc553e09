/*
 * Posts the warning to the application object's event queue, and a guarded pointer drops it if the
 * window has been destroyed by the time it runs.
 */
#include "app/settings_notice.h"

#include "platform/ui/message_box.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

void ShowSettingsNotice(QWidget* window, const QString& message) {
    const QPointer<QWidget> over(window);
    QMetaObject::invokeMethod(
        qApp,
        [over, message] {
            if (over)
                ShowMessageBox(over, message, QStringLiteral("Vantero"), QMessageBox::Warning);
        },
        Qt::QueuedConnection);
}
