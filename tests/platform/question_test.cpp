// The program's questions: asked only through the question helper, whose
// questions that delete, empty or overwrite answer No to a stray Enter or Esc,
// and whose save question keeps the person's typing.

#include "platform/ui/question.h"
#include "tests/support/box_answer.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMainWindow>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Files that build the questions themselves: the helper and the message box
// beneath it.
const QStringList helperFiles = {
    QStringLiteral("platform/ui/question.h"),
    QStringLiteral("platform/ui/question.cpp"),
    QStringLiteral("platform/ui/message_box.h"),
    QStringLiteral("platform/ui/message_box.cpp"),
    QStringLiteral("platform/ui/message_box_window.h"),
};

// A line of code without its string literals and its trailing comment.
QString codeOf(QString line) {
    static const QRegularExpression literal(QStringLiteral(R"("(?:[^"\\]|\\.)*")"));
    line.replace(literal, QStringLiteral("\"\""));
    const qsizetype comment = line.indexOf(QStringLiteral("//"));
    return comment >= 0 ? line.left(comment) : line;
}

// The ways a question can be asked past the helper: a message box with any
// button but OK (or the question icon, or Qt's ready-made boxes), a message box
// of one's own, a button box with answer buttons, and a file dialog that asks
// before replacing a file.
bool asksItself(const QString& code) {
    static const QRegularExpression patterns[] = {
        QRegularExpression(
            QStringLiteral(R"(\bQMessageBox::(?!(Ok|NoButton|Critical|Warning|Information|NoIcon|)"
                           R"(StandardButtons?|Icon)\b)\w+)")),
        QRegularExpression(QStringLiteral(R"(\bnew\s+QMessageBox\b|\bQMessageBox\s+\w+\s*[({;])")),
        QRegularExpression(QStringLiteral(
            R"(\bQDialogButtonBox::(Yes|No|YesToAll|NoToAll|Save|Discard|Abort|Retry|Ignore)\b)")),
        QRegularExpression(QStringLiteral(R"(\bgetSaveFileName\b)")),
    };
    for (const QRegularExpression& pattern : patterns)
        if (pattern.match(code).hasMatch())
            return true;
    return false;
}

// A file dialog that saves must leave the question of replacing a file to the
// program.
bool fileDialogAsks(const QString& fileText) {
    return fileText.contains(QStringLiteral("QFileDialog::AcceptSave")) &&
           !fileText.contains(QStringLiteral("setOption(QFileDialog::DontConfirmOverwrite)"));
}

bool asksThroughHelper(const QString& code) {
    static const QRegularExpression call(
        QStringLiteral(R"(\b(AskBeforeDestroying|AskToSaveChanges)\s*\()"));
    return call.match(code).hasMatch();
}

struct SourceScan {
    QStringList Bypassing; // "file:line: code" of every question asked past the helper
    QStringList Questions; // "file:line: code" of every question asked through it
};

// Every source file of the program, outside the tests and any build folder.
SourceScan scanSources(const QString& root) {
    SourceScan scan;
    const QDir rootDir(root);
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = rootDir.relativeFilePath(path);
        const QString top = relative.section(u'/', 0, 0);
        if (top == QStringLiteral("tests") || top.startsWith(u'.') ||
            QFile::exists(rootDir.filePath(top + QStringLiteral("/CMakeCache.txt"))))
            continue;
        if (helperFiles.contains(relative))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        if (fileDialogAsks(text))
            scan.Bypassing << relative + QStringLiteral(": a save dialog that asks to replace");
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString code = codeOf(lines[i]);
            const QString where =
                relative + u':' + QString::number(i + 1) + QStringLiteral(": ") + code.trimmed();
            if (asksItself(code))
                scan.Bypassing << where;
            if (asksThroughHelper(code))
                scan.Questions << where;
        }
    }
    return scan;
}

TEST(QuestionScan, RecognisesEveryWayOfAsking) {
    const struct {
        const char* Code;
        bool Bypasses;
    } cases[] = {
        {"ShowMessageBox(this, t, c, QMessageBox::Question, QMessageBox::Yes | "
         "QMessageBox::No, QMessageBox::Yes)",
         true},
        {"                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)", true},
        {"ShowMessageBox(this, t, c, QMessageBox::Warning, QMessageBox::Ok | "
         "QMessageBox::Cancel)",
         true},
        {"if (QMessageBox::question(this, t, c) == QMessageBox::Yes)", true},
        {"QMessageBox::warning(this, t, c);", true},
        {"QMessageBox box(QMessageBox::Warning, c, t);", true},
        {"auto* box = new QMessageBox(this);", true},
        {"buttons->setStandardButtons(QDialogButtonBox::Yes | QDialogButtonBox::No);", true},
        {"QFileDialog::getSaveFileName(this, title);", true},
        {"ShowMessageBox(this, error, caption, QMessageBox::Critical);", false},
        {"ShowMessageBox(this, text, caption, QMessageBox::Information, QMessageBox::Ok);", false},
        {"QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon,",
         false},
        {"if (!AskBeforeDestroying(this, s.Text(658) + u'?', s.Text(347)))", false},
        {"#include <QMessageBox>", false},
        {"    // the old box said QMessageBox::Yes", false},
        {"    Label->setText(\"QMessageBox::Yes\");", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(asksItself(codeOf(QString::fromUtf8(c.Code))), c.Bypasses) << c.Code;

    EXPECT_TRUE(fileDialogAsks(QStringLiteral("d.setAcceptMode(QFileDialog::AcceptSave);")));
    EXPECT_FALSE(fileDialogAsks(QStringLiteral("d.setAcceptMode(QFileDialog::AcceptSave);\n"
                                               "d.setOption(QFileDialog::DontConfirmOverwrite);")));
    EXPECT_TRUE(asksThroughHelper(QStringLiteral("return AskToSaveChanges(this, t, c);")));
}

// Found in the program's sources, not listed by hand: every question there
// goes through the helper.
TEST(QuestionScan, EveryQuestionOfTheProgramGoesThroughTheHelper) {
    const SourceScan scan = scanSources(QStringLiteral(VANTERO_SOURCE_DIR));
    EXPECT_TRUE(scan.Bypassing.isEmpty()) << "asked past the question helper:\n"
                                          << scan.Bypassing.join(u'\n').toStdString();
    // The scan reads the sources: the program's questions are there.
    EXPECT_FALSE(scan.Questions.isEmpty());
    ::testing::Test::RecordProperty("questions", scan.Questions.join(u'\n').toStdString());
}

// The real box under the key a person presses: where the focus is, which
// button is the default, and what the question returns.
TEST(Question, EnterAndEscKeepTheDataAndTheSaveQuestionKeepsTheTyping) {
    TestApplication();
    QMainWindow opener;
    opener.setGeometry(300, 200, 600, 400);
    opener.show();
    // The save question's answers as the buttons that give them.
    const auto button = [](SaveAnswer a) {
        return a == SaveAnswer::Save      ? QMessageBox::Yes
               : a == SaveAnswer::Discard ? QMessageBox::No
                                          : QMessageBox::Cancel;
    };
    const struct {
        bool Save; // the save question, else the question that destroys
        Qt::Key Key;
        QMessageBox::StandardButton Focused, Answer;
    } cases[] = {
        {false, Qt::Key_Return, QMessageBox::No, QMessageBox::No},
        {false, Qt::Key_Enter, QMessageBox::No, QMessageBox::No},
        {false, Qt::Key_Escape, QMessageBox::No, QMessageBox::No},
        {false, Qt::Key_Space, QMessageBox::No, QMessageBox::No},
        {true, Qt::Key_Return, QMessageBox::Yes, QMessageBox::Yes},
        {true, Qt::Key_Escape, QMessageBox::Yes, QMessageBox::Cancel},
    };
    for (const auto& c : cases) {
        BoxAnswer answer(c.Key);
        QMessageBox::StandardButton result = QMessageBox::NoButton;
        if (c.Save)
            result =
                button(AskToSaveChanges(&opener, QStringLiteral("Save?"), QStringLiteral("Q")));
        else
            result = AskBeforeDestroying(&opener, QStringLiteral("Delete?"), QStringLiteral("Q"))
                         ? QMessageBox::Yes
                         : QMessageBox::No;
        EXPECT_TRUE(answer.Answered) << c.Key;
        EXPECT_EQ(answer.Focused, c.Focused) << c.Key;
        EXPECT_EQ(answer.Default, c.Save ? QMessageBox::Yes : QMessageBox::No) << c.Key;
        EXPECT_EQ(result, c.Answer) << c.Key;
    }
}

} // namespace
