// The notes databases and the notes editor: notes of players, pairs,
// tournaments and matches written on the first save, read again, edited and
// deleted; keys that the tours share kept apart; the editor's closing rules.

#include "core/settings_values.h"
#include "data/notes_store.h"
#include "data/user_schema.h"
#include "details/details_services.h"
#include "details/note_view.h"
#include "details/notepad_form.h"
#include "platform/settings/registry.h"
#include "platform/ui/message_box.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QFile>
#include <QFontComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The picture the document shows for url once it has been drawn.
QImage ShownPicture(QTextDocument* document, const QUrl& url) {
    QImage canvas(200, 200, QImage::Format_RGB32);
    QPainter painter(&canvas);
    document->drawContents(&painter);
    const QVariant picture = document->resource(QTextDocument::ImageResource, url);
    if (picture.userType() == QMetaType::QByteArray)
        return QImage::fromData(picture.toByteArray());
    if (picture.userType() == QMetaType::QPixmap)
        return picture.value<QPixmap>().toImage();
    return picture.value<QImage>();
}

// Replaces the editor's text as typing does.
void Type(TNotepadForm& form, const QString& text) {
    form.DBRichEdit1->selectAll();
    form.DBRichEdit1->insertPlainText(text);
}

class NotesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        TRegistry::SetStorePath(config.filePath(QStringLiteral("Vantero.conf")));
        detailsServices() = DetailsServices();
        detailsServices().ProgramDir = [this] { return folder.Path() + u'/'; };
        SetMessageBoxHandler([this](QWidget*, const QString& text, const QString&,
                                    QMessageBox::Icon, QMessageBox::StandardButtons) {
            questions << text;
            return answer;
        });
    }
    void TearDown() override {
        SetMessageBoxHandler(nullptr);
        TRegistry::SetStorePath(QString());
        detailsServices() = DetailsServices();
    }

    // The note as another window reads it.
    QString Stored(const TNoteKey& key) { return ReadNoteQuietly(folder.Path(), key); }
    bool Exists(const TNoteKey& key) { return NoteExists(folder.Path(), key); }

    // Opens the editor, types the text (nothing for an empty text) and closes it.
    void Edit(const TNoteKey& key, const QString& text, QMessageBox::StandardButton reply) {
        TNotepadForm form(nullptr, QStringLiteral("Title"), key);
        if (!text.isEmpty())
            Type(form, text);
        answer = reply;
        form.reject();
    }

    TempProgramFolder folder;
    QTemporaryDir config;
    QStringList questions;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
};

TEST_F(NotesTest, EveryKindOfNoteIsCreatedEditedReadAndDeleted) {
    const struct {
        const char* Kind;
        TNoteKey Key;
    } cases[] = {
        {"player",
         TNoteKey::Person(PlayerNoteKey(123, QStringLiteral("wta")), QStringLiteral("wta"))},
        {"pair", TNoteKey::Person(PlayerNoteKey(45, QStringLiteral("mxt")), QStringLiteral("mxt"))},
        {"tournament", TNoteKey::Person(200045, QStringLiteral("atp"))},
        {"match", TNoteKey::Match(1, 2, 3, 12, QStringLiteral("atp"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        // Typing and answering Yes writes the row on the way out.
        Edit(c.Key, QStringLiteral("first words"), QMessageBox::Yes);
        EXPECT_TRUE(Stored(c.Key).contains(QStringLiteral("first words")));
        {
            TNotepadForm form(nullptr, QString(), c.Key);
            EXPECT_FALSE(form.NewNote);
            EXPECT_TRUE(form.DBRichEdit1->toPlainText().contains(QStringLiteral("first words")));
            Type(form, QStringLiteral("second words"));
            form.SaveButtonClick();
            EXPECT_TRUE(Stored(c.Key).contains(QStringLiteral("second words")));
            // Deleting asks first; No keeps the note.
            answer = QMessageBox::No;
            form.DeleteButtonClick();
            EXPECT_TRUE(Exists(c.Key));
            answer = QMessageBox::Yes;
            form.DeleteButtonClick();
            EXPECT_FALSE(Exists(c.Key));
        }
    }
}

// The delete question names whose note goes.
TEST_F(NotesTest, TheDeleteQuestionNamesTheNote) {
    const TNoteKey key = TNoteKey::Person(7, QStringLiteral("atp"));
    Edit(key, QStringLiteral("words"), QMessageBox::Yes);
    TNotepadForm form(nullptr, QStringLiteral("Núñez R."), key);
    questions.clear();
    answer = QMessageBox::No;
    form.DeleteButtonClick();
    EXPECT_EQ(questions, QStringList{QStringLiteral("Núñez R.: ") + detailsServices().Text(693)});
    EXPECT_TRUE(Exists(key));
}

TEST_F(NotesTest, ANewNoteLeavesNothingUnlessSaved) {
    const TNoteKey key = TNoteKey::Person(7, QStringLiteral("atp"));
    // Opening and closing without typing: no row, no question.
    Edit(key, QString(), QMessageBox::Yes);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(Exists(key));
    // Typing and answering No: still no row.
    Edit(key, QStringLiteral("draft"), QMessageBox::No);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_FALSE(Exists(key));
    // Cancel keeps the window open with the text.
    TNotepadForm form(nullptr, QString(), key);
    Type(form, QStringLiteral("kept"));
    answer = QMessageBox::Cancel;
    EXPECT_FALSE(form.FormCloseQuery());
    // Delete does nothing on a note that has no row yet.
    const int asked = int(questions.size());
    form.DeleteButtonClick();
    EXPECT_EQ(questions.size(), asked);
}

TEST_F(NotesTest, KeysSharedByToursStayApart) {
    const TNoteKey womensTournament = TNoteKey::Person(300045, QStringLiteral("wta"));
    const TNoteKey mixedPair = TNoteKey::Person(300045, QStringLiteral("mxt"));
    const TNoteKey mensMatch = TNoteKey::Match(1, 2, 3, 4, QStringLiteral("atp"));
    const TNoteKey womensMatch = TNoteKey::Match(1, 2, 3, 4, QStringLiteral("wta"));
    for (const TNoteKey& key : {womensTournament, mixedPair, mensMatch, womensMatch}) {
        TADOConnection db;
        OpenNotesDatabase(db, folder.Path(), key);
        WriteNote(db, key, key.Tour + QString::number(key.IsMatch()));
    }
    EXPECT_EQ(Stored(womensTournament), QStringLiteral("wta0"));
    EXPECT_EQ(Stored(mixedPair), QStringLiteral("mxt0"));
    EXPECT_EQ(Stored(mensMatch), QStringLiteral("atp1"));
    EXPECT_EQ(Stored(womensMatch), QStringLiteral("wta1"));
    TADOConnection db;
    OpenNotesDatabase(db, folder.Path(), mixedPair);
    EXPECT_TRUE(DeleteNote(db, mixedPair));
    EXPECT_FALSE(Exists(mixedPair));
    EXPECT_TRUE(Exists(womensTournament));
}

TEST_F(NotesTest, NotesWrittenWithoutATourStayReadable) {
    // A database of the earlier layout: no tour column, one note.
    {
        TADOConnection old(QStringLiteral("Data Source=mynotes.mdb"));
        OpenCreatingFile(old);
        old.ExecuteNative(QStringLiteral("CREATE TABLE notes (id INTEGER, Note TEXT)"));
        old.Execute(QStringLiteral("insert into notes values (300045, 'old note')"));
    }
    const TNoteKey mixedPair = TNoteKey::Person(300045, QStringLiteral("mxt"));
    const TNoteKey womensTournament = TNoteKey::Person(300045, QStringLiteral("wta"));
    TADOConnection db;
    OpenNotesDatabase(db, folder.Path(), mixedPair);
    EXPECT_EQ(ReadNote(db, mixedPair).value_or(QString()), QStringLiteral("old note"));
    EXPECT_EQ(ReadNote(db, womensTournament).value_or(QString()), QStringLiteral("old note"));
    // Saving it gives it its tour; the row is not doubled.
    WriteNote(db, mixedPair, QStringLiteral("new note"));
    EXPECT_EQ(TableRowCount(db, QStringLiteral("notes")), 1);
    EXPECT_EQ(ReadNote(db, mixedPair).value_or(QString()), QStringLiteral("new note"));
    EXPECT_FALSE(ReadNote(db, womensTournament).has_value());
}

// A note may name any file, device or address in its pictures; the view and the
// editor read none of them, while a picture held in the note itself still shows.
TEST_F(NotesTest, NotePanesLoadNothingFromOutsideTheNote) {
    const QString picture = folder.Path() + QStringLiteral("/outside.png");
    QImage(4, 4, QImage::Format_RGB32).save(picture);
    const QUrl named[] = {QUrl::fromLocalFile(picture), QUrl(picture),
                          QUrl(QStringLiteral("file:///dev/zero")),
                          QUrl(QStringLiteral("http://127.0.0.1:1/x.png"))};
    const QUrl inside(
        QStringLiteral("data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAf"
                       "FcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg=="));
    TNoteView view;
    TNotepadForm editor(nullptr, QStringLiteral("Title"), TNoteKey::Person(7, "atp"));
    for (QTextDocument* document : {view.document(), editor.DBRichEdit1->document()}) {
        for (const QUrl& url : named) {
            SCOPED_TRACE(url.toString().toStdString());
            document->setHtml(QStringLiteral("<img src=\"%1\">").arg(url.toString()));
            EXPECT_NE(ShownPicture(document, url).size(), QSize(4, 4));
        }
        EXPECT_EQ(ShownPicture(document, inside).size(), QSize(1, 1));
    }
    answer = QMessageBox::No;
    editor.reject();
}

// A picture held in the note whose own text names an outside file (a drawing's
// image element) shows nothing of that file, whatever type its address claims.
TEST_F(NotesTest, PicturesInsideANoteShowNoOutsideFile) {
    const QString outside = folder.Path() + QStringLiteral("/outside.png");
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(outside));
    const QByteArray drawing =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
        "width='40' height='40'><image xlink:href='" +
        outside.toUtf8() + "' x='0' y='0' width='40' height='40'/></svg>";
    TNoteView view;
    TNotepadForm editor(nullptr, QStringLiteral("Title"), TNoteKey::Person(7, "atp"));
    for (QTextDocument* document : {view.document(), editor.DBRichEdit1->document()}) {
        for (const char* type : {"image/svg+xml", "image/png", "text/plain"}) {
            SCOPED_TRACE(type);
            document->setHtml(QStringLiteral("<p>x</p><img src=\"data:%1;base64,%2\">")
                                  .arg(QLatin1String(type), QLatin1String(drawing.toBase64())));
            QImage canvas(200, 200, QImage::Format_RGB32);
            canvas.fill(Qt::white);
            {
                QPainter painter(&canvas);
                document->drawContents(&painter);
            }
            int redPixels = 0;
            for (int y = 0; y < canvas.height(); ++y)
                for (int x = 0; x < canvas.width(); ++x)
                    redPixels += canvas.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
            EXPECT_EQ(redPixels, 0);
        }
    }
    answer = QMessageBox::No;
    editor.reject();
}

TEST_F(NotesTest, TheEditorCreatesAMissingDatabaseAndKeepsItsSizes) {
    ASSERT_FALSE(QFileInfo::exists(folder.FilePath(QStringLiteral("mymatches.mdb"))));
    {
        TNotepadForm form(nullptr, QString(), TNoteKey::Match(5, 6, 7, 8, QStringLiteral("wta")));
        EXPECT_TRUE(QFileInfo::exists(folder.FilePath(QStringLiteral("mymatches.mdb"))));
        // Without stored values the window has its default size.
        EXPECT_EQ(form.size(), QSize(523, 356).expandedTo(form.minimumSize()));
        // The size box stops at 64, and what it shows is what the text gets.
        form.FontSize->setValue(100);
        EXPECT_EQ(form.FontSize->value(), 64);
        form.FontSize->setValue(0);
        EXPECT_EQ(form.FontSize->value(), 1);
        form.FontSize->setValue(12);
        EXPECT_EQ(qRound(form.DBRichEdit1->currentCharFormat().fontPointSize()), 12);
        form.resize(600, 400);
        form.reject();
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(SettingsKeyPath(), false));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("NoteX")), 600);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("NoteY")), 400);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("NoteSize")), 12);
}

TEST_F(NotesTest, ToolbarIsWholeAtTheLeastSize) {
    TNotepadForm form(nullptr, QStringLiteral("Title"), TNoteKey::Person(7, QStringLiteral("atp")));
    form.show();
    form.resize(form.minimumSize());
    QApplication::processEvents();
    ASSERT_EQ(form.width(), form.minimumWidth());
    EXPECT_LE(form.Panel1->geometry().right(), form.rect().right());
    for (QWidget* control : form.Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isVisible())
            continue;
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(form.Panel1->rect().contains(control->geometry()));
        // Buttons and boxes no narrower than they ask; the font box is checked below.
        if (control != form.FontName) {
            EXPECT_GE(control->width(), control->minimumSizeHint().width());
        }
    }
    // The font box shows its whole name (the buttons were checked above).
    const QLineEdit* name = form.FontName->lineEdit();
    ASSERT_TRUE(name);
    const QMargins margins = name->textMargins();
    EXPECT_GE(name->contentsRect().width() - margins.left() - margins.right() - 4,
              name->fontMetrics().horizontalAdvance(form.FontName->currentText()))
        << form.FontName->currentText().toStdString();
}

// Read-only data: the editor opens with the note, Save and Delete say why
// they cannot, closing with changes asks nothing, and a notes file that does
// not exist is not created.
TEST_F(NotesTest, ReadOnlyDataShowsTheNoteAndSavingSaysWhy) {
    const TNoteKey key = TNoteKey::Person(7, QStringLiteral("atp"));
    Edit(key, QStringLiteral("kept words"), QMessageBox::Yes);
    const QString stored = Stored(key);
    const QString reason = QStringLiteral("The program folder is read-only.");
    SetDatabasesReadOnly(reason);
    struct Restore {
        ~Restore() { SetDatabasesReadOnly(QString()); }
    } restore;
    {
        TNotepadForm form(nullptr, QString(), key);
        form.show();
        EXPECT_TRUE(form.DBRichEdit1->toPlainText().contains(QStringLiteral("kept words")));
        Type(form, QStringLiteral("new words"));
        answer = QMessageBox::Yes;
        for (QToolButton* button : {form.SaveButton, form.DeleteButton}) {
            questions.clear();
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(questions, QStringList{reason}) << button->objectName().toStdString();
            EXPECT_TRUE(form.isVisible());
        }
        questions.clear();
        form.reject();
        EXPECT_TRUE(questions.isEmpty());
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_EQ(Stored(key), stored);
    const TNoteKey match = TNoteKey::Match(1, 2, 3, 4, QStringLiteral("atp"));
    TNotepadForm form(nullptr, QString(), match);
    EXPECT_TRUE(form.DBRichEdit1->toPlainText().isEmpty());
    EXPECT_FALSE(QFile::exists(folder.FilePath(NotesFileName(match))));
}

// A notes table that fails: Save shows the database's message and keeps the
// text in the window, which a closing Yes then does not close.
TEST_F(NotesTest, AFailedSaveKeepsTheNoteOpen) {
    const TNoteKey key = TNoteKey::Person(8, QStringLiteral("atp"));
    TNotepadForm form(nullptr, QString(), key);
    form.show();
    form.ADOConnection1.ExecuteNative(QStringLiteral("drop table notes"));
    Type(form, QStringLiteral("unsaved"));
    QTest::mouseClick(form.SaveButton, Qt::LeftButton);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("notes"))) << questions[0].toStdString();
    EXPECT_TRUE(form.DBRichEdit1->document()->isModified());
    answer = QMessageBox::Yes;
    form.reject();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.DBRichEdit1->toPlainText(), QStringLiteral("unsaved"));
}

} // namespace
