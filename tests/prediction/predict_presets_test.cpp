// The coefficient presets and the coefficient editor: the stored scaling, the
// preset list's handlers and the editor's controls.

#include "core/settings_values.h"
#include "data/user_schema.h"
#include "pickers/query_form.h"
#include "platform/db/ado.h"
#include "prediction/predict_form.h"
#include "prediction/predict_preset_control.h"
#include "prediction/predict_presets.h"
#include "prediction/prediction_services.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/box_answer.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

namespace {

TEST(PredictParams, StoredValuesRoundTripExactly) {
    for (int stored = -200; stored <= 1000; ++stored) {
        std::array<int, PredictStoredCount> values;
        values.fill(stored);
        // log1 is a flag and can come back only as 0 or 1, so it does not take the loop's value.
        values[PredictStoredCount - 1] = 1; // log1
        ASSERT_EQ(StoredPredictValues(PredictParamsFromStored(values)), values) << stored;
    }
    // Kept by the rounding step, lost by plain truncation: a hair below 1.3.
    TPredictParams p;
    // Both fields are stored in tenths, here a hair under 13, but by different conversions: kcf
    // rounds to 13, kpntr is cut to 12.
    p.kcf = 1.3L - 1e-12L;
    p.kpntr = 1.3L - 1e-12L;
    const auto stored = StoredPredictValues(p);
    EXPECT_EQ(stored[25], 13); // kcf
    EXPECT_EQ(stored[14], 12); // kpntr
    // Head-to-head weights are whole numbers.
    p.kf30 = 2.7L;
    // The fraction is dropped, not rounded: 2.7 is stored as 2.
    EXPECT_EQ(StoredPredictValues(p)[0], 2);

    const QVariantList row = PredictPresetRow("Clay", DefaultPredictParams());
    ASSERT_EQ(row.size(), PredictPresetColumnCount);
    EXPECT_EQ(row[0], "Clay");
    EXPECT_EQ(row[35], 0); // log1
    EXPECT_EQ(row[44], 0);
}

// Runs the preset control on a real user database in the program folder. Language texts and
// message boxes are replaced, so a test can read what was asked and choose the answer without a
// box opening.
class PredictPresets : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        EnsureUserDatabases(ProgramPath());
        previousFolder = DatabaseFolder();
        // The connection string below gives a bare file name, so the folder must be set before
        // Open. The old one is kept for TearDown.
        SetDatabaseFolder(ProgramPath());
        data.ConnectionString = QStringLiteral("Data Source=MyData.mdb");
        data.Open();
        // The services are shared by the whole process: they are copied before two of them are
        // replaced, and TearDown puts the copy back.
        saved = predictionServices();
        // A text becomes its entry number, so the expectations hold in any language: entry 34
        // reads "T34".
        predictionServices().LangText = [](int entry) { return "T" + QString::number(entry); };
        predictionServices().DecimalSeparator = [] { return QChar(u','); };
        // Takes the place of the real box: it records the text and returns whatever answer holds
        // at that moment.
        SetMessageBoxHandler([this](QWidget*, const QString& text, const QString&,
                                    QMessageBox::Icon, QMessageBox::StandardButtons) {
            asked << text;
            return answer;
        });
        combo.setObjectName("PresetComboBox");
    }
    // Undoes SetUp from last to first, with the base fixture at the end.
    void TearDown() override {
        predictionServices() = saved;
        data.Close();
        SetDatabaseFolder(previousFolder);
        ShellFixture::TearDown();
    }

    QStringList listed() const {
        QStringList items;
        for (int i = 0; i < combo.count(); ++i)
            items << combo.itemText(i);
        return items;
    }

    // Answers the name prompt with the text, or cancels it with an empty text.
    static void answerPrompt(const QString& name) {
        // The prompt is modal and holds up its caller, so the answer is queued first and runs
        // inside the prompt's own event loop. Call this before the click that opens the prompt.
        // The name is captured by value because this function has returned by then.
        QTimer::singleShot(0, [name] {
            ASSERT_TRUE(QueryForm);
            QueryForm->Edit1->setText(name);
            (name.isEmpty() ? QueryForm->Button2 : QueryForm->Button1)->click();
        });
    }

    // The widgets below need the application before the fixture's SetUp runs.
    bool appReady = (TestApplication(), true);
    PredictionServices saved;
    QString previousFolder;
    TADOConnection data;
    QWidget window;
    QComboBox combo{&window};
    // The current set: control loads presets into it and saves from it, and tests change it
    // directly as an edit would.
    TPredictParams predict;
    // Built from combo, data and predict, so it must be declared after them.
    TPredictPresetControl control{&window, &combo, data, predict};
    QStringList asked;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
};

TEST_F(PredictPresets, SaveAsListsChoosesAndRemembersTheNewPreset) {
    control.FillPresets(PredictProfileName());
    EXPECT_EQ(listed(), QStringList{"Default"});
    EXPECT_EQ(predict, DefaultPredictParams());

    // Changed after "Default" was loaded, so the new preset can only have these values from the
    // current set.
    predict.kcf = 2.5L;
    predict.kdifr = 7;
    predict.log1 = true;
    // Quotes and a percent sign must come through as plain characters in the prompt, the table and
    // the remembered name.
    answerPrompt("Clay \"quoted\" 100%");
    control.SpeedButton9Click();
    EXPECT_EQ(listed(), QStringList({"Clay \"quoted\" 100%", "Default"}));
    EXPECT_EQ(combo.currentText(), "Clay \"quoted\" 100%");
    EXPECT_EQ(PredictProfileName(), "Clay \"quoted\" 100%");
    EXPECT_EQ(predict.kdifr, 7);
    EXPECT_TRUE(predict.log1);
    // Index 25 is kcf, and 2.5 is stored as 25 tenths.
    EXPECT_EQ(StoredPredictValues(predict)[25], 25);

    // A name that is taken is refused; cancelling the prompt does nothing.
    answerPrompt("Default");
    control.SpeedButton9Click();
    EXPECT_EQ(asked, QStringList{"T34"});
    answerPrompt(QString());
    control.SpeedButton9Click();
    EXPECT_EQ(listed().size(), 2);

    // Choosing "Default" loads it and remembers it.
    combo.setCurrentText("Default");
    control.PresetComboBoxChange();
    EXPECT_EQ(predict, DefaultPredictParams());
    EXPECT_EQ(PredictProfileName(), "Default");
}

TEST_F(PredictPresets, DeleteAsksFirstAndNeverDeletesDefault) {
    InsertPredictPreset(data, "Grass", DefaultPredictParams());
    control.FillPresets("Grass");
    EXPECT_EQ(combo.currentText(), "Grass");

    answer = QMessageBox::No;
    control.SpeedButton10Click();
    // The question is made of entry 408, the preset's name and the closing characters.
    EXPECT_EQ(asked, QStringList{"T408Grass'?"});
    EXPECT_EQ(listed().size(), 2);

    answer = QMessageBox::Yes;
    control.SpeedButton10Click();
    EXPECT_EQ(listed(), QStringList{"Default"});
    EXPECT_EQ(combo.currentText(), "Default");
    EXPECT_EQ(PredictProfileName(), "Default");

    // The list of questions grows through the whole test, so it is emptied before the last step.
    // The answer is still Yes there, yet "Default" stays and a different entry, 407, is shown.
    asked.clear();
    control.SpeedButton10Click();
    EXPECT_EQ(asked, QStringList{"T407"});
    EXPECT_EQ(listed(), QStringList{"Default"});
}

// The real question, answered by a stray Enter: the preset stays.
TEST_F(PredictPresets, EnterAtTheDeleteQuestionKeepsThePreset) {
    InsertPredictPreset(data, "Grass", DefaultPredictParams());
    control.FillPresets("Grass");
    window.show();
    // Without the handler the real box opens. The click returns only once that box is closed, so
    // the key press has to be prepared before it.
    SetMessageBoxHandler(nullptr);
    BoxAnswer enter(Qt::Key_Return);
    control.SpeedButton10Click();
    EXPECT_TRUE(enter.Answered);
    EXPECT_EQ(enter.Text, "T408Grass'?");
    EXPECT_EQ(enter.Focused, QMessageBox::No);
    EXPECT_EQ(listed().size(), 2);
}

TEST_F(PredictPresets, ARememberedPresetThatIsGoneLoadsTheDefault) {
    // A set of zeros, unlike the defaults, so the check below would notice if this preset were
    // loaded instead.
    InsertPredictPreset(data, "Hard", PredictParamsFromStored({}));
    control.FillPresets("Deleted long ago");
    EXPECT_EQ(combo.currentText(), "Default");
    EXPECT_EQ(predict, DefaultPredictParams());
    // Letter case counts: "hard" is not "Hard".
    EXPECT_FALSE(ReadPredictPreset(data, "hard"));
    EXPECT_TRUE(ReadPredictPreset(data, "Hard"));
}

TEST_F(PredictPresets, RewriteIsOneTransaction) {
    // Makes the database refuse one particular insert, so the rewrite fails partway.
    data.ExecuteNative("CREATE TRIGGER refuse BEFORE INSERT ON predict_presets "
                       "WHEN new.kf30 = 9 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    TPredictParams p = DefaultPredictParams();
    p.kf30 = 9;
    EXPECT_THROW(ReplacePredictPreset(data, "Default", p), EDatabaseError);
    // The old row must still be there after the failure. An empty result would not equal the
    // defaults either, so a lost preset is caught as well.
    EXPECT_EQ(ReadPredictPreset(data, "Default"), DefaultPredictParams());
}

TEST_F(PredictPresets, EditorOkRewritesThePresetAndCancelChangesNothing) {
    control.FillPresets("Default");
    // Queued before TunePredictClick, which does not return until the editor is closed.
    QTimer::singleShot(0, [] {
        ASSERT_TRUE(PredictForm);
        PredictForm->UpDown1->setValue(25);
        PredictForm->Button1->click();
    });
    control.TunePredictClick();
    EXPECT_EQ(predict.kdifr, 25);
    EXPECT_EQ(ReadPredictPreset(data, "Default")->kdifr, 25);

    QTimer::singleShot(0, [] {
        PredictForm->UpDown1->setValue(3);
        PredictForm->Button2->click();
    });
    control.TunePredictClick();
    // Neither the current set nor the stored row may take the 3 entered before Cancel.
    EXPECT_EQ(predict.kdifr, 25);
    EXPECT_EQ(ReadPredictPreset(data, "Default")->kdifr, 25);
}

// Inherits the decimal comma the editor's texts are checked with, and the handler that records its
// refusals.
class PredictEditor : public PredictPresets {};

TEST_F(PredictEditor, DefaultsThenOkGiveTheDefaultSetAndCancelKeepsTheMembers) {
    // Starts from zeros, so that loading the defaults makes a visible difference.
    TPredictParams edited = PredictParamsFromStored({});
    const TPredictParams before = edited;
    {
        TPredictForm form(&window, edited);
        // Button3 changes the controls only. The edited set is written by Button1, which is why
        // Button2 can still leave it as it was.
        form.Button3->click();
        EXPECT_EQ(form.findChild<QLabel*>("kfsurPanel")->text(), "1,2");
        EXPECT_EQ(form.findChild<QLabel*>("k1Panel")->text(), "1,5");
        EXPECT_EQ(form.UpDown2->text(), "0,5");
        EXPECT_EQ(form.Edit1->text(), "365");
        form.Button2->click();
    }
    EXPECT_EQ(edited, before);
    {
        TPredictForm form(&window, edited);
        form.Button3->click();
        form.Button1->click();
    }
    EXPECT_EQ(edited, DefaultPredictParams());
}

TEST_F(PredictEditor, ControlsShowWhatTheirStepsCanHold) {
    TPredictParams p = DefaultPredictParams();
    p.kfos = 0.123L;
    p.kpntr = 0.35L;
    p.k1 = 0.05L;
    p.kfsur = 1.0L;
    p.kf30 = 2.6L;
    TPredictForm form(&window, p);
    EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet2);
    form.Button1->click();
    // Values between two steps are cut down: 0.123 gives 12 steps of 0.01 and 0.35 gives 3 of 0.1.
    // Values too low are raised: k1 from 5 steps to 10, kfsur from 100 to 101. The comparison is
    // exact, so the expected values are written as step count times step size; a literal such as
    // 0.12L could differ in its last bits.
    EXPECT_EQ(p.kfos, 12 * 0.01L);
    EXPECT_EQ(p.kpntr, 3 * 0.1L);
    EXPECT_EQ(p.k1, 10 * 0.01L);
    EXPECT_EQ(p.kfsur, 101 * 0.01L);
    EXPECT_EQ(p.kf30, 2);
}

TEST_F(PredictEditor, BadDayCountIsRefusedBeforeAnythingIsWritten) {
    TPredictParams p = DefaultPredictParams();
    TPredictForm form(&window, p);
    // A valid change made first: if the form wrote its fields before checking the day counts, this
    // 9 would reach p.
    form.kf30TrackBar->setValue(9);
    form.Edit2->setText(QString());
    form.Button1->click();
    EXPECT_EQ(asked, QStringList{"'' is not a valid whole number."});
    EXPECT_EQ(p, DefaultPredictParams());
    // Letters cannot be typed at all.
    form.Edit1->clear();
    QTest::keyClicks(form.Edit1, "3x6");
    EXPECT_EQ(form.Edit1->text(), "36");
}

} // namespace
