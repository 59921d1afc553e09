// The pair picker: the list filters (ranked players, top 100, all single
// players, pairs) with their fall-back, the switch to pairs on a "/", the
// preselection of the pair shown last, the on-screen keys, the hand-back of
// two players or two pairs with a surface, the mixed tour, and the opener.

#include "pickers/history_form.h"
#include "pickers/pair_list.h"
#include "tests/pickers/picker_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

class PairPicker : public PickerFixture {
protected:
    std::unique_ptr<THistoryForm> Open() {
        auto dialog = std::make_unique<THistoryForm>();
        dialog->Timer1->stop();
        dialog->Timer1Timer();
        return dialog;
    }

    static QStringList Items(const QListWidget* list) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->item(i)->text());
        return items;
    }

    static void Choose(QListWidget* list, const char* name) {
        const QList<QListWidgetItem*> found =
            list->findItems(QString::fromUtf8(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        list->setCurrentItem(found.first());
    }
};

TEST_F(PairPicker, FiltersListTheirPlayersAndFallBackToAllSinglePlayers) {
    const struct {
        int Filter;
        const char* Text;
        QStringList Names;
        int FilterAfter;
    } cases[] = {
        // Ranked single players: a player without a rank is left out.
        {kPairFilterRanked, "", {"Abel Corder", "Ed Fol", "Sean O'Connell"}, kPairFilterRanked},
        {kPairFilterTop100, "", {"Abel Corder", "Sean O'Connell"}, kPairFilterTop100},
        {kPairFilterSingles,
         "",
         {"Abel Corder", "Ed Fol", "Ivo Unranked", "Sean O'Connell"},
         kPairFilterSingles},
        {kPairFilterPairs,
         "",
         {"Abel Corder/Dario Espen", "Fil Gato/Abel Corder"},
         kPairFilterPairs},
        // The open draw slots never show, whatever the text.
        {kPairFilterRanked, "corder", {"Abel Corder"}, kPairFilterRanked},
        {kPairFilterRanked, "o'connell", {"Sean O'Connell"}, kPairFilterRanked},
        // Nothing under the filter: every single player matching the text.
        {kPairFilterTop100, "ivo", {"Ivo Unranked"}, kPairFilterSingles},
        {kPairFilterPairs, "zzz", {}, kPairFilterSingles},
        {kPairFilterRanked, "50%", {}, kPairFilterSingles},
        // A text with "/" keeps its filter.
        {kPairFilterPairs, "x/y", {}, kPairFilterPairs},
    };
    for (const auto& c : cases) {
        const TPairList list = LoadPairList(form->ADOConnection1, QStringLiteral("atp"),
                                            QString::fromUtf8(c.Text), c.Filter);
        EXPECT_EQ(list.Names, c.Names) << c.Filter << ' ' << c.Text;
        EXPECT_EQ(list.Filter, c.FilterAfter) << c.Filter << ' ' << c.Text;
    }
    EXPECT_EQ(LoadPairList(form->ADOConnection1, QStringLiteral("wta"), QString(), 0).Names,
              QStringList{"Alma Corder"});
    EXPECT_EQ(PairFilterForText(QStringLiteral("abel/"), kPairFilterTop100), kPairFilterPairs);
    EXPECT_EQ(PairFilterForText(QStringLiteral("abel"), kPairFilterTop100), kPairFilterTop100);
}

TEST_F(PairPicker, ListsStartWithRankedPlayersAndTheRecentPlayersOnOffer) {
    form->RecentPlayers[0] = {"Ed Fol", "", "Abel Corder"};
    form->RecentPlayers[1] = {"Alma Corder"};
    auto dialog = Open();
    const QStringList ranked = {"Abel Corder", "Ed Fol", "Sean O'Connell"};
    EXPECT_EQ(Items(dialog->ListBox1), ranked);
    EXPECT_EQ(Items(dialog->ListBox2), ranked);
    EXPECT_EQ(dialog->ListBox1->currentRow(), 0);
    EXPECT_EQ(dialog->ComboBox1->currentIndex(), kPairFilterRanked);
    EXPECT_EQ(dialog->ComboBox1->itemText(3), form->LangTable[523]);
    for (QComboBox* search : {dialog->Player1ComboBox, dialog->Player2ComboBox}) {
        ASSERT_EQ(search->count(), 2);
        EXPECT_EQ(search->itemText(0), QStringLiteral("Ed Fol"));
        EXPECT_EQ(search->itemText(1), QStringLiteral("Abel Corder"));
        EXPECT_EQ(search->currentText(), QString());
    }
    // Picking a recent player searches for it on that side only.
    dialog->Player2ComboBox->setCurrentIndex(1);
    EXPECT_EQ(Items(dialog->ListBox2), QStringList{"Abel Corder"});
    EXPECT_EQ(Items(dialog->ListBox1), ranked);
}

TEST_F(PairPicker, OkHandsBackTwoPlayersAndTheSurface) {
    form->PickedH2HName1 = QStringLiteral("left over");
    auto dialog = Open();
    EXPECT_EQ(form->PickedH2HName1, QString()); // emptied when the window opens
    dialog->Player1ComboBox->setEditText(QStringLiteral("o'con"));
    EXPECT_EQ(Items(dialog->ListBox1), QStringList{"Sean O'Connell"});
    Choose(dialog->ListBox2, "Ed Fol");
    dialog->ComboBox2->setCurrentIndex(2);
    dialog->Button1->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(form->PickedH2HName1, QStringLiteral("Sean O'Connell"));
    EXPECT_EQ(form->PickedH2HName2, QStringLiteral("Ed Fol"));
    EXPECT_EQ(form->PickedH2HSurface, 2);
}

TEST_F(PairPicker, ASlashSwitchesBothListsToPairsForADoublesChoice) {
    auto dialog = Open();
    // No single player is called Espen: side 2 falls back to all single players.
    dialog->Player2ComboBox->setEditText(QStringLiteral("espen"));
    EXPECT_EQ(Items(dialog->ListBox2), QStringList());
    EXPECT_EQ(dialog->ComboBox1->currentIndex(), kPairFilterSingles);
    dialog->Player1ComboBox->setEditText(QStringLiteral("corder/"));
    EXPECT_EQ(dialog->ComboBox1->currentIndex(), kPairFilterPairs);
    EXPECT_EQ(Items(dialog->ListBox1), QStringList{"Abel Corder/Dario Espen"});
    // The other side was rebuilt first, under the pairs filter, with its own text.
    EXPECT_EQ(Items(dialog->ListBox2), QStringList{"Abel Corder/Dario Espen"});

    // A "/" wins over the other side's fall-back to single players.
    dialog->Player2ComboBox->setEditText(QStringLiteral("fol"));
    EXPECT_EQ(Items(dialog->ListBox2), QStringList{"Ed Fol"});
    dialog->Player1ComboBox->setEditText(QStringLiteral("gato/"));
    EXPECT_EQ(Items(dialog->ListBox1), QStringList{"Fil Gato/Abel Corder"});
    EXPECT_EQ(dialog->ComboBox1->currentIndex(), kPairFilterPairs);
    EXPECT_EQ(Items(dialog->ListBox2), QStringList{"Ed Fol"});

    dialog->SpeedButton3->click(); // clear side 2
    EXPECT_EQ(dialog->Player2ComboBox->currentText(), QString());
    EXPECT_EQ(Items(dialog->ListBox2),
              (QStringList{"Abel Corder/Dario Espen", "Fil Gato/Abel Corder"}));
    Choose(dialog->ListBox2, "Abel Corder/Dario Espen");
    dialog->ListBox1DblClick(); // a double click is OK when the other side has a choice
    EXPECT_EQ(form->PickedH2HName1, QStringLiteral("Fil Gato/Abel Corder"));
    EXPECT_EQ(form->PickedH2HName2, QStringLiteral("Abel Corder/Dario Espen"));
    EXPECT_EQ(form->PickedH2HSurface, 0);
}

TEST_F(PairPicker, OkWithoutTwoSelectionsClosesAndHandsBackNothing) {
    form->PickedH2HSurface = 4;
    auto dialog = Open();
    dialog->Player2ComboBox->setEditText(QStringLiteral("x/y"));
    EXPECT_EQ(dialog->ListBox2->count(), 0);
    dialog->ListBox1DblClick(); // the other side has nothing: no OK
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    dialog->Button1Click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(form->PickedH2HName1, QString());
    EXPECT_EQ(form->PickedH2HName2, QString());
    EXPECT_EQ(form->PickedH2HSurface, 4);
}

TEST_F(PairPicker, ThePairShownLastIsPreselected) {
    form->H2HName1 = QStringLiteral("sean o'connell"); // lists compare ignoring case
    form->H2HName2 = QStringLiteral("Ed Fol");
    auto dialog = Open();
    EXPECT_EQ(dialog->ListBox1->currentItem()->text(), QStringLiteral("Sean O'Connell"));
    EXPECT_EQ(dialog->ListBox2->currentItem()->text(), QStringLiteral("Ed Fol"));
}

TEST_F(PairPicker, KeysTypeIntoTheSideThatHasTheFocus) {
    auto dialog = Open();
    dialog->show();
    dialog->activateWindow();
    ASSERT_EQ(dialog->Keys.size(), 28);
    auto key = [&](int i) { dialog->Keys[i]->click(); };

    dialog->Button1->setFocus();
    key(4); // "e": no search field or list has the focus
    EXPECT_EQ(dialog->Player1ComboBox->currentText(), QString());
    EXPECT_EQ(dialog->Player2ComboBox->currentText(), QString());

    dialog->ListBox2->setFocus();
    key(4);
    key(3);
    EXPECT_EQ(dialog->Player2ComboBox->currentText(), QStringLiteral("ed"));
    EXPECT_EQ(Items(dialog->ListBox2), QStringList{"Ed Fol"});
    dialog->SpeedButton4->click(); // delete the last letter
    EXPECT_EQ(dialog->Player2ComboBox->currentText(), QStringLiteral("e"));

    dialog->Player1ComboBox->setFocus();
    key(0);
    key(26);
    key(27);
    EXPECT_EQ(dialog->Player1ComboBox->currentText(), QStringLiteral("a /"));
    EXPECT_EQ(dialog->ComboBox1->currentIndex(), kPairFilterPairs);
    dialog->reject();
}

TEST_F(PairPicker, TheMixedTourListsOnlyPairs) {
    form->TourSuffix = QStringLiteral("mxt");
    auto dialog = Open();
    EXPECT_EQ(dialog->ComboBox1->currentIndex(), kPairFilterPairs);
    EXPECT_TRUE(dialog->ComboBox1->isHidden());
    EXPECT_TRUE(dialog->ShowLabel->isHidden());
    EXPECT_EQ(Items(dialog->ListBox1), QStringList{"Alma Corder/Abel Corder"});
}

TEST_F(PairPicker, TheOpenerRunsThePickerModally) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(HistoryForm);
        EXPECT_TRUE(form->ModalDialogOpen);
        // the first load (QTest's waiting macros would not report to this test)
        EXPECT_TRUE(QTest::qWaitFor([] { return HistoryForm->ListBox2->count() > 0; }));
        Choose(HistoryForm->ListBox1, "Abel Corder");
        Choose(HistoryForm->ListBox2, "Sean O'Connell");
        HistoryForm->ComboBox2->setCurrentIndex(5);
        HistoryForm->Button1->click();
        ran = true;
    });
    EXPECT_TRUE(RunPairPicker(*form));
    EXPECT_TRUE(ran);
    EXPECT_EQ(HistoryForm, nullptr);
    EXPECT_FALSE(form->ModalDialogOpen);
    EXPECT_EQ(form->PickedH2HName1, QStringLiteral("Abel Corder"));
    EXPECT_EQ(form->PickedH2HName2, QStringLiteral("Sean O'Connell"));
    EXPECT_EQ(form->PickedH2HSurface, 5);

    // Esc closes without a choice.
    QTimer::singleShot(0, [] { HistoryForm->reject(); });
    EXPECT_FALSE(RunPairPicker(*form));
    EXPECT_EQ(form->PickedH2HName1, QString());
}

} // namespace
