// The player view of the main window: the Player button with the picker and
// the recent players, the loader ShowPlayer with its card, the toolbar buttons
// that open another player's view, the web search and the grid's double click.
// Names and ids reach SQL as bound parameters.

#include "app/main_form.h"

#include "app/games_form.h"
#include "browser/card_widgets.h"
#include "browser/match_query.h"
#include "browser/player_card.h"
#include "browser/view_layout.h"
#include "core/player_names.h"
#include "core/wait_form.h"
#include "panels/display_board.h"
#include "pickers/player_form.h"
#include "platform/format/number_format.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

// A player's row of a tour's player table, read before anything on screen changes.
struct PlayerRow {
    // Stays 0, with empty texts, when no row is found, so callers can use the record without a
    // separate found flag.
    int Id = 0;
    QString Rank, Progress, DoublesRank, DoublesProgress, Birth, Country;
    double Prize = 0;
};

// The row of the id while it bears the name, else the first of the name.
PlayerRow ReadPlayerRow(TADODataSet& query, const QString& tour, const QString& name, int id) {
    // Rank, birth and the other fields are read after the record count is known, since an empty
    // result has no current row to read.
    OpenPlayerRow(query, tour, name, id);
    PlayerRow row;
    if (query.RecordCount() == 0)
        return row;
    const auto text = [&](const char* field) {
        return query.FieldByName(QString::fromLatin1(field))->AsString();
    };
    row.Id = query.FieldByName(QStringLiteral("id_p"))->AsInteger();
    row.Rank = text("rank_p");
    row.Progress = text("progress_p");
    row.DoublesRank = text("dr_p");
    row.DoublesProgress = text("dp_p");
    row.Birth = text("date_p");
    row.Country = text("country_p");
    row.Prize = query.FieldByName(QStringLiteral("prize_p"))->AsFloat();
    return row;
}

// The best ranking position on record, ">500" without one.
QString BestRank(TADODataSet& query, const QString& tour, int id) {
    // The data set is shared between several queries of one load, so the previous result is closed
    // before the text changes. The tour goes into the text because a table name cannot be a bound
    // parameter; the id is bound.
    query.Close();
    query.SetCommandText(QStringLiteral("select min(pos_r) from ratings_") + tour +
                         QStringLiteral(" where id_p_r=:1"));
    query.Parameters()[0].Value = id;
    query.Open();
    // min() without a group by returns one row even when no rating matches, with null in it. A
    // record count alone would therefore not show that a player is unranked, and the text is
    // tested for emptiness too.
    const QString best = query.RecordCount() ? query.Fields(0)->AsString() : QString();
    return best.isEmpty() ? QStringLiteral(">500") : best;
}

// Added to a table's own id to make PlayerId, so that equal ids of different tours give different
// numbers: id 1234 becomes 1234 for atp, 101234 for wta and 301234 for mxt. PlayerNameId keeps the
// id without the offset, and the queries use that one.
int TourOffset(const QString& tour) {
    if (tour == QLatin1String("mxt"))
        return 300000;
    return tour == QLatin1String("wta") ? 100000 : 0;
}

} // namespace

// Builds the card's labels, the opponent panel and the toolbar's separators once. LoadPlayerView
// calls this on each load, and Label1 serves as the mark that the work is done, so later calls
// return at once.
void TMainForm::CreateCardControls() {
    if (Label1)
        return;
    QWidget* area = findChild<QWidget*>(QStringLiteral("ViewArea"));
    if (!area)
        area = centralWidget();
    // Plain text format keeps Qt from reading a name or other database text as rich text. Each
    // label starts hidden, and the view that uses it shows it.
    const auto label = [area](const char* name) {
        auto* made = new QLabel(area);
        made->setTextFormat(Qt::PlainText);
        made->setObjectName(QString::fromLatin1(name));
        made->hide();
        return made;
    };
    // Addresses of the member pointers, so the loop below can assign the members themselves.
    QLabel** const texts[] = {&Label1, &Label2, &Label3, &Label4,  &Label5,  &Label6,
                              &Label7, &Label8, &Label9, &Label10, &Label11, &Label12};
    // The temporary byte array lives to the end of the full expression, and the label copies the
    // name within it, so passing constData() here is sound.
    for (int n = 0; n < 12; ++n)
        *texts[n] = label(QStringLiteral("Label%1").arg(n + 1).toLatin1().constData());
    RankLabel1 = label("RankLabel1");
    RankLabel2 = label("RankLabel2");
    RankLabel3 = label("RankLabel3");
    RankLabel4 = label("RankLabel4");
    Flag1Image = label("Flag1Image");
    Flag2Image = label("Flag2Image");
    Flag1pImage = label("Flag1pImage");
    Flag2pImage = label("Flag2pImage");
    // Headings on the left, values bold beside them.
    const int tops[] = {2, 19, 36, 53, 70};
    // Both lists run in parallel with tops: at k = 1, Label4 stands at (8, 19) as the heading and
    // Label3 at (60, 19) as its value. An entry added to one list needs its partner in the others,
    // and the loop's limit of 5 raised.
    QLabel* const headings[] = {Label2, Label4, Label6, RankLabel1, Label12};
    QLabel* const values[] = {Label1, Label3, Label5, RankLabel2, RankLabel3};
    for (int k = 0; k < 5; ++k) {
        headings[k]->move(8, tops[k]);
        QFont bold = values[k]->font();
        bold.setBold(true);
        values[k]->setFont(bold);
        values[k]->move(60, tops[k]);
    }

    Panel1 = new QFrame(area);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setAutoFillBackground(true);
    Panel1->resize(184, 36);
    Panel1->hide();
    // Two lines of two labels. The left and right label of a line share one rectangle, 169 wide
    // from x = 4, and differ by alignment alone, so long texts on both sides can meet in the
    // middle.
    const struct {
        QLabel** member;
        const char* name;
        int left, top;
        bool right;
    } opponent[] = {{&Label13, "Label13", 4, 4, false},
                    {&Label14, "Label14", 4, 20, false},
                    {&Label15, "Label15", 4, 4, true},
                    {&Label16, "Label16", 4, 20, true}};
    for (const auto& spec : opponent) {
        // These labels are children of Panel1 and are not hidden one by one: they appear and
        // vanish with the panel.
        auto* made = new QLabel(Panel1);
        made->setTextFormat(Qt::PlainText);
        made->setObjectName(QString::fromLatin1(spec.name));
        made->setGeometry(spec.left, spec.top, 169, 14);
        if (spec.right)
            made->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *spec.member = made;
    }

    // The toolbar's controls are placed by LayoutToolbar, not by a layout.
    if (Tool) {
        // Deleting a layout leaves its widgets alive. Were it kept, it would move the buttons back
        // at its next activation and undo the positions set by hand.
        delete Tool->layout();
        QFrame** const bevels[] = {&ToolBevel1, &ToolBevel2, &ToolBevel3};
        for (int k = 0; k < 3; ++k) {
            auto* bevel = new QFrame(Tool);
            bevel->setObjectName(QStringLiteral("ToolBevel%1").arg(k + 1));
            bevel->setFrameShape(QFrame::VLine);
            bevel->setFrameShadow(QFrame::Sunken);
            bevel->hide();
            *bevels[k] = bevel;
        }
        for (QToolButton* button : Tool->findChildren<QToolButton*>())
            button->resize(kToolButtonSize, kToolButtonSize);
        Tool->resize(672, 42);
    }
    // The counter-set toggles stand beside the boards, outside the indicator panel.
    for (QLabel* toggle : {ATImage, CSImage, ATLabel, CSLabel})
        if (toggle && toggle->parentWidget() != area) {
            // Changing the parent already makes a widget invisible. The explicit hide also keeps
            // it from appearing together with its new parent until some code shows it.
            toggle->setParent(area);
            toggle->hide();
        }
}

// Runs the picker and opens the chosen player as a new view. The picker answers through
// PickedPlayerName and PickedPlayerId, which are cleared first so that a cancelled picker leaves
// the name empty and not that of an earlier pick.
void TMainForm::PlayerSpeedButtonClick(QObject*) {
    PickedPlayerName.clear();
    PickedPlayerId = 0;
    ShowPlayerPicker();
    if (PickedPlayerName.isEmpty())
        return;
    // Taken before any member changes, because the failure branch below needs the old name and id
    // from it.
    const THistoryEntry before = CurrentView();
    const bool pushed = ViewMode != 0;
    if (pushed)
        PushHistory(false);
    PlayerName = PickedPlayerName;
    PlayerNameId = PickedPlayerId;
    AddRecentPlayer(RecentPlayers[size_t(RecentListIndex(TourSuffix))], PlayerName);
    // The picker's filter replaces the current one, but its dates come from the main window's
    // interval. The old filter is saved first for the failure branch.
    const TMatchFilter previousFilter = MatchFilter;
    MatchFilter = PlayerDialogFilter;
    MatchFilter.DateFrom = IntervalFrom;
    MatchFilter.DateTo = IntervalTo;
    SelectRow = 1;
    const QString previousViewTour = ViewTour;
    ViewTour = TourSuffix;
    if (GamesForm)
        GamesForm->Loading = true;
    // Saved before the load, so the picked player stays among the recent ones even if his view
    // fails to open.
    SaveRecentPlayers();
    // False keeps the filter just taken from the picker; true would replace it with the reset
    // filter.
    if (!LoadPlayerView(false)) {
        // The view on screen stays: its state comes back and its history entry goes.
        PlayerName = before.PlayerName;
        // LoadPlayerView puts back the values it found on entry, and by then these were already
        // the new pick. What was changed before the call has to be undone here.
        PlayerNameId = before.PlayerNameId;
        MatchFilter = previousFilter;
        ViewTour = previousViewTour;
        if (pushed) {
            // Removes the entry pushed above, which would otherwise lead Back to the view already
            // on screen. The button then follows the entry now at the front, where mode 0 means
            // there is no view to return to.
            TakeHistoryEntry(BackHistory);
            BackButton->setEnabled(BackHistory.front().ViewMode != 0);
        }
    }
}

// Drops the success flag. A caller that must undo its own changes after a failure calls
// LoadPlayerView directly, as PlayerSpeedButtonClick does.
void TMainForm::ShowPlayer(bool ResetFilter) {
    LoadPlayerView(ResetFilter);
}

void TMainForm::FiltersButtonClick(QObject*) {
    TGamesForm* panel = EnsureGamesForm();
    // Refreshed at each opening, since the main window's filter may have changed while the panel
    // was hidden.
    panel->LoadFromMain();
    panel->show();
    panel->raise();
    // The panel takes the keys (F1 its help, Esc closes it), not the main window.
    panel->activateWindow();
    FocusFirstControl(panel);
}

// Opens the view of PlayerName, which the caller sets together with PlayerNameId, TourSuffix and
// MatchFilter. The card's data is collected in locals, then the match list is opened, and after
// that the mode, ids and card change. An exception at any step leads to the catch block, which
// restores the state saved on entry, reports the error and returns false.
bool TMainForm::LoadPlayerView(bool ResetFilter) {
    MatchQuery();
    if (PlayerName.isEmpty())
        return false;
    CreateCardControls();
    N1Click();
    if (GamesForm)
        GamesForm->Loading = true;

    // What a failure puts back.
    const int previousMode = ViewMode;
    const int previousId = PlayerId;
    const int previousNameId = PlayerNameId;
    const QString previousTour = TourSuffix;
    const TMatchFilter previousFilter = MatchFilter;
    const QString previousText = ADODataSet1.CommandText();
    // The sides of the list still on screen, which its rows are told by.
    const QList<int> previousReference = ReferenceIds;
    const QList<int> previousSecond = SecondSideIds;
    QList<TParameter> previousParameters;
    for (int i = 0; i < ADODataSet1.Parameters().Count(); ++i)
        previousParameters << ADODataSet1.Parameters()[i];
    const bool wasOpen = ADODataSet1.Active();

    try {
        if (ResetFilter)
            MatchFilter = ResetMatchFilter();
        QCoreApplication::processEvents();
        // Name and tour are copied after the pending events have run, because a handler run by
        // them may change the members.
        QString tour = TourSuffix;
        const QString name = PlayerName;
        const bool pair = name.contains(u'/');
        ADODataSet2.Connection = &ADOConnection1;
        ADODataSet3.Connection = &ADOConnection1;
        // The stored id settles which of two namesakes is meant; an id that does not fit the name
        // falls back to the first row of that name.
        const PlayerRow row = ReadPlayerRow(ADODataSet3, tour, name, PlayerNameId);
        const int id = row.Id;
        // Worked out before the mixed filter may switch the tour below: a wta player with id 1234
        // keeps 101234 even when the list shown is that of mxt.
        const int playerId = id + TourOffset(tour);
        QString rank, best;
        if (tour != QLatin1String("mxt") && ShowRank) {
            rank = row.Rank;
            best = BestRank(ADODataSet2, tour, id);
        }

        // The card's texts, put on screen once the match list has opened.
        QString birth, country, rankText, twitter, facebook, instagram;
        QString firstCountry, secondCountry;
        bool links = false;
        if (!pair) {
            // A single player with the mixed filter is shown from the mixed tour, so the whole
            // window changes to it. MatchQuery is called again after the change, and the catch
            // block puts the former tour back.
            if (tour != QLatin1String("mxt") && MatchFilter.Mixed) {
                TourSuffix = QStringLiteral("mxt");
                MatchQuery();
                tour = TourSuffix;
            }
            ADODataSet2.Close();
            ADODataSet2.SetCommandText(QStringLiteral("select * from ep_") + tour +
                                       QStringLiteral(" where id_p=:1"));
            ADODataSet2.Parameters()[0].Value = id;
            ADODataSet2.Open();
            // Without exactly one row, links stays false and the three buttons remain as
            // ShowPlayerCard leaves them, hidden.
            if (ADODataSet2.RecordCount() == 1) {
                links = true;
                twitter = ADODataSet2.FieldByName(QStringLiteral("twitter"))->AsString();
                facebook = ADODataSet2.FieldByName(QStringLiteral("facebook"))->AsString();
                instagram = ADODataSet2.FieldByName(QStringLiteral("instagram"))->AsString();
            }
            birth = row.Birth.isEmpty() ? QStringLiteral("N/A") : row.Birth;
            country = row.Country;
            firstCountry = row.Country;
            rankText = SinglesRankText(row.Rank, row.Progress, ShowRank, best) +
                       QStringLiteral("  |  ") +
                       DoublesRankText(row.DoublesRank, row.DoublesProgress);
        } else {
            QString first, second;
            SplitPair(name, first, second);
            const bool mixed = tour == QLatin1String("mxt");
            // The partners are looked up by name with id 0, as the pair's own id names neither of
            // them. In a mixed pair the first name is read from the atp table and the second from
            // the wta table; other pairs use the current tour for both.
            const PlayerRow a =
                ReadPlayerRow(ADODataSet3, mixed ? QStringLiteral("atp") : tour, first, 0);
            const PlayerRow b =
                ReadPlayerRow(ADODataSet3, mixed ? QStringLiteral("wta") : tour, second, 0);
            birth = (a.Birth.isEmpty() ? QStringLiteral("N/A") : a.Birth) + u'/' +
                    (b.Birth.isEmpty() ? QStringLiteral("N/A") : b.Birth);
            country = a.Country + u'/' + b.Country;
            firstCountry = a.Country;
            secondCountry = b.Country;
            rankText = DoublesRankText(a.DoublesRank, a.DoublesProgress) + u'/' +
                       DoublesRankText(b.DoublesRank, b.DoublesProgress);
        }

        // The last steps expected to fail on the database come before the view's mode and card
        // change, so an error here leaves the old card on screen.
        SetPlayerViewQuery(id, rank, country);
        OpenViewRows();

        // The list is there: the view is the player's from here on.
        ViewMode = 1;
        PlayerId = playerId;
        // The id actually found replaces the one asked for, which may have been 0. OpenGridCell
        // compares against it to recognise the shown player.
        PlayerNameId = id;
        // This hides the link buttons, so the loop that shows those with an address has to come
        // after it.
        ShowPlayerCard(pair, birth, country, rankText, row.Prize, firstCountry, secondCountry);
        if (!pair) {
            const std::pair<QToolButton*, QString> buttons[] = {{TwitterSpeedButton, twitter},
                                                                {FacebookSpeedButton, facebook},
                                                                {InstaSpeedButton, instagram}};
            for (auto [button, address] : buttons)
                if (button && links) {
                    button->setToolTip(address);
                    button->setVisible(!address.isEmpty());
                }
            PlaceSocialButtons();
        }
        TBoard* const boards[] = {AllBoard,    HardBoard,  ClayBoard,  IhardBoard,
                                  CarpetBoard, GrassBoard, FinalBoard, SemiBoard,
                                  TieBoard,    Set3Board,  Set5Board};
        for (TBoard* board : boards)
            if (board)
                board->show();
        // The filter panel shows the filter of the list on screen.
        if (GamesForm)
            GamesForm->LoadFromMain();
        FillMatchRows();
        LayoutToolbar();
        return true;
    } catch (const std::exception& error) {
        // The error may have come while the wait window was up, and nothing else on this path
        // would take it down.
        if (WaitForm)
            WaitForm->hide();
        ViewMode = previousMode;
        PlayerId = previousId;
        PlayerNameId = previousNameId;
        TourSuffix = previousTour;
        MatchFilter = previousFilter;
        ReferenceIds = previousReference;
        SecondSideIds = previousSecond;
        // Has to follow the return of TourSuffix and MatchFilter, so that it works with the old
        // tour and not the one that failed.
        MatchQuery();
        // Reopening the old list can fail as well. Caught here, a second error does not leave the
        // handler, and the filter panel, the message and the false result still follow.
        try {
            ADODataSet1.Close();
            ADODataSet1.SetCommandText(previousText);
            for (int i = 0; i < previousParameters.size() && i < ADODataSet1.Parameters().Count();
                 ++i)
                ADODataSet1.Parameters()[i] = previousParameters[i];
            if (wasOpen)
                ADODataSet1.Open();
        } catch (const std::exception&) {
            // The grid keeps its rows; only the data set behind it stays closed.
        }
        // The panel goes back to the filter on screen, and Apply works again.
        if (GamesForm)
            GamesForm->LoadFromMain();
        // Comes last because the message box runs its own event loop, and the window should be
        // back in its old state while that runs.
        ShowMessageBox(this, QString::fromUtf8(error.what()), LangTable[1], QMessageBox::Critical);
        return false;
    }
}

// Fills the card from values already read and runs no query. country is the text shown, "A/B" for
// a pair, while firstCountry and secondCountry pick the flags.
void TMainForm::ShowPlayerCard(bool pair, const QString& birth, const QString& country,
                               const QString& rankText, double prize, const QString& firstCountry,
                               const QString& secondCountry) {
    Label1->setText(PlayerName);
    Label1->setToolTip(QString());
    RankLabel1->show();
    RankLabel2->show();
    RankLabel3->hide();
    Label12->hide();
    Flag2pImage->hide();
    // SearchButtonClick searches for the text of Label1, which for a pair would be two names.
    if (SearchButton)
        SearchButton->setEnabled(!pair);
    RankLabel1->setText(LangTable[190]);
    for (QToolButton* button : {TwitterSpeedButton, FacebookSpeedButton, InstaSpeedButton})
        if (button)
            button->hide();
    for (QWidget* part : {static_cast<QWidget*>(SILabel), static_cast<QWidget*>(SIImage),
                          static_cast<QWidget*>(DOLabel), static_cast<QWidget*>(DOImage)})
        if (part)
            part->setVisible(!pair);
    if (!pair) {
        // With no DoublesIds, Doubles off marks singles alone and Doubles on marks both. With
        // DoublesIds set, Doubles off marks both and Doubles on marks doubles alone. At least one
        // picture is therefore red in each case.
        const bool singles = MatchFilter.DoublesIds.isEmpty() || !MatchFilter.Doubles;
        const bool doubles = !MatchFilter.DoublesIds.isEmpty() || MatchFilter.Doubles;
        SetInfoPicture(SIImage, singles ? QStringLiteral("info_red") : QStringLiteral("info_no"));
        SetInfoPicture(DOImage, doubles ? QStringLiteral("info_red") : QStringLiteral("info_no"));
        Flag1pImage->hide();
        // Without prize money the row stays hidden, as set at the top of the method.
        if (prize > 0) {
            RankLabel3->show();
            Label12->show();
            RankLabel3->setText(MoneyText(prize, DecimalSeparator));
            Label12->setText(LangTable[410]);
            // CreateCardControls made this label bold like the other values; the amount is shown
            // in plain weight.
            QFont plain = RankLabel3->font();
            plain.setBold(false);
            RankLabel3->setFont(plain);
        }
        SetFlag(Flag1Image, firstCountry);
    } else {
        SetFlag(Flag1Image, firstCountry);
        SetFlag(Flag1pImage, secondCountry);
        Flag1pImage->show();
    }
    Label3->setText(birth);
    Label5->setText(country);
    RankLabel2->setText(rankText);

    for (QLabel* hidden : {Label7, Label8, Label9, Label10, Label11, RankLabel4, Flag2Image})
        hidden->hide();
    for (QLabel* shown : {Label1, Label2, Label3, Label4, Label5, Label6, Flag1Image})
        shown->show();
    Label2->setText(LangTable[38]);
    Label4->setText(LangTable[39]);
    Label6->setText(LangTable[36]);
    PlaceCardRows(8, 2,
                  {{Label2, Label1},
                   {Label4, Label3},
                   {Label6, Label5, Flag1Image, Flag1pImage},
                   {RankLabel1, RankLabel2},
                   {Label12, RankLabel3}});
}

// The shown link buttons stand in a row right of the player's name, centred
// on its line.
void TMainForm::PlaceSocialButtons() {
    // Reads the geometry of Label1, so the card's rows must be placed first. With Label1 at x = 60
    // and 100 wide, the first button stands at 168, and if it is 24 wide the next stands at 194.
    // Hidden buttons take no room.
    int left = Label1->x() + Label1->width() + 8;
    const int middle = Label1->y() + Label1->height() / 2;
    for (QToolButton* button : {TwitterSpeedButton, FacebookSpeedButton, InstaSpeedButton})
        if (button && !button->isHidden()) {
            // Never above the view area, under the big toolbar.
            button->move(left, qMax(0, middle - button->height() / 2));
            button->raise();
            left += button->width() + 2;
        }
}

void TMainForm::SearchButtonClick(QObject*) {
    // Index 0 serves atp and index 1 each other tour, mxt included. An empty address turns the
    // search off.
    const QString& base = SearchURL[TourSuffix == QLatin1String("atp") ? 0 : 1];
    if (base.isEmpty() || !Label1)
        return;
    OpenURL(base + Label1->text(), false);
}

void TMainForm::OtherButtonClick(QObject*) {
    if (!Grid || !Grid->isVisible())
        return;
    const int row = Grid->Row();
    // An empty list has no opponent to open.
    if (Grid->Cells(11, row).isEmpty())
        return;
    // Pushed before the name and id change, so that the entry describes the view being left.
    PushHistory(false);
    // The opponent is the side that is not the shown one, told by id: the
    // winner when the shown player (or his pair) lost. He is opened by that id:
    // another player can bear his name.
    const auto [winnerId, loserId] = RowSideIds(row);
    // With 12 in ReferenceIds, a row of winner 40 and loser 12 gives true: the name comes from
    // column 10 and the id is 40. With winner 12 and loser 40 it gives false, and column 11 and
    // again id 40 are used.
    const bool shownLost = ReferenceIds.contains(loserId);
    PlayerName = FullName(Grid->Cells(shownLost ? 10 : 11, row));
    PlayerNameId = shownLost ? winnerId : loserId;
    ShowPlayer(true);
}

void TMainForm::Player1ButtonClick(QObject*) {
    OpenPlayerOfRow(Label2, 10);
}

void TMainForm::Player2ButtonClick(QObject*) {
    OpenPlayerOfRow(Label8, 11);
}

void TMainForm::OpenPlayerOfRow(QLabel* card, int column) {
    // A head-to-head view opens its player by the stored name and the id it
    // shows: the card writes a pair short, which can stand for more than one
    // pair, and two players can share a name. A row's player is opened by the
    // row's id.
    QString name;
    int id = 0;
    if (ViewMode == 3 && card) {
        name = card == Label2 ? H2HName1 : H2HName2;
        id = card == Label2 ? H2HNameId1 : H2HNameId2;
    }
    // Outside a head-to-head view, or when that view has no stored name, the grid's current row
    // decides. Column 10 goes with the winner's id and column 11 with the loser's.
    if (name.isEmpty() && Grid) {
        name = FullName(Grid->Cells(column, Grid->Row()));
        const auto [winnerId, loserId] = RowSideIds(Grid->Row());
        id = column == 10 ? winnerId : loserId;
    }
    // Leaving before PushHistory keeps the history free of an entry for a view that was not left.
    if (name.isEmpty())
        return;
    PushHistory(false);
    PlayerName = name;
    PlayerNameId = id;
    ShowPlayer(true);
}

void TMainForm::GridDblClick(QObject*) {
    if (!Grid)
        return;
    int col = -1, row = -1;
    // The handler receives no coordinates, so the cell is found from the stored pointer position.
    Grid->MouseToCell(GridMouseX, GridMouseY, col, row);
    OpenGridCell(col, row);
}

void TMainForm::OpenGridCell(int col, int row) {
    SelectRow = 1;
    // Row 0 and a position outside the cells, still -1, open nothing; neither does an empty cell.
    if (col < 0 || row <= 0 || Grid->Cells(col, row).isEmpty())
        return;
    if (col == 0 || col == 1) {
        const QString name = FullName(Grid->Cells(col == 0 ? 10 : 11, row));
        const auto [winnerId, loserId] = RowSideIds(row);
        const int id = col == 0 ? winnerId : loserId;
        // The shown player himself opens nothing; another of his name does.
        if (name == PlayerName && (id == 0 || id == PlayerNameId))
            return;
        PushHistory(false);
        PlayerName = name;
        PlayerNameId = id;
        EventTourId = 0;
        // The filter is otherwise kept, since ShowPlayer gets false here, unlike in the opponent
        // buttons. The ids chosen for the previous player's doubles would not fit the new one.
        MatchFilter.DoublesIds.clear();
        ShowPlayer(false);
    } else if (col == 6 && ViewMode != 3) {
        PushHistory(false);
        OpenHeadToHeadOfRow(row);
    } else if (col == 2 && ViewMode != 2) {
        PushHistory(false);
        // Column 9 carries the tournament's id as text, and toInt gives 0 if it is not a number.
        // ShowTour takes no argument, so the id must be set before the call.
        TourId = Grid->Cells(9, row).toInt();
        EventTourId = 0;
        ShowTour();
    }
}
