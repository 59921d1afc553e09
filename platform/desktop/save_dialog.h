#pragma once
// The save dialog of the file commands: proposes a file name, offers the
// command's file type and adds its extension when the person types none. A
// chosen file that exists is written over only when the person answers Yes to
// the program's question; No (also Enter and Esc) keeps it. Tests replace what
// asks the person with a chooser of their own.

#include <QString>

#include <functional>

class QWidget;

class SaveFileDialog {
public:
    QString Title;
    QString InitialDir; // empty: the dialog's own choice
    QString FileName;   // proposed before, chosen after Execute
    QString DefaultExt; // without the dot ("pdf")
    // File types as "description|patterns" pairs joined by "|":
    // "Adobe Acrobat files (*.pdf)|*.pdf".
    QString Filter;
    // The caption of the question asked before an existing file is replaced.
    QString QuestionCaption;

    // Shows the dialog owned by the parent; true with FileName set to the chosen
    // absolute path, false when the person cancelled. Choosing an existing file
    // asks whether to replace it: No returns to the dialog (a stand-in chooser
    // has no dialog to return to, so there No cancels).
    bool Execute(QWidget* parent);

    // The absolute path a chosen name is written to: the default extension added
    // when it has none, a relative name taken in the initial folder.
    QString PathOf(const QString& chosen) const;
};

// Stands in for the dialog: returns the chosen path, or an empty text for a
// cancel. An empty function restores the dialog.
using SaveFileChooser = std::function<QString(QWidget* parent, const SaveFileDialog& dialog)>;
void SetSaveFileChooser(SaveFileChooser chooser);

// The name filters of a "description|patterns|..." filter, in Qt's form
// ("Adobe Acrobat files (*.pdf)").
QStringList SaveDialogNameFilters(const QString& filter);
// The path with the default extension added when its file name has none.
QString WithDefaultExtension(const QString& path, const QString& defaultExt);
// The question asked before the file at the path is replaced.
QString ReplaceFileQuestion(const QString& path);
