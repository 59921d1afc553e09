#include "platform/ui/window_title.h"

#include <QRegularExpression>

QString WindowTitleWithoutEllipsis(const QString& title) {
    static const QRegularExpression ellipsis(QStringLiteral("\\s*(\\.{2,}|\\x{2026})\\s*$"));
    QString stripped = title;
    stripped.remove(ellipsis);
    return stripped;
}
