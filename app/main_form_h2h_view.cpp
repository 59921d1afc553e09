// The head-to-head view: the head-to-head button with the pair picker, the
// loader of the matches between two players or two pairs with their cards,
// and the toolbar button that compares the players of the selected match. The
// decisions are plain functions of head_to_head_view.h.

#include "app/main_form.h"
#include "app/games_form.h"

#include "browser/card_widgets.h"
#include "browser/head_to_head_view.h"
#include "browser/tour_view.h"
#include "core/player_names.h"
#include "panels/display_board.h"
#include "pickers/history_form.h"

#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>

namespace {

// Shows the matches between two players or two pairs, with a card for each side above the list.
// The pair picker and the selected grid row are two ways in: both set the H2H names and ids, then
// call ShowHeadToHead. That method refuses anything that is not a pair of different sides, fills
// the cards, and loads the list last. ADODataSet1 serves the player rows first and the match list
// afterwards, so each card must be read out before the next query opens. A slash in H2HName1
// selects the layout for pairs.
QString orNotAvailable(const QString& text) {
    return text.isEmpty() ? QStringLiteral("N/A") : text;
}

// A lookup that found no row gives empty text, so the cards of an unknown player can be filled by
// the same code.
QString fieldText(TADODataSet& data, const char* name) {
    return data.Eof() ? QString() : data.FieldByName(QLatin1String(name))->AsString();
}

} // namespace

// The two sides' blocks side by side: name, birth date, country with flag and
// ranking; for pairs the name, the countries with both flags and the two
// birth dates one under the other.
void TMainForm::PlaceHeadToHeadCard(bool pairs) {
    struct Side {
        QLabel *Name, *BirthCaption, *Birth, *CountryCaption, *Country, *RankCaption, *Rank, *Flag,
            *SecondFlag, *SecondBirth;
    };
    // Label5 and Label11 appear twice on purpose: they hold the country for single players and the
    // second member's birth date for pairs, matching how ShowHeadToHead fills them.
    const Side sides[2] = {{Label2, Label4, Label3, Label6, Label5, RankLabel1, RankLabel2,
                            Flag1Image, Flag1pImage, Label5},
                           {Label8, Label10, Label9, Label12, Label11, RankLabel3, RankLabel4,
                            Flag2Image, Flag2pImage, Label11}};
    int left = 8;
    for (const Side& side : sides) {
        QRect block;
        if (!pairs) {
            block = PlaceCardRows(left, 2,
                                  {{side.Name},
                                   {side.BirthCaption, side.Birth},
                                   {side.CountryCaption, side.Country, side.Flag},
                                   {side.RankCaption, side.Rank}});
        } else {
            // RankCaption and Rank hold the countries; the second birth date
            // stands under the first.
            block = PlaceCardRows(left, 2,
                                  {{side.Name},
                                   {side.RankCaption, side.Rank, side.Flag, side.SecondFlag},
                                   {side.BirthCaption, side.Birth},
                                   {side.SecondBirth}});
            // The second date has no caption of its own, so it is moved to the first date's left
            // edge. The block was measured before that move and has to be widened to take in the
            // new place.
            if (side.SecondBirth && side.Birth) {
                side.SecondBirth->move(side.Birth->x(), side.SecondBirth->y());
                block |= side.SecondBirth->geometry();
            }
        }
        // The second side starts at least 300 to the right and further if the first is wide: from
        // left 8, a block ending at 250 gives 308, one ending at 340 gives 372.
        left = qMax(left + 300, block.right() + 32);
    }
}

void TMainForm::HistorySpeedButtonClick(QObject*) {
    RunPairPicker(*this);
    // The picker leaves its result in the PickedH2H members. Unless they form a pair, the current
    // view and its H2H names stay untouched.
    if (!IsH2HPair(PickedH2HName1, PickedH2HName2))
        return;
    // From view mode 0 no history entry is made.
    if (ViewMode != 0)
        PushHistory(false);
    H2HName1 = PickedH2HName1;
    H2HName2 = PickedH2HName2;
    H2HNameId1 = 0; // the pair picker names the players only
    H2HNameId2 = 0;
    H2HSurface = PickedH2HSurface;
    // Index of the tour's own list of recent pairs: 1 for wta, 2 for mxt, 0 for anything else.
    const int list = TourSuffix == u"wta" ? 1 : TourSuffix == u"mxt" ? 2 : 0;
    AddRecentPair(RecentPlayers[size_t(list)], H2HName1, H2HName2);
    EventTourId = 0;
    ViewTour = TourSuffix;
    SelectRow = 1;
    // Saved before the view loads, so the pair is remembered even if ShowHeadToHead returns early.
    SaveRecentPlayers();
    ShowHeadToHead();
}

void TMainForm::HistoryButtonClick(QObject*) {
    if (!Grid)
        return;
    const int row = Grid->Row();
    if (Grid->Cells(0, row).isEmpty() && ViewMode == 2)
        return;
    // Must come before OpenHeadToHeadOfRow, which overwrites the H2H names and ids.
    PushHistory(false);
    OpenHeadToHeadOfRow(row);
}

// Takes both sides from one grid row, the winner first. Everything is read from the row before
// ShowHeadToHead, which refills the grid. The caller must have checked that Grid exists.
void TMainForm::OpenHeadToHeadOfRow(int row) {
    const auto [winnerId, loserId] = RowSideIds(row);
    H2HName1 = FullName(Grid->Cells(10, row));
    H2HName2 = FullName(Grid->Cells(11, row));
    H2HNameId1 = winnerId;
    H2HNameId2 = loserId;
    EventTourId = 0;
    ShowHeadToHead();
}

void TMainForm::ShowHeadToHead() {
    MatchQuery();
    // One name on both sides compares two players only when the ids kept
    // with it still bear that name and differ.
    int id1 = H2HNameId1, id2 = H2HNameId2;
    if (!H2HName1.isEmpty() && H2HName1 == H2HName2) {
        // A dataset of its own, because ADODataSet1 may still hold the current view's rows and the
        // pair can yet be refused.
        TADODataSet row;
        row.Connection = &ADOConnection1;
        // Returns the id_p of the row found for this name and id, or 0 if there is none, so an id
        // that no longer bears the name drops out.
        const auto bearing = [&](int id) {
            OpenPlayerRow(row, TourSuffix, H2HName1, id);
            return row.IsEmpty() ? 0 : row.FieldByName(QStringLiteral("id_p"))->AsInteger();
        };
        id1 = bearing(id1);
        id2 = bearing(id2);
    }
    // The last way out before the window changes: ViewMode, the stored ids and the cards are still
    // those of the old view.
    if (!IsH2HPair(H2HName1, H2HName2, id1, id2))
        return;
    H2HNameId1 = id1;
    H2HNameId2 = id2;
    // SetGridMenuItems tests for this mode to use the stored full names instead of the shortened
    // card texts.
    ViewMode = 3;
    N1Click();
    if (GamesForm)
        GamesForm->LoadFromMain();
    CreateCardControls();
    if (Label1)
        Label1->setToolTip(QString());
    TBoard* const boards[] = {AllBoard, HardBoard,  ClayBoard, IhardBoard, CarpetBoard, GrassBoard,
                              TieBoard, FinalBoard, SemiBoard, Set3Board,  Set5Board};
    for (TBoard* board : boards)
        if (board)
            board->show();
    // Lets the boards just shown paint before the queries run. Qt delivers other pending events
    // here too.
    QCoreApplication::processEvents();

    if (Label1)
        Label1->hide();
    // Common to both layouts. The branch for pairs hides the captions Label6 and Label12 again
    // further down.
    SetShown({Label2, Label3, Label4, Label5, Label6, Label8, Label9, Label10, Label11, Label12,
              RankLabel1, RankLabel2, RankLabel3, RankLabel4, Flag1Image, Flag2Image},
             true);
    if (Label7)
        Label7->hide();
    // RankLabel3 is the second side's caption here, plain like the first's.
    if (RankLabel3) {
        QFont font = RankLabel3->font();
        font.setBold(false);
        RankLabel3->setFont(font);
    }
    SetLabelText(Label4, LangTable[39]);
    SetLabelText(Label10, LangTable[39]);
    SetLabelText(Label12, LangTable[36]);
    if (Detail2Button)
        Detail2Button->setEnabled(TourSuffix != u"mxt");
    SetShown({TwitterSpeedButton, FacebookSpeedButton, InstaSpeedButton}, false);

    // Two forms of each id are kept: idText holds the tour's own id for the queries, while H2HId1
    // and H2HId2 hold it with the tour's offset added. With no row found, the first converts to 0
    // and the second is the bare offset.
    const int offset = TourIdOffset(TourSuffix);
    QString idText[2];
    const QString names[2] = {H2HName1, H2HName2};
    const int nameIds[2] = {H2HNameId1, H2HNameId2};
    int* const idMembers[2] = {&H2HId1, &H2HId2};

    // The first name decides for both sides.
    if (!H2HName1.contains(u'/')) {
        SetShown({Flag1pImage, Flag2pImage}, false);
        struct Side {
            QLabel *Name, *CountryCaption, *Country, *Birth, *RankCaption, *Rank, *Flag;
        };
        const Side sides[2] = {
            {Label2, Label6, Label5, Label3, RankLabel1, RankLabel2, Flag1Image},
            {Label8, Label12, Label11, Label9, RankLabel3, RankLabel4, Flag2Image}};
        for (int k = 0; k < 2; ++k) {
            const Side& side = sides[k];
            OpenPlayerRow(ADODataSet1, TourSuffix, names[k], nameIds[k]);
            SetFlag(side.Flag, fieldText(ADODataSet1, "country_p"));
            idText[k] = fieldText(ADODataSet1, "id_p");
            QString best;
            // The best ranking is the lowest position ever held, hence min. The query is skipped
            // when rankings are off or the player has no row.
            if (ShowRank && !idText[k].isEmpty()) {
                ADODataSet2.Close();
                // The tour is part of the table's name, which SQL cannot take as a parameter; the
                // player's id is passed as one.
                ADODataSet2.SetCommandText(QStringLiteral("select min(pos_r) from ratings_") +
                                           TourSuffix + QStringLiteral(" where id_p_r=:1"));
                ADODataSet2.Parameters()[0].Value = idText[k].toInt();
                ADODataSet2.Open();
                if (!ADODataSet2.Eof())
                    best = ADODataSet2.Fields(0)->AsString();
            }
            *idMembers[k] = idText[k].toInt() + offset;
            SetLabelText(side.Name, fieldText(ADODataSet1, "name_p"));
            SetLabelText(side.CountryCaption, LangTable[36]);
            SetLabelText(side.Country, fieldText(ADODataSet1, "country_p"));
            SetLabelText(side.Birth, orNotAvailable(fieldText(ADODataSet1, "date_p")));
            SetLabelText(side.RankCaption, LangTable[190]);
            const TH2HRankFields rank{
                fieldText(ADODataSet1, "rank_p"), fieldText(ADODataSet1, "progress_p"),
                fieldText(ADODataSet1, "dr_p"), fieldText(ADODataSet1, "dp_p")};
            SetLabelText(side.Rank, H2HRankingLine(rank, ShowRank, best, k == 0));
            ADODataSet1.Close();
        }
    } else {
        // Pairs need one row fewer with a caption: the countries move to the ranking labels, and
        // the freed country labels show the second birth dates.
        SetShown({Label6, Label12}, false);
        SetLabelText(RankLabel1, LangTable[36]);
        SetLabelText(RankLabel3, LangTable[36]);
        struct Side {
            QLabel *Name, *Countries, *CountriesCaption, *Birth1, *Birth2, *Flag1, *Flag2;
        };
        const Side sides[2] = {
            {Label2, RankLabel2, RankLabel1, Label3, Label5, Flag1Image, Flag1pImage},
            {Label8, RankLabel4, RankLabel3, Label9, Label11, Flag2Image, Flag2pImage}};
        for (int k = 0; k < 2; ++k) {
            const Side& side = sides[k];
            OpenPlayerRow(ADODataSet1, TourSuffix, names[k], nameIds[k]);
            // The pair's id and name are read before its members are looked up, since those
            // lookups reuse ADODataSet1.
            idText[k] = fieldText(ADODataSet1, "id_p");
            *idMembers[k] = idText[k].toInt() + offset;
            SetLabelText(side.Name, ShortPairName(fieldText(ADODataSet1, "name_p")));
            QString first, second;
            // Splits the full stored name, not the shortened one on the card, because the members
            // are then looked up by name alone, with id 0.
            SplitPair(names[k], first, second);

            OpenPlayerRow(ADODataSet1, PairMemberTour(TourSuffix, false), first, 0);
            const QString country1 = fieldText(ADODataSet1, "country_p");
            SetFlag(side.Flag1, country1);
            // A missing country shows as N/A in its own place: with only the second known as ESP
            // the text is "N/A/ESP". The flag gets the empty value itself.
            QString countries = (country1.isEmpty() ? QStringLiteral("N/A") : country1) + u'/';
            SetLabelText(side.Birth1, orNotAvailable(fieldText(ADODataSet1, "date_p")));

            OpenPlayerRow(ADODataSet1, PairMemberTour(TourSuffix, true), second, 0);
            const QString country2 = fieldText(ADODataSet1, "country_p");
            SetFlag(side.Flag2, country2);
            // The second flag is not among the controls shown above, and the singles layout hides
            // it, so it has to be shown here.
            if (side.Flag2)
                side.Flag2->show();
            countries += country2.isEmpty() ? QStringLiteral("N/A") : country2;
            SetLabelText(side.Birth2, orNotAvailable(fieldText(ADODataSet1, "date_p")));
            SetLabelText(side.Countries, countries);
            ADODataSet1.Close();
        }
    }

    // Placed after the cards are filled, because the second side's position depends on the extent
    // of the first.
    PlaceHeadToHeadCard(H2HName1.contains(u'/'));

    PlayerName.clear();
    ADODataSet1.Close();
    // A name without a row gives no id; its list is then empty.
    ADODataSet1.SetCommandText(MatchSelect +
                               H2HCondition(idText[0].toInt(), idText[1].toInt(), H2HSurface));
    // Plain tour ids without the offset, the same as in the query, set before the rows are opened
    // and filled.
    ReferenceIds = {idText[0].toInt()};
    SecondSideIds = {idText[1].toInt()};
    // Keeps the ids actually found. A pair that came from the picker with 0 now has its ids, and
    // the next load looks up the same rows.
    H2HNameId1 = idText[0].toInt();
    H2HNameId2 = idText[1].toInt();
    // The rows must be open before the grid is filled from them.
    OpenViewRows();
    FillMatchRows();
    // Does nothing if the menu has already been built.
    CreateGridMenu();
    LayoutToolbar();
}
