// The save dialog before a file is written over: the program's question names
// the file, No (Enter, Esc) keeps it and returns to the dialog, and the path
// asked about is the one written, with the extension the command adds.

#include "platform/desktop/save_dialog.h"
#include "platform/ui/message_box.h"
#include "tests/support/box_answer.h"
#include "tests/support/file_dialog_answer.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

namespace {

constexpr char kKept[] = "seventeen bytes!\n";

void writeKept(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kKept);
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

SaveFileDialog pdfDialog(const QString& folder) {
    SaveFileDialog dialog;
    dialog.InitialDir = folder;
    dialog.FileName = QStringLiteral("Alpha-Beta Open");
    dialog.DefaultExt = QStringLiteral("pdf");
    dialog.Filter = QStringLiteral("Adobe Acrobat files (*.pdf)|*.pdf");
    dialog.QuestionCaption = QStringLiteral("Question");
    return dialog;
}

// The real dialog, a name typed and Enter pressed, the question answered with a key.
TEST(SaveDialog, ChoosingAnExistingFileAsksAndOnlyYesReplacesIt) {
    TestApplication();
    QTemporaryDir dir;
    const QString existing = QDir(dir.path()).filePath(QStringLiteral("kept.pdf"));
    writeKept(existing);
    QMainWindow opener;
    opener.setGeometry(300, 200, 600, 400);
    opener.show();
    const struct {
        const char* Typed;
        Qt::Key Key;      // at the question
        bool Asked;       // the question came
        bool Chosen;      // Execute returned the file
        const char* File; // what was chosen (when chosen)
    } cases[] = {
        {"kept.pdf", Qt::Key_Return, true, false, ""},
        {"kept.pdf", Qt::Key_Escape, true, false, ""},
        // The command's extension makes the typed name that of the existing file.
        {"kept", Qt::Key_Return, true, false, ""},
        {"kept", Qt::Key_Y, true, true, "kept.pdf"},
        // Another file: nothing to ask.
        {"Kept", Qt::Key_Return, false, true, "Kept.pdf"},
        {"fresh.pdf", Qt::Key_Return, false, true, "fresh.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Typed) + " " + std::to_string(c.Key));
        SaveFileDialog dialog = pdfDialog(dir.path());
        FileDialogAnswer typing(QString::fromLatin1(c.Typed));
        BoxAnswer answer(c.Key);
        const bool chosen = dialog.Execute(&opener);
        EXPECT_TRUE(typing.Seen);
        EXPECT_EQ(answer.Seen, c.Asked);
        EXPECT_EQ(chosen, c.Chosen);
        if (c.Asked) {
            EXPECT_EQ(answer.Text, QStringLiteral("kept.pdf already exists. Replace it?"));
            EXPECT_EQ(answer.Default, QMessageBox::No);
            // No returns to the dialog, which the person then cancels.
            EXPECT_EQ(typing.StayedOpen, !c.Chosen);
        }
        if (c.Chosen) {
            EXPECT_EQ(dialog.FileName, QDir(dir.path()).filePath(QLatin1StringView(c.File)));
        }
        EXPECT_EQ(contents(existing), QByteArray(kKept));
    }
}

// A chooser standing in for the dialog gets the same question; there No cancels.
TEST(SaveDialog, AStandInChooserIsAskedTooAndNoCancels) {
    TestApplication();
    QTemporaryDir dir;
    const QDir folder(dir.path());
    writeKept(folder.filePath(QStringLiteral("kept.pdf")));
    // A link to a file that does not exist yet: writing it would make that file.
    QFile::link(folder.filePath(QStringLiteral("elsewhere.pdf")),
                folder.filePath(QStringLiteral("link.pdf")));
    QStringList asked;
    QMessageBox::StandardButton reply = QMessageBox::No;
    SetMessageBoxHandler([&](QWidget*, const QString& text, const QString& caption,
                             QMessageBox::Icon, QMessageBox::StandardButtons buttons) {
        EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
        asked << caption + u':' + text;
        return reply;
    });
    QString chosen;
    SetSaveFileChooser([&](QWidget*, const SaveFileDialog&) { return chosen; });
    const struct {
        const char* Chosen;
        QMessageBox::StandardButton Reply;
        const char* Asked; // empty: no question
        bool Result;
    } cases[] = {
        {"kept", QMessageBox::No, "Question:kept.pdf already exists. Replace it?", false},
        {"kept.pdf", QMessageBox::Yes, "Question:kept.pdf already exists. Replace it?", true},
        {"link", QMessageBox::No, "Question:link.pdf already exists. Replace it?", false},
        {"new", QMessageBox::No, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Chosen);
        asked.clear();
        reply = c.Reply;
        chosen = QString::fromLatin1(c.Chosen);
        SaveFileDialog dialog = pdfDialog(dir.path());
        EXPECT_EQ(dialog.Execute(nullptr), c.Result);
        EXPECT_EQ(asked.value(0), QString::fromLatin1(c.Asked));
        EXPECT_LE(asked.size(), 1);
    }
    SetSaveFileChooser({});
    SetMessageBoxHandler({});
    EXPECT_EQ(contents(folder.filePath(QStringLiteral("kept.pdf"))), QByteArray(kKept));
}

} // namespace
