// The prediction tab's run on plain controls.

#include "platform/ui/message_box.h"
#include "platform/ui/string_grid.h"
#include "prediction/predict_grid.h"
#include "prediction/predict_run.h"
#include "tests/prediction/prediction_fixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Gives RunPrediction plain controls in a window of their own and records the messages it shows.
class PredictRun : public PredictionDb {
protected:
    PredictRun() {
        InitPredictGrid(grid, 0);
        // Hidden from the start, so a visible grid later means that the run showed it.
        grid.hide();
        texts.Text = [](int entry) { return "T" + QString::number(entry); };
        texts.Names = {"Ana Alpha", "Bea Beta"};
        texts.CourtName = "Hard";
        SetMessageBoxHandler([this](QWidget*, const QString& text, const QString&,
                                    QMessageBox::Icon, QMessageBox::StandardButtons) {
            shown << text;
            return QMessageBox::Ok;
        });
    }
    // The handler captures this object, so it must be gone before the members are destroyed.
    ~PredictRun() override { SetMessageBoxHandler(nullptr); }

    QWidget window;
    QPushButton button{&window};
    TStringGrid grid{&window};
    QProgressBar bar{&window};
    QLabel warning{&window};
    // Holds pointers to the controls above, so it is declared after them.
    TPredictTab tab{&button, &grid, &bar, &warning};
    TPredictGridTexts texts;
    QStringList shown;
};

TEST_F(PredictRun, FillsTheGridWithTheButtonDisabledMeanwhile) {
    // A child widget counts as visible only while its window is shown; without this the visibility
    // checks would mean nothing.
    window.show();
    TPredictionRequest req = request();
    QList<bool> enabled;
    // Samples the button at each progress report. The check for an empty list matters: with no
    // reports at all, "never enabled" would hold trivially.
    req.Progress = [&](int) { enabled << button.isEnabled(); };
    EXPECT_TRUE(RunPrediction(&window, tab, db, req, DefaultPredictParams(), texts));
    EXPECT_FALSE(enabled.isEmpty());
    EXPECT_FALSE(enabled.contains(true));
    EXPECT_TRUE(button.isEnabled());
    EXPECT_TRUE(grid.isVisible());
    EXPECT_TRUE(warning.isVisible()); // player 1 has no match in period 3
    EXPECT_FALSE(bar.isVisible());
    // Cells takes the column first, so this is the heading of the first player's column.
    EXPECT_EQ(grid.Cells(1, 0), "Ana Alpha");
    EXPECT_EQ(grid.Cells(1, 1), "4-1 (0-1)");
    EXPECT_TRUE(grid.Cells(2, 20).endsWith('%'));
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(PredictRun, MissingPlayerStopsWithAMessageAndLeavesTheGrid) {
    window.show();
    TPredictionRequest req = request();
    req.PlayerIds = {77, 2};
    EXPECT_FALSE(RunPrediction(&window, tab, db, req, DefaultPredictParams(), texts));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("77"));
    // The grid stays hidden as the constructor left it, while the button and the bar must be
    // restored on this early way out too.
    EXPECT_FALSE(grid.isVisible());
    EXPECT_TRUE(button.isEnabled());
    EXPECT_FALSE(bar.isVisible());
}

} // namespace
