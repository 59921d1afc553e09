// The draw window on a small tennis database: what the draw query reads, the
// picture it shows, its keys (picture, PDF, workbook, HTML) and the opener's
// message for a draw that gives no bracket.

#include "platform/desktop/save_dialog.h"
#include "platform/ui/message_box.h"
#include "tests/data/tennis_db_fixture.h"
#include "tests/support/box_answer.h"
#include "tests/support/file_dialog_answer.h"
#include "tests/today/draw_fixture.h"
#include "today/grid_form.h"
#include "today/today_services.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

namespace {

class GridFormTest : public TennisDbTest {
protected:
    void SetUp() override {
        todayServices() = TodayServices();
        todayServices().LangText = [](int entry) { return QStringLiteral("E%1").arg(entry); };
        todayServices().ProgramVersion = [] { return QStringLiteral("1.0"); };
        SetMessageBoxHandler([this](QWidget* parent, const QString& text, const QString& caption,
                                    QMessageBox::Icon, QMessageBox::StandardButtons) {
            messages << caption + u':' + text;
            owners << parent;
            return QMessageBox::Ok;
        });
        SetSaveFileChooser([this](QWidget*, const SaveFileDialog& dialog) {
            proposed << dialog.FileName + u'|' + dialog.DefaultExt;
            return chosen;
        });
    }
    void TearDown() override {
        SetMessageBoxHandler({});
        SetSaveFileChooser({});
        todayServices() = TodayServices();
    }

    QStringList messages, proposed;
    QList<QWidget*> owners;
    QString chosen;
};

} // namespace

TEST_F(GridFormTest, ReadsTheCurrentDrawWithOpenPlacesEmpty) {
    WriteFixtureDraw(db, 7, FixtureCurrentDraw(32, 5));
    const TDrawData data = LoadDraw(db, QStringLiteral("atp"), 7, true, false, false);
    EXPECT_TRUE(data.FromToday);
    ASSERT_EQ(data.Rows.size(), 31u);
    EXPECT_EQ(data.Rows.front().Name1, FixtureName(1));
    EXPECT_EQ(data.Rows.front().Seed1, QStringLiteral("1"));
    EXPECT_TRUE(data.Rows.back().Name1.isEmpty()); // the final's open places
    EXPECT_EQ(data.Name, QStringLiteral("Alpha/Beta Open"));
    EXPECT_EQ(DrawCaption(data),
              QStringLiteral("Alpha/Beta Open, FRA, 06.05.2024, Clay. Men. Main Draw Singles."));
    // Nothing of the doubles draw, nothing of the qualifying.
    EXPECT_TRUE(LoadDraw(db, QStringLiteral("atp"), 7, true, false, true).Rows.empty());
}

TEST_F(GridFormTest, CurrentTournamentWithoutTodaysRowsIsReadFromItsMatches) {
    WriteFixtureDraw(db, 8, FixturePastDraw(32, 5));
    const TDrawData data = LoadDraw(db, QStringLiteral("atp"), 8, true, false, false);
    EXPECT_FALSE(data.FromToday);
    ASSERT_EQ(data.Rows.size(), 31u);
    EXPECT_EQ(data.Rows.front().Round, 12);
    EXPECT_EQ(RebuildPastMainDraw(data, 5)[0][2].Id1, 5);
}

TEST_F(GridFormTest, WindowShowsTheBracketAndSavesItsFiles) {
    WriteFixtureDraw(db, 8, FixturePastDraw(32, 5));
    TGridForm form(nullptr, 8, false, false, false);
    ASSERT_TRUE(form.HasDraw());
    EXPECT_EQ(form.windowTitle(),
              QStringLiteral("Alpha/Beta Open, FRA, 06.05.2024, Clay. Men. Main Draw Singles."));
    form.Timer1Timer();
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_EQ(form.Picture.size(), QSize(1020, 713));
    EXPECT_EQ(form.Image1->size(), QSize(1020, 713));
    // The wheel moves the view 42 pixels a step.
    form.resize(600, 400);
    form.show();
    QWheelEvent down(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form.ScrollBox1->viewport(), &down);
    QApplication::sendEvent(form.ScrollBox1->viewport(), &down);
    EXPECT_EQ(form.ScrollBox1->verticalScrollBar()->value(), 84);
    const QImage before = form.Picture.toImage();

    // B: the picture with the credit strip, whatever the case of the key.
    chosen = folder.FilePath(QStringLiteral("draw"));
    form.FormKeyDown(Qt::Key_B);
    EXPECT_EQ(proposed.value(0), QStringLiteral("Alpha-Beta Open|bmp"));
    QImage saved(folder.FilePath(QStringLiteral("draw.bmp")), "BMP");
    EXPECT_EQ(saved.size(), QSize(1020, 733));
    EXPECT_EQ(form.Picture.toImage(), before);

    // A failed write says so and leaves the picture as it was.
    chosen = folder.FilePath(QStringLiteral("missing/folder/draw.bmp"));
    form.FormKeyDown(Qt::Key_B);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("E1:")));
    EXPECT_EQ(owners[0], &form);
    EXPECT_EQ(form.Picture.toImage(), before);

    const struct {
        int Key;
        const char *File, *Start;
    } exports[] = {{Qt::Key_A, "draw.pdf", "%PDF"},
                   {Qt::Key_E, "draw.xlsx", "PK"},
                   {Qt::Key_H, "draw.html", "<"}};
    for (const auto& e : exports) {
        chosen = folder.FilePath(QStringLiteral("draw"));
        form.FormKeyDown(e.Key);
        QFile file(folder.FilePath(QLatin1StringView(e.File)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << e.File;
        EXPECT_TRUE(file.readAll().trimmed().startsWith(e.Start)) << e.File;
    }
    EXPECT_EQ(form.Report.PageCount(), 1);
    EXPECT_EQ(messages.size(), 1);
    // The workbook writes the score as the boxes show it: tie-break points
    // raised beside their set, not glued to its games ("77 610 6").
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), folder.FilePath("draw.xlsx"),
                                          QStringLiteral("xl/sharedStrings.xml")});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    const QString strings = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_TRUE(strings.contains(QStringLiteral("7\u2077 6\u00B9\u2070 6")))
        << strings.toStdString();
    EXPECT_FALSE(strings.contains(QStringLiteral("77 610 6")));

    // A cancelled dialog writes nothing.
    chosen.clear();
    QFile::remove(folder.FilePath(QStringLiteral("draw.pdf")));
    form.FormKeyDown(Qt::Key_A);
    EXPECT_FALSE(QFile::exists(folder.FilePath(QStringLiteral("draw.pdf"))));
}

// Every save command of the window, pressed on the window, with the name of an
// existing file typed into the real save dialog (with its extension and
// without, which the command adds) and Enter at the question: the file stays
// as it was, and the question named it.
TEST_F(GridFormTest, SavingOverAnExistingFileAsksAndEnterKeepsIt) {
    WriteFixtureDraw(db, 8, FixturePastDraw(32, 5));
    SetSaveFileChooser({});
    SetMessageBoxHandler({});
    TGridForm form(nullptr, 8, false, false, false);
    form.Timer1Timer();
    form.resize(600, 400);
    form.show();
    QApplication::setActiveWindow(&form);
    const QByteArray kept("seventeen bytes!\n");
    const struct {
        Qt::Key Key;
        const char* File;  // the existing file
        const char* Typed; // the name typed in the dialog
    } commands[] = {
        {Qt::Key_B, "old.bmp", "old.bmp"},   {Qt::Key_B, "old.bmp", "old"},
        {Qt::Key_A, "old.pdf", "old.pdf"},   {Qt::Key_A, "old.pdf", "old"},
        {Qt::Key_E, "old.xlsx", "old.xlsx"}, {Qt::Key_E, "old.xlsx", "old"},
        {Qt::Key_H, "old.html", "old.html"}, {Qt::Key_H, "old.html", "old"},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(std::string(c.Typed) + " for " + c.File);
        const QString path = folder.FilePath(QLatin1StringView(c.File));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(kept);
        file.close();
        FileDialogAnswer typing(folder.FilePath(QLatin1StringView(c.Typed)));
        BoxAnswer answer(Qt::Key_Return);
        QTest::keyClick(&form, c.Key);
        EXPECT_TRUE(typing.Seen);
        EXPECT_TRUE(answer.Seen);
        EXPECT_EQ(answer.Text,
                  QLatin1StringView(c.File) + QStringLiteral(" already exists. Replace it?"));
        EXPECT_EQ(answer.Default, QMessageBox::No);
        EXPECT_TRUE(typing.StayedOpen); // No returned to the dialog
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), kept);
        file.close();
    }
}

// The proposed name saves as it is, whatever the tournament is called: never
// empty, never hidden, never longer than a file name may be, cut between two
// characters; where nothing of the name is left, the draw's own name.
TEST_F(GridFormTest, ProposedFileNamesSaveAsTheyAre) {
    const struct {
        QString Name;
        QString Proposed; // empty: a leading part of the name
    } cases[] = {
        {QStringLiteral("Open 13 Provence: Marseille"),
         QStringLiteral("Open 13 Provence- Marseille")},
        {QStringLiteral(".."), QStringLiteral("Draw")},
        {QStringLiteral("...."), QStringLiteral("Draw")},
        {QStringLiteral(" . . "), QStringLiteral("Draw")},
        {QString(), QStringLiteral("Draw")},
        {QStringLiteral(" .hidden cup. "), QStringLiteral("hidden cup")},
        {QString(300, u'x'), QString(250, u'x')},
        {QString(140, QChar(0x7db2)), QString(83, QChar(0x7db2))},
        {QString(100, u'a') + QStringLiteral("e\u0301").repeated(60), QString()},
        // One character of 601 bytes: a letter with 300 combining accents.
        {QChar(u'a') + QString(300, QChar(0x301)), QStringLiteral("Draw")},
    };
    for (const auto& c : cases) {
        const QString proposed = DrawFileName(c.Name);
        SCOPED_TRACE(proposed.toStdString());
        if (!c.Proposed.isEmpty()) {
            EXPECT_EQ(proposed, c.Proposed);
        }
        EXPECT_FALSE(proposed.isEmpty());
        EXPECT_LE(proposed.toUtf8().size(), 250);
        EXPECT_FALSE(proposed.startsWith(u'.'));
        // A combining accent stays with its letter.
        EXPECT_FALSE(proposed.endsWith(u'e') && c.Name.contains(QChar(0x301)));
        QFile file(folder.FilePath(proposed + QStringLiteral(".html")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
        file.remove();
    }
}

// Maximised on a screen larger than the draw, the picture sits in the middle of
// the window; on a smaller one it starts at the corner and scrolls.
TEST_F(GridFormTest, DrawSmallerThanTheWindowSitsInItsMiddle) {
    WriteFixtureDraw(db, 8, FixturePastDraw(32, 5));
    TGridForm form(nullptr, 8, false, false, false);
    form.Timer1Timer();
    form.setWindowState(Qt::WindowNoState);
    form.resize(1600, 1000);
    form.show();
    QApplication::processEvents();
    const QRect area = form.ScrollBox1->viewport()->rect();
    EXPECT_LE(std::abs(form.Image1->geometry().center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(form.Image1->geometry().center().y() - area.center().y()), 1);
    form.resize(600, 400);
    QApplication::processEvents();
    EXPECT_EQ(form.Image1->pos(), QPoint(0, 0));
}

TEST_F(GridFormTest, DrawWithoutABracketOpensAMessageInstead) {
    TDrawData data = FixturePastDraw(16, 4);
    data.Rows.resize(7);
    WriteFixtureDraw(db, 9, data);
    QWidget owner;
    OpenGridForm(&owner, 9, false, false, false);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("E604:")));
    EXPECT_EQ(owners[0], &owner);
    EXPECT_EQ(GridForm, nullptr);
}

TEST_F(GridFormTest, OpenerShowsTheWindowOwnedByItsOpener) {
    WriteFixtureDraw(db, 8, FixturePastDraw(32, 5));
    QWidget owner;
    owner.show();
    bool shown = false;
    QTimer::singleShot(50, [&] {
        ASSERT_NE(GridForm, nullptr);
        shown = GridForm->isVisible() && GridForm->parentWidget() == &owner && GridForm->HasDraw();
        GridForm->FormKeyDown(Qt::Key_Escape);
    });
    OpenGridForm(&owner, 8, false, false, false);
    EXPECT_TRUE(shown);
    EXPECT_EQ(GridForm, nullptr);
    EXPECT_TRUE(messages.isEmpty());
}

// At 200 % the draw is painted with twice the pixels (sharp texts and lines),
// laid out at its own size; its bitmap file keeps the draw's own size.
TEST_F(GridFormTest, DrawIsPaintedAtTheScreensRatio) {
    if (!AtScreenRatioTwo())
        return;
    WriteFixtureDraw(db, 8, FixturePastDraw(32, 5));
    TGridForm form(nullptr, 8, false, false, false);
    form.Timer1Timer();
    EXPECT_EQ(form.Picture.devicePixelRatio(), 2.0);
    EXPECT_EQ(form.Picture.size(), QSize(2040, 1426));
    EXPECT_EQ(form.Image1->size(), QSize(1020, 713));
    chosen = folder.FilePath(QStringLiteral("draw"));
    form.FormKeyDown(Qt::Key_B);
    EXPECT_EQ(QImage(folder.FilePath(QStringLiteral("draw.bmp")), "BMP").size(), QSize(1020, 733));
}
