// The exporter window driven through its controls: lists, marks, buttons and
// the run with its progress, guard against a second start and stop on close.

#include "core/settings_values.h"
#include "export/export_services.h"
#include "export/exporter_form.h"
#include "export/exporter_workbook.h"
#include "prediction/predict_presets.h"
#include "prediction/prediction_data.h"
#include "tests/export/export_fixture.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// Runs the exporter window on the shared databases with its text lookup replaced: entry 1400 reads
// "T1400". The tests can then name texts by entry number whatever the language files hold. The
// services are shared state that outlives a test, so they are copied first and put back at the
// end, including changes a test makes itself.
class ExporterForm_ : public ExportDb {
protected:
    ExporterForm_() {
        // The copy must be taken before the next line replaces LangText, or the destructor would
        // restore the replacement.
        saved = exportServices();
        exportServices().LangText = [](int entry) { return "T" + QString::number(entry); };
    }
    ~ExporterForm_() override { exportServices() = saved; }

    static QStringList items(const QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    // Reads the check marks in row order; a partly checked item would count as unchecked.
    static std::vector<bool> marks(const QListWidget* list) {
        std::vector<bool> on;
        for (int i = 0; i < list->count(); ++i)
            on.push_back(list->item(i)->checkState() == Qt::Checked);
        return on;
    }

    ExportServices saved;
};

// The steps build on each other: each block starts from the marks the one before it left, so their
// order matters.
TEST_F(ExporterForm_, ListsShowTournamentsAndTheHighlightedOnesMatchesWithTheirMarks) {
    TExporterForm form(nullptr);
    EXPECT_EQ(form.windowTitle(), "T1400");
    EXPECT_EQ(form.Label2->text(), "T1402:");
    EXPECT_EQ(form.Button5->text(), form.Button2->text());
    // Tournament 31 has no name in the database, so the window builds one from text entry 3 and
    // the id.
    EXPECT_EQ(items(form.CheckListBox1),
              QStringList({"Event 2024 [ATP]", "Clay Cup [ATP]", "T3 31 [ATP]", "Grass Open [WTA]",
                           "Sun Cup [WTA]"}));
    EXPECT_EQ(marks(form.CheckListBox1), std::vector<bool>(5, true));
    EXPECT_EQ(form.CheckListBox1->currentRow(), 0);
    EXPECT_EQ(items(form.CheckListBox2).size(), 3);
    EXPECT_TRUE(form.CheckListBox2->isEnabled());

    // A match's mark reaches the data and survives looking at another tournament.
    form.CheckListBox2->item(1)->setCheckState(Qt::Unchecked);
    // Row 1 is Alpha - Beta, as the round 5 match is listed above it. List rows and the entries of
    // Matches share the same index.
    EXPECT_FALSE(form.Tournaments[0].Matches[1].Selected);
    form.CheckListBox1->setCurrentRow(1);
    EXPECT_EQ(items(form.CheckListBox2), QStringList{"Dan Delta (ESP) - Eli Eta (ESP)   [First]"});
    form.CheckListBox1->setCurrentRow(2);
    EXPECT_EQ(form.CheckListBox2->count(), 0);
    form.CheckListBox1->setCurrentRow(0);
    // The match list was refilled twice in between, so these marks can only have come back from
    // the data.
    EXPECT_EQ(marks(form.CheckListBox2), (std::vector<bool>{true, false, true}));

    // An unchecked tournament shows its matches greyed with their marks.
    form.CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(form.CheckListBox2->isEnabled());
    EXPECT_EQ(marks(form.CheckListBox2), (std::vector<bool>{true, false, true}));
    form.CheckListBox1->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(form.CheckListBox2->isEnabled());

    // Button4 inverts, Button2 checks all and Button3 clears all. From {true, false, true}, two
    // inversions return to the starting marks before the other two are tried.
    const struct {
        QPushButton* button;
        std::vector<bool> matches;
    } matchButtons[] = {{form.Button4, {false, true, false}},
                        {form.Button4, {true, false, true}},
                        {form.Button2, {true, true, true}},
                        {form.Button3, {false, false, false}}};
    for (const auto& step : matchButtons) {
        step.button->click();
        EXPECT_EQ(marks(form.CheckListBox2), step.matches)
            << step.button->objectName().toStdString();
        // The buttons must change the data as well as the visible marks, since the data is what
        // refills the list.
        for (size_t m = 0; m < step.matches.size(); ++m)
            EXPECT_EQ(form.Tournaments[0].Matches[m].Selected, step.matches[m]);
    }

    // Unchecking row 1 by hand first makes the marks uneven, so inverting with Button7 leaves just
    // that row checked; clearing all would look different.
    form.CheckListBox1->item(1)->setCheckState(Qt::Unchecked);
    form.Button7->click();
    EXPECT_EQ(marks(form.CheckListBox1), (std::vector<bool>{false, true, false, false, false}));
    form.Button6->click();
    EXPECT_EQ(marks(form.CheckListBox1), std::vector<bool>(5, false));
    // The highlighted tournament is now unchecked, so its match list is disabled here too.
    EXPECT_FALSE(form.CheckListBox2->isEnabled());
    form.Button5->click();
    EXPECT_EQ(marks(form.CheckListBox1), std::vector<bool>(5, true));
}

TEST_F(ExporterForm_, EmptySelectionSaysSoAndWritesNothing) {
    TExporterForm form(nullptr);
    // Only the tournaments are cleared, no match button is pressed; that alone must leave nothing
    // to export.
    form.Button6->click();
    form.Button1->click();
    EXPECT_EQ(messages, QStringList{"T1408"});
    EXPECT_TRUE(books.empty());

    // No draws at all: both lists empty, the match list disabled.
    db.ExecuteNative("DELETE FROM today_atp; DELETE FROM today_wta");
    // The draws are read while the window is built, so the emptied tables need a second window.
    TExporterForm empty(nullptr);
    EXPECT_EQ(empty.CheckListBox1->count(), 0);
    EXPECT_EQ(empty.CheckListBox2->count(), 0);
    EXPECT_FALSE(empty.CheckListBox2->isEnabled());
    empty.Button1->click();
    // Messages pile up over the whole test: one from the first window and one from this one.
    EXPECT_EQ(messages.size(), 2);
    EXPECT_TRUE(books.empty());
}

// The remembered preset name matches no stored row, so the run must fall back to the person's
// "Default" row. Its changed kpntr separates that row from the built-in set.
TEST_F(ExporterForm_, RunWritesWithTheRememberedPresetOrDefaultAndCannotStartTwice) {
    TPredictParams own = DefaultPredictParams();
    own.kpntr = 4.5L; // a "Default" row of the person's own
    ReplacePredictPreset(data, "Default", own);
    SavePredictProfileName("Deleted since");

    TExporterForm form(nullptr);
    // The fixture's day replaces the real date, and the prediction worked out below for comparison
    // uses the same day.
    form.Today = today;
    bool disabledWhileRunning = false;
    // The click further down returns when the run is over, so this timer can fire during the run
    // only when the run lets events through. It then tries a second start in two ways.
    QTimer::singleShot(0, &form, [&] {
        disabledWhileRunning = !form.Button1->isEnabled() && form.Running();
        form.Button1->click();
        // A disabled button ignores click(), but a direct call gets past that, so the handler
        // itself must refuse while a run is going.
        form.Button1Click();
    });
    form.Button1->click();
    // A second run would have shown a second workbook.
    ASSERT_EQ(books.size(), 1u);
    EXPECT_TRUE(disabledWhileRunning);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(form.LastRunWritten, 6);
    EXPECT_EQ(form.ProgressBar1->value(), 6);
    EXPECT_TRUE(form.Button1->isEnabled());

    TPredictionRequest request;
    request.PlayerIds = {1, 2};
    request.CourtId = 1;
    request.EventTourId = 20;
    request.Today = today;
    const TPredictionResult r = ComputePrediction(ReadPredictionInputs(db, request, own), own);
    // Row 6 holds Alpha's side of the second listed match, Alpha - Beta, which is why the request
    // names players 1 and 2 on court 1 at tournament 20.
    EXPECT_EQ(books[0].Worksheets().Item(1).Value(6, 5), ExportChanceValue(r.Chance));

    // Without the prediction: no chances, no places.
    form.CheckBox1->setChecked(true);
    // Running again on the same window also shows that the guard was released after the first run.
    form.Button1->click();
    ASSERT_EQ(books.size(), 2u);
    EXPECT_FALSE(books[1].Worksheets().Item(1).Value(6, 5).isValid());
    EXPECT_FALSE(books[1].Worksheets().Item(1).Value(6, 8).isValid());
    // The stored price does not depend on the prediction, so it is still written.
    EXPECT_EQ(books[1].Worksheets().Item(1).Value(6, 9), 1.5);
}

// A run brings its progress and the match it reached onto the window now and
// then (every 50 ms at most), not for every match, and ends showing the last
// match reached and every match written.
TEST_F(ExporterForm_, RunShowsItsProgressNowAndThenAndEndsOnTheLastMatch) {
    TExporterForm form(nullptr);
    form.Today = today;
    // Leaving out the prediction keeps the run short, so several matches fall within one 50 ms
    // step.
    form.CheckBox1->setChecked(true);
    form.show();
    int highlighted = 0, progressed = 0;
    // Connected after the window has filled its lists, so the first highlight is not counted. Row
    // -1, which a list reports when it loses its current row, is left out, and so is a progress
    // value of 0 below.
    QObject::connect(form.CheckListBox2, &QListWidget::currentRowChanged, &form,
                     [&highlighted](int row) { highlighted += row >= 0 ? 1 : 0; });
    QObject::connect(form.ProgressBar1, &QProgressBar::valueChanged, &form,
                     [&progressed](int value) { progressed += value > 0 ? 1 : 0; });
    QElapsedTimer run;
    run.start();
    form.Button1->click();
    // One update per full 50 ms plus two spare, for the start and the end. A run of 120 ms allows
    // 2 + 2 = 4, and one under 50 ms allows 2, fewer than the six matches written.
    const qint64 shows = run.elapsed() / 50 + 2;
    ASSERT_EQ(form.LastRunWritten, 6);
    EXPECT_LE(highlighted, shows);
    EXPECT_LE(progressed, shows);
    EXPECT_EQ(form.ProgressBar1->value(), 6);
    // The last tournament is Sun Cup, whose single match is then the current row of the other
    // list.
    EXPECT_EQ(form.CheckListBox1->currentRow(), form.CheckListBox1->count() - 1);
    EXPECT_EQ(form.CheckListBox2->currentRow(), form.CheckListBox2->count() - 1);
}

TEST_F(ExporterForm_, ATournamentMissingFromTheTableIsHeadedByItsId) {
    // Tournament 31 of the draws has no row of its own; give it a match to write.
    db.ExecuteNative("UPDATE today_atp SET result='' WHERE tour=31");
    TExporterForm form(nullptr);
    form.Today = today;
    form.CheckBox1->setChecked(true);
    form.Button1->click();
    ASSERT_EQ(books.size(), 1u);
    ExcelWorksheet& sheet = books[0].Worksheets().Item(1);
    QStringList headers;
    // A header row has text in column 1 and nothing in column 2, where match rows carry the
    // player's name.
    for (int row = 1; row <= 40; ++row) {
        const QString text = sheet.Value(row, 1).toString();
        if (!text.isEmpty() && sheet.Value(row, 2).toString().isEmpty())
            headers << text;
    }
    EXPECT_TRUE(headers.contains("T3 31")) << headers.join(u'|').toStdString();
    EXPECT_EQ(form.LastRunWritten, 7);
}

TEST_F(ExporterForm_, ClosingDuringARunStopsItAfterTheCurrentMatch) {
    TExporterForm form(nullptr);
    form.Today = today;
    form.CheckBox1->setChecked(true);
    form.show();
    // The close is queued and arrives the first time the run handles events, while the click below
    // is still on the stack. The run must therefore finish its current match and return normally,
    // not carry on through the other five.
    QTimer::singleShot(0, &form, [&form] { form.close(); });
    form.Button1->click();
    EXPECT_EQ(form.LastRunWritten, 1);
    ASSERT_EQ(books.size(), 1u); // what was written is still shown
    // Row 4 is the first match row, so the one match written is the top one of the list, Alpha -
    // Gamma.
    EXPECT_EQ(books[0].Worksheets().Item(1).Value(4, 2), "Ana Alpha");
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ExporterForm_, OpensModallyOverItsOpenerAndIsGoneAfterwards) {
    QWidget opener;
    opener.show();
    bool shownOverOpener = false;
    // OpenExporterForm blocks until the window closes, so the checks have to run from a timer
    // inside its event loop.
    QTimer::singleShot(0, &opener, [&] {
        // A failure here leaves just the lambda, before the pointer is used.
        ASSERT_TRUE(ExporterForm);
        // The opener is disabled while the exporter is open over it.
        shownOverOpener = ExporterForm->isVisible() && ExporterForm->parentWidget() == &opener &&
                          !opener.isEnabled();
        // Closing ends the modal loop and lets the call below return.
        ExporterForm->close();
    });
    OpenExporterForm(&opener);
    EXPECT_TRUE(shownOverOpener);
    // The global pointer must be null again once the window is gone.
    EXPECT_EQ(ExporterForm, nullptr);
    EXPECT_TRUE(opener.isEnabled());
}

TEST_F(ExporterForm_, DatabaseErrorWhileReadingTheDrawsIsShownAndNoWindowOpens) {
    // The file does not exist, so reading the draws fails. The fixture's destructor puts the real
    // connection string back.
    exportServices().ConnectionString = [] { return QStringLiteral("Data Source=Missing.mdb"); };
    QWidget opener;
    // No timer closes anything here: the call has to return by itself after the message.
    OpenExporterForm(&opener);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(ExporterForm, nullptr);
}

} // namespace
