#include "platform/desktop/save_dialog.h"

#include "platform/ui/modal.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {
SaveFileChooser& chooser() {
    static SaveFileChooser current;
    return current;
}

QString askPerson(QWidget* parent, const SaveFileDialog& settings) {
    QFileDialog dialog(parent, settings.Title);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The file dialog asks no question of its own: questions are the program's.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!settings.InitialDir.isEmpty())
        dialog.setDirectory(settings.InitialDir);
    const QStringList filters = SaveDialogNameFilters(settings.Filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(settings.DefaultExt);
    if (!settings.FileName.isEmpty())
        dialog.selectFile(settings.FileName);
    if (ExecModal(&dialog, parent) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
} // namespace

void SetSaveFileChooser(SaveFileChooser replacement) {
    chooser() = std::move(replacement);
}

QStringList SaveDialogNameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed().replace(u';', u' ');
        filters.append(description.contains(u'(')
                           ? description
                           : QStringLiteral("%1 (%2)").arg(description, patterns));
    }
    return filters;
}

QString WithDefaultExtension(const QString& path, const QString& defaultExt) {
    if (defaultExt.isEmpty() || path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + defaultExt;
}

bool SaveFileDialog::Execute(QWidget* parent) {
    const QString chosen = chooser() ? chooser()(parent, *this) : askPerson(parent, *this);
    if (chosen.isEmpty())
        return false;
    QString path = WithDefaultExtension(chosen, DefaultExt);
    if (QFileInfo(path).isRelative())
        path = QDir(InitialDir.isEmpty() ? QDir::currentPath() : InitialDir).absoluteFilePath(path);
    FileName = path;
    return true;
}
