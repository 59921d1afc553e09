#include "platform/desktop/save_dialog.h"

#include "platform/ui/modal.h"
#include "platform/ui/question.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {
SaveFileChooser& chooser() {
    static SaveFileChooser current;
    return current;
}

// True when the path may be written: nothing is there yet, or the person
// answered Yes to replacing the file. A folder of that name is left to the
// write, which fails and says so.
bool mayWrite(QWidget* parent, const QString& path, const QString& caption) {
    const QFileInfo info(path);
    if (info.isDir() || (!info.exists() && !info.isSymLink()))
        return true;
    return AskBeforeDestroying(parent, ReplaceFileQuestion(path), caption);
}

QString questionCaption(const SaveFileDialog& settings) {
    return settings.QuestionCaption.isEmpty() ? settings.Title : settings.QuestionCaption;
}

// The file dialog that asks before a file is replaced, while it is still open,
// about the path the name will be written to (with the extension the command
// adds), so that No leaves the person in the dialog with the name typed.
class AskingFileDialog : public QFileDialog {
public:
    AskingFileDialog(QWidget* parent, const SaveFileDialog& settings)
        : QFileDialog(parent, settings.Title), m_settings(settings) {}

    void accept() override {
        const QStringList files = selectedFiles();
        // A folder's name opens the folder, as the dialog does on its own.
        if (files.size() == 1 && !QFileInfo(files.constFirst()).isDir() &&
            !mayWrite(this, m_settings.PathOf(files.constFirst()), questionCaption(m_settings)))
            return;
        QFileDialog::accept();
    }

private:
    const SaveFileDialog& m_settings;
};

QString askPerson(QWidget* parent, const SaveFileDialog& settings) {
    AskingFileDialog dialog(parent, settings);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The file dialog asks no question of its own: questions are the program's,
    // asked by accept() above. A desktop's native dialog would close before
    // accept() could keep it open, so the dialog is always Qt's own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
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

QString ReplaceFileQuestion(const QString& path) {
    return QStringLiteral("%1 already exists. Replace it?").arg(QFileInfo(path).fileName());
}

QString SaveFileDialog::PathOf(const QString& chosen) const {
    const QString path = WithDefaultExtension(chosen, DefaultExt);
    if (!QFileInfo(path).isRelative())
        return path;
    return QDir(InitialDir.isEmpty() ? QDir::currentPath() : InitialDir).absoluteFilePath(path);
}

bool SaveFileDialog::Execute(QWidget* parent) {
    QString path;
    if (chooser()) {
        const QString chosen = chooser()(parent, *this);
        if (chosen.isEmpty())
            return false;
        path = PathOf(chosen);
        if (!mayWrite(parent, path, questionCaption(*this)))
            return false;
    } else {
        // The dialog has asked about an existing file before it closed.
        const QString chosen = askPerson(parent, *this);
        if (chosen.isEmpty())
            return false;
        path = PathOf(chosen);
    }
    FileName = path;
    return true;
}
