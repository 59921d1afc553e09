// The details window's card and notes tab, and the photo window: card texts
// for birth dates around 29 February, a player without photo, birth date or
// ranking, the best rank and category ticks, the note written from the tab.

#include "core/settings_values.h"
#include "data/notes_store.h"
#include "data/tennis_schema.h"
#include "data/user_schema.h"
#include "details/detail_form.h"
#include "details/details_services.h"
#include "details/note_view.h"
#include "details/notepad_form.h"
#include "details/photo_form.h"
#include "details/player_card.h"
#include "platform/chart/chart.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "platform/settings/registry.h"
#include "tests/support/test_support.h"
#include "tests/support/window_check.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Stands in for the language table: the entry number comes back as text, so Lang(272) gives "E272"
// and a check can tell exactly which entry a window asked for.
QString Lang(int entry) {
    return QStringLiteral("E%1").arg(entry);
}

// Today is passed in, so the results do not depend on the clock. Days counts to the birthday of
// the current year and goes negative once that has passed: from 20 June to 15 June gives -5. For
// 29 February it runs on to the next leap year instead: from 1 March 2021 to 29 February 2024 is
// 1095 days, not a negative number.
TEST(PlayerCard, AgeDaysWeekdayAndSign) {
    const struct {
        const char* Birth;
        QDate Today;
        const char* Age;
        const char* Days;
        bool Birthday;
        // The weekday of the birth, not of Today: 200 plus the day's number with Monday as 1.
        // 15.06.1990 was a Friday, hence 205.
        int Weekday; // language entry
        // Zero-based index of the sign. Its name is language entry 248 + Sign, so 29 February with
        // index 1 takes entry 249.
        int Sign;
    } cases[] = {
        {"15.06.1990", QDate(2020, 6, 10), "29", "5", false, 205, 4},
        {"15.06.1990", QDate(2020, 6, 15), "30", "0", true, 205, 4},
        {"15.06.1990", QDate(2020, 6, 20), "30", "-5", false, 205, 4},
        // 29 February: the birthday counts to the next one that exists; the age
        // is the true age, a year more from 1 March in common years.
        {"29.02.1988", QDate(2021, 1, 10), "32", "1145", false, 201, 1},
        {"29.02.1988", QDate(2021, 3, 1), "33", "1095", false, 201, 1},
        {"29.02.1988", QDate(2024, 1, 10), "35", "50", false, 201, 1},
        {"29.02.1988", QDate(2024, 2, 29), "36", "0", true, 201, 1},
        {"29.05.1990", QDate(2021, 1, 10), "30", "139", false, 202, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Birth) + " " + c.Today.toString().toStdString());
        const TCardTexts card = CardTexts(QStringLiteral("Ana Bell"), QStringLiteral("ESP"),
                                          QString::fromLatin1(c.Birth), Lang, c.Today);
        EXPECT_EQ(card.NameLine, QStringLiteral("Ana Bell (ESP)"));
        EXPECT_TRUE(card.BirthKnown);
        EXPECT_EQ(card.Age, QLatin1String(c.Age));
        EXPECT_EQ(card.Days, QLatin1String(c.Days));
        EXPECT_EQ(card.Birthday, c.Birthday);
        EXPECT_EQ(card.Weekday, u'(' + Lang(c.Weekday) + u')');
        EXPECT_EQ(card.ZodiacIndex, c.Sign);
        EXPECT_EQ(card.ZodiacName, Lang(248 + c.Sign));
    }
    // Index 1 is the sign the 29 February rows expect, and its range does include that day.
    EXPECT_EQ(ZodiacDatesText(1), QStringLiteral("19.02-20.03"));
}

// A birth date that cannot be used, whether missing, plain words or a well-formed day that does
// not exist such as 31.02.1990, must give the same "N/A" card. No date for today is passed,
// because nothing on this card depends on it.
TEST(PlayerCard, UnknownBirthDatesAndBestRank) {
    for (const char* birth : {"N/A", "", "31.02.1990", "soon"}) {
        SCOPED_TRACE(birth);
        const TCardTexts card =
            CardTexts(QStringLiteral("X"), QStringLiteral("FRA"), QString::fromLatin1(birth), Lang);
        EXPECT_FALSE(card.BirthKnown);
        EXPECT_EQ(card.BirthDate, QStringLiteral("N/A"));
        // -1 marks "no sign". The name then comes from entry 272 rather than from 248 + index,
        // which would give 247.
        EXPECT_EQ(card.ZodiacIndex, -1);
        EXPECT_EQ(card.ZodiacName, Lang(272));
        EXPECT_TRUE(card.ZodiacDates.isEmpty());
    }
    // Without a stored rank the card still shows a text, ">500", and no empty brackets for the
    // missing date.
    EXPECT_EQ(BestRankText(QString(), QString()), QStringLiteral(">500"));
    EXPECT_EQ(BestRankText(QStringLiteral("3"), QStringLiteral("14.08.2006")),
              QStringLiteral("3 (14.08.2006)"));
}

// Gives each test its own program folder, settings file and tennis database, and points the global
// details services at them. Windows built in a test then read this data through the services, so
// SetUp must have run before a form is constructed.
class DetailWindow : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        // Windows write their position to the settings when they close. A store in the temporary
        // folder keeps those writes away from the user's settings and from the next test.
        TRegistry::SetStorePath(config.filePath(QStringLiteral("Vantero.conf")));
        EnsureUserDatabases(folder.Path());
        // The file and its tables must exist before the inserts below. The windows later reach the
        // same data through the ConnectionString service.
        TADOConnection db(QStringLiteral("Data Source=Vantero.mdb"));
        OpenCreatingFile(db);
        CreateTennisSchema(db);
        // Player 7 of the women's tour: ranked 3 first on 14.08.2006, in
        // categories 1 and 30; player 8 never ranked.
        for (auto [pos, date] : {std::pair{5, QDate(2006, 7, 3)},
                                 {3, QDate(2006, 8, 14)},
                                 {3, QDate(2006, 8, 21)},
                                 {4, QDate(2006, 9, 1)}})
            db.Execute(QStringLiteral("insert into ratings_wta (id_p_r, pos_r, date_r) values "
                                      "(7, :1, :2)"),
                       {pos, DateToDayNumber(date)});
        // Column numbers start at 1 while the form's CategoryBoxes start at 0: cat1 is box 0 and
        // cat30 is box 29.
        db.Execute(
            QStringLiteral("insert into categories_wta (id_p, cat1, cat30) values (7, 1, 1)"));
        db.Close();
        DetailsServices& services = detailsServices();
        // The services are one shared object, so they are reset before being filled; a value left
        // by another test cannot leak in.
        services = DetailsServices();
        services.LangText = Lang;
        services.TourSuffix = [] { return QStringLiteral("wta"); };
        services.ProgramDir = [this] { return folder.Path() + u'/'; };
        services.ConnectionString = [] { return QStringLiteral("Data Source=Vantero.mdb"); };
        // Addresses are collected in a list, so following a link in a test starts no browser.
        services.OpenURL = [this](const QString& url, bool) { opened << url; };
    }
    // Some of the service functions hold a pointer to this fixture. They must be dropped before it
    // is destroyed, or a later call would use a dead object.
    void TearDown() override {
        detailsServices() = DetailsServices();
        TRegistry::SetStorePath(QString());
    }

    TDetailSubject Subject(int id, const QString& birth) {
        TDetailSubject s;
        s.PlayerId = id;
        // A women's player has its notes under the player id plus 100000, so player 7 has key
        // 100007. Tests that insert or look up a note must use the same sum.
        s.NoteKey = id + 100000;
        s.Tour = QStringLiteral("wta");
        s.Name = QStringLiteral("Zoë Ångström");
        s.BirthDate = birth;
        s.Country = QStringLiteral("SWE");
        s.RankText = QStringLiteral("12  |  40");
        return s;
    }

    // The test framework builds a new fixture for each test, so these folders start fresh and
    // outlive TearDown.
    TempProgramFolder folder;
    QTemporaryDir config;
    QStringList opened;
};

// Player 8 has no row in the ratings or the categories and no photo file, so this covers the
// fallback of each part of the card at once.
TEST_F(DetailWindow, OpensWithoutPhotoBirthDateOrRanking) {
    TDetailForm form(nullptr, Subject(8, QStringLiteral("N/A")));
    form.FormShow();
    EXPECT_EQ(form.NameLabel->text(), QStringLiteral("Zoë Ångström (SWE)"));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("N/A"));
    EXPECT_EQ(form.Label43->text(), QStringLiteral(">500"));
    EXPECT_EQ(form.Label29->text(), Lang(272));
    // The window itself is not shown here, so isVisible() would be false for all its children.
    // isVisibleTo() asks whether the child would appear once the form does.
    EXPECT_FALSE(form.Image2->isVisibleTo(&form));
    EXPECT_FALSE(form.Label4->isVisibleTo(&form));
    // The panel takes the picture's place: with a photo Image2 shows and Panel1 is hidden, without
    // one it is the other way round.
    EXPECT_TRUE(form.Panel1->isVisibleTo(&form));
    for (QCheckBox* box : form.CategoryBoxes)
        EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet1);
}

// A name is shown as the text it is: markup in it draws no table and loads no
// picture, so the card keeps its size.
TEST_F(DetailWindow, NamesAreShownAsText) {
    const QString markup = QStringLiteral("<table width=3000 height=3000><tr><td>"
                                          "<img src=\"/dev/zero\"></td></tr></table>");
    TDetailSubject subject = Subject(8, QStringLiteral("N/A"));
    subject.Name = markup;
    TDetailForm form(nullptr, subject);
    form.FormShow();
    EXPECT_EQ(form.NameLabel->text(), markup + QStringLiteral(" (SWE)"));
    // Drawn as rich text, the table would ask for a height of about 3000 pixels; as plain text the
    // label stays far below 200.
    EXPECT_LT(form.NameLabel->sizeHint().height(), 200);
    // The same markup goes in as both names, the tournament and the result, since any one of them
    // could blow up the window.
    TPhotoForm photo(123, 45678, markup, markup, QStringLiteral("02.03.2024"), markup, markup,
                     nullptr);
    EXPECT_EQ(photo.Label6->text(), markup);
    EXPECT_LT(photo.sizeHint().height(), 1000);
}

// Going through the tabs keeps the window's width: it does not jump when a
// tab whose content changed while hidden comes forward.
TEST_F(DetailWindow, WidthStaysWhenTheTabsChange) {
    TDetailForm form(nullptr, Subject(7, QStringLiteral("29.02.1988")));
    form.show();
    QApplication::processEvents();
    // Loaded before the width is measured: the content of hidden tabs has changed by then, and the
    // loop checks that bringing those tabs forward does not widen the window.
    form.LoadCareer();
    QApplication::processEvents();
    const int width = form.width();
    for (int tab = 0; tab < form.PageControl1->count(); ++tab) {
        form.PageControl1->setCurrentIndex(tab);
        // Layout changes are carried out when events are processed. Without this the width would
        // be compared before a jump could happen.
        QApplication::processEvents();
        EXPECT_EQ(form.width(), width) << "tab " << tab;
    }
}

TEST_F(DetailWindow, CardRankPhotoCategoriesAndNotes) {
    // QImage::save() does not create folders, so the path has to exist first.
    QDir().mkpath(folder.FilePath(QStringLiteral("photo/wta")));
    QImage photo(90, 100, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    // The photo is found by tour folder and by player id padded to five digits: 7 becomes
    // wta/00007.jpg.
    ASSERT_TRUE(photo.save(folder.FilePath(QStringLiteral("photo/wta/00007.jpg"))));
    {
        // The inner block closes this connection before the form opens and reads the note.
        TADOConnection info(QStringLiteral("Data Source=Info.mdb"));
        info.Open();
        info.Execute(QStringLiteral("insert into notes (id, Note) values (100007, "
                                    "'Profile at www.example.org/zoe')"));
    }
    TDetailForm form(nullptr, Subject(7, QStringLiteral("29.02.1988")));
    form.FormShow();
    // The best rank is the lowest number, with the first day it was held. Of 5, 3, 3 and 4 that is
    // 3, and 14.08.2006 wins over 21.08.2006.
    EXPECT_EQ(form.Label43->text(), QStringLiteral("3 (14.08.2006)"));
    EXPECT_EQ(form.Label22->text(), QStringLiteral("12  |  40"));
    EXPECT_EQ(form.Label29->text(), Lang(249));
    EXPECT_TRUE(form.Image2->isVisibleTo(&form));
    EXPECT_FALSE(form.Panel1->isVisibleTo(&form));
    EXPECT_TRUE(form.CategoryBoxes[0]->isChecked());
    EXPECT_TRUE(form.CategoryBoxes[29]->isChecked());
    EXPECT_FALSE(form.CategoryBoxes[1]->isChecked());
    // The shipped profile with its address as a link.
    EXPECT_TRUE(form.DBRichEdit3->toPlainText().contains(QStringLiteral("Profile")));
    EXPECT_TRUE(
        form.DBRichEdit3->toHtml().contains(QStringLiteral("href=\"http://www.example.org/zoe\"")));
    // The notes button: the note written in the editor shows at once.
    EXPECT_TRUE(form.DBRichEdit1->toPlainText().isEmpty());
    // The click below does not return until the editor closes. The timer is therefore queued first
    // and fires inside the editor's own event loop; placed after the click it would never get to
    // close the editor.
    QTimer::singleShot(0, [] {
        ASSERT_NE(NotepadForm, nullptr);
        NotepadForm->DBRichEdit1->insertPlainText(
            QStringLiteral("Serves well, see https://example.org"));
        // Saved before closing, so the editor has no unsaved change left to ask about.
        NotepadForm->SaveButtonClick();
        NotepadForm->reject();
    });
    form.Button5->click();
    // The global pointer is cleared once the editor is gone; inside the timer it was set.
    EXPECT_EQ(NotepadForm, nullptr);
    EXPECT_TRUE(form.DBRichEdit1->toPlainText().contains(QStringLiteral("Serves well")));
    EXPECT_TRUE(NoteExists(folder.Path(), TNoteKey::Person(100007, QStringLiteral("wta"))));
    // Closing keeps the window's place.
    form.move(40, 50);
    // Closing through reject() is what stores the position, so the settings are read after it and
    // DetailX0 holds the 40 given to move().
    form.reject();
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(SettingsKeyPath(), false));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("DetailX0")), 40);
}

TEST(NoteLinks, BareAddressesBecomeLinks) {
    TestApplication();
    TNoteView view;
    // The full stop and the comma right after an address belong to the sentence and must stay out
    // of the link: "a." links to "/a".
    view.ShowNote(QStringLiteral(
        "Site: https://example.org/a. Mail mailto:x@example.org, or www.example.com"));
    const QString html = view.toHtml();
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"https://example.org/a\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"mailto:x@example.org\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"http://www.example.com\"")));
    // Marking again makes nothing new.
    EXPECT_EQ(MarkLinks(view.document()), 0);
}

TEST(NoteLinks, ALongSingleParagraphIsMarkedInOneEdit) {
    TestApplication();
    // Two thousand addresses in one paragraph of some 150 KB.
    QString note;
    for (int i = 0; i < 2000; ++i)
        note += QStringLiteral("Seen on https://example.org/match/%1, as the notes say; ").arg(i);
    // Each change lays the whole paragraph out again: the marking is one
    // change, however many links it makes.
    QTextDocument document;
    // The text is set before the signal is connected, so that this change is not counted along
    // with the marking.
    document.setPlainText(note);
    int changes = 0;
    QObject::connect(&document, &QTextDocument::contentsChange, &document,
                     [&changes] { ++changes; });
    EXPECT_EQ(MarkLinks(&document), 2000);
    EXPECT_LE(changes, 1);
    TNoteView view;
    view.resize(400, 300);
    view.show();
    view.ShowNote(note);
    // The loop below walks the first block alone, so the note must really be a single paragraph
    // for the count to cover it all.
    ASSERT_EQ(view.document()->blockCount(), 1);
    QStringList hrefs;
    // A run of text with one format is one fragment, so each link appears once, between stretches
    // of ordinary text.
    for (auto it = view.document()->begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isAnchor())
            hrefs << it.fragment().charFormat().anchorHref();
    ASSERT_EQ(hrefs.size(), 2000);
    EXPECT_EQ(hrefs.first(), QStringLiteral("https://example.org/match/0"));
    EXPECT_EQ(hrefs.last(), QStringLiteral("https://example.org/match/1999"));
}

// The scroll bar shows as the note needs it, whatever the pane guessed before
// laying the note out.
TEST(NoteLinks, TheScrollBarShowsOnlyForNotesThatDoNotFit) {
    TestApplication();
    const QString words = QStringLiteral("A long rally at https://example.org/x and more words. ");
    const struct {
        const char* name;
        QString note;
        bool wrap;
        bool vertical;
    } cases[] = {
        {"short", QStringLiteral("Short note"), true, false},
        {"long paragraph", words.repeated(2000), true, true},
        {"long line unwrapped", words.repeated(2000), false, false},
        {"many lines unwrapped", (words + u'\n').repeated(200), false, true},
        {"short after long", QStringLiteral("Short again"), true, false},
    };
    // One view serves all the rows, and their order matters: the last row checks that the bar goes
    // away again after notes that needed it.
    TNoteView view;
    view.resize(400, 300);
    // A scroll bar counts as visible only when its window is shown, so without this the rows
    // expecting a bar would fail.
    view.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view.SetWordWrap(c.wrap);
        view.ShowNote(c.note);
        QApplication::processEvents();
        // Whatever the view does with the policy while it lays out a note, it must be back to "as
        // needed" afterwards, or a later resize could not bring the bar in or out.
        EXPECT_EQ(view.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        // The unwrapped long line needs no vertical bar, as it is a single line however wide; 200
        // short lines do not fit in 300 pixels.
        EXPECT_EQ(view.verticalScrollBar()->isVisible(), c.vertical);
        EXPECT_EQ(view.document()->defaultFont(), view.font());
    }
}

// Uses the same set-up under a suite name of its own.
class PhotoWindow : public DetailWindow {};

TEST_F(PhotoWindow, ShowsBothPlayersWithTheirShippedNotes) {
    {
        TADOConnection info(QStringLiteral("Data Source=Info.mdb"));
        info.Open();
        info.Execute(QStringLiteral("insert into notes (id, Note) values (100123, 'Winner note')"));
        info.Execute(QStringLiteral("insert into notes (id, Note) values (145678, 'Loser note')"));
        // The bare id 123 is a different key from 100123. This row must not appear in the winner's
        // pane, which it would if the 100000 were left out.
        info.Execute(QStringLiteral("insert into notes (id, Note) values (123, 'Men only')"));
    }
    TPhotoForm form(123, 45678, QStringLiteral("Ann"), QStringLiteral("Bea"),
                    QStringLiteral("02.03.2024"), QStringLiteral("Rock & Roll Open"),
                    QStringLiteral("6-4 6-3"), nullptr);
    // The ampersand must come through unchanged, neither dropped nor turned into an HTML entity.
    EXPECT_EQ(form.Label4->text(), QStringLiteral("Rock & Roll Open"));
    EXPECT_EQ(form.Label6->text(), QStringLiteral("Ann"));
    EXPECT_EQ(form.Label3->text(), QStringLiteral("6-4 6-3"));
    EXPECT_EQ(form.DBRichEdit1->toPlainText(), QStringLiteral("Winner note"));
    EXPECT_EQ(form.DBRichEdit2->toPlainText(), QStringLiteral("Loser note"));
    // No photo files were written, so both players show the panel in place of a picture.
    EXPECT_TRUE(form.Panel1->isVisibleTo(&form));
    EXPECT_TRUE(form.Panel2->isVisibleTo(&form));
    EXPECT_EQ(form.windowTitle(), Lang(646));
}

} // namespace

// On a dark desktop every fixed-colour text of every tab reads on what it is
// drawn on: "Photo not available", the card's colours, the streaks and ranks.
TEST_F(DetailWindow, FixedColourTextsReadUnderADarkPalette) {
    // Declared before the form, so the window is built and drawn under the dark palette.
    const DarkPalette dark;
    TDetailForm form(nullptr, Subject(7, QStringLiteral("03.05.1990")));
    form.FormShow();
    form.show();
    for (int tab = 0; tab < form.PageControl1->count(); ++tab) {
        form.PageControl1->setCurrentIndex(tab);
        QApplication::processEvents();
        // The check is repeated with each tab in front, and the message lists the texts that
        // failed on it.
        const QStringList faults = UnreadableTexts(&form);
        EXPECT_TRUE(faults.isEmpty()) << "tab " << tab << ":\n" << faults.join(u'\n').toStdString();
    }
}

// A larger window gives the surface pies larger boxes, and the surface ranks
// below the streaks keep their whole height.
TEST_F(DetailWindow, SurfacePiesAndRanksGrowWithTheWindow) {
    TDetailForm form(nullptr, Subject(7, QStringLiteral("03.05.1990")));
    form.FormShow();
    form.show();
    // The tab has to be in front and laid out before the first measurement, otherwise the starting
    // size would not be the one a user sees.
    form.PageControl1->setCurrentWidget(form.TabSheet4);
    QApplication::processEvents();
    const QSize before = form.Chart3->size();
    form.resize(form.width() + 600, form.height() + 400);
    QApplication::processEvents();
    const QSize after = form.Chart3->size();
    // The charts share the added space with the rest of the tab, so a part of it is enough: at
    // least 150 of the 600 extra pixels in width and 75 of the 400 in height.
    EXPECT_GE(after.width(), before.width() + 150);
    EXPECT_GE(after.height(), before.height() + 75);
    for (QLabel* rank : {form.RBSPanel, form.HardPanel, form.GrassPanel})
        EXPECT_GE(rank->height(), rank->sizeHint().height()) << rank->objectName().toStdString();
    // The growing charts must not push the panel past the lower edge of the tab, where it would be
    // cut off.
    EXPECT_LE(form.Panel7->geometry().bottom(), form.TabSheet4->height());
}
