// The tournament view: the Tournament button with its picker, the loader of a
// tournament's or a period's matches with its card, and the toolbar buttons
// that open another edition or the draws. The decisions are plain functions
// of tour_view.h.

#include "app/games_form.h"
#include "app/main_form.h"
#include "tournament/tour_det_form.h"

#include "browser/card_widgets.h"
#include "browser/tour_view.h"
#include "panels/display_board.h"
#include "pickers/tour_form.h"
#include "platform/format/number_format.h"
#include "today/grid_form.h"

#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QToolButton>

void TMainForm::TourSpeedButtonClick(QObject*) {
    // The picker clears PickedTourId when it opens; 0 after it means cancelled.
    RunTourPicker(*this);
    // Nothing of the current view has been changed up to this point, so cancelling leaves it as it
    // is.
    if (PickedTourId == 0)
        return;
    ShowPickedTour();
}

void TMainForm::ShowPickedTour() {
    // The view being left is pushed before any of its fields are overwritten by the picked values.
    // With ViewMode 0 nothing is pushed.
    if (ViewMode != 0)
        PushHistory(false);
    TourId = PickedTourId;
    TourDoubles = PickedTourDoubles;
    TourSingles = PickedTourSingles;
    TourQualifying = PickedTourQualifying;
    TourCourtFilter = PickedTourCourt;
    TourCategoryFilter = PickedTourCategory;
    // The interval is the live filter's date range, kept for later player views too.
    MatchFilter.DateFrom = IntervalFrom;
    MatchFilter.DateTo = IntervalTo;
    SelectRow = 1;
    ViewTour = TourSuffix;
    ShowTour();
}

// Fills the view for TourId, which is either one tournament or a list of matches over a period.
// ADODataSet1 does two jobs in turn: it first reads the tournament's own row for the card, then it
// is given the match query whose rows fill the grid and decide the draw buttons.
void TMainForm::ShowTour() {
    MatchQuery();
    if (TourId == 0)
        return;
    // Brings the window back if it sits in the tray and removes the icon.
    N1Click();
    ViewMode = 2;
    if (GamesForm)
        GamesForm->LoadFromMain();
    CreateCardControls();

    TBoard* const boards[] = {AllBoard, HardBoard,  ClayBoard, IhardBoard, CarpetBoard, GrassBoard,
                              TieBoard, FinalBoard, SemiBoard, Set3Board,  Set5Board};
    for (TBoard* board : boards)
        if (board)
            board->hide();
    // Lets the hidden boards disappear from the screen before the queries below begin.
    QCoreApplication::processEvents();

    SetShown({Label1, Label2, Label3, Label4, Label5, Label6, RankLabel1, RankLabel2, Flag1Image},
             true);
    SetShown({Label7, Label8, Label9, Label10, Label11, Label12, RankLabel3, RankLabel4, Flag2Image,
              Flag1pImage, Flag2pImage, TwitterSpeedButton, FacebookSpeedButton, InstaSpeedButton},
             false);
    SetShown({SILabel, SIImage, DOLabel, DOImage}, true);
    SetLabelText(Label2, LangTable[35]);
    SetLabelText(Label4, LangTable[36]);
    SetLabelText(Label6, LangTable[37]);

    // A period has no row in the tours table, so its card shows only the caption with the dates,
    // and the buttons that need a single tournament are switched off.
    const bool periodList = IsTourPeriodList(TourId);
    if (periodList) {
        SetLabelText(Label2, LangTable[607]);
        SetLabelText(Label4,
                     TourPeriodCaption(TourId, LangTable[size_t(TourPeriodCaptionEntry(TourId))],
                                       MatchFilter.DateFrom, MatchFilter.DateTo));
        SetShown({Label1, Label3, Label5, Label6, RankLabel1, RankLabel2, Flag1Image}, false);
        PrevTourId = 0;
        for (QToolButton* button : {PrevButton, NoteButton, TourDetButton})
            if (button)
                button->setEnabled(false);
    } else {
        ADODataSet1.Close();
        // A table name cannot be a query parameter, so the suffix is joined into the text; the id
        // is passed as a parameter.
        ADODataSet1.SetCommandText(QStringLiteral("select * from tours_") + TourSuffix +
                                   QStringLiteral(" where id_t=:1"));
        ADODataSet1.Parameters()[0].Value = TourId;
        ADODataSet1.Open();
        // An id without a row gives empty texts. The card is then blank, and PrevTourId becomes 0,
        // because toInt of an empty string is 0, which disables the Previous button.
        const auto field = [this](const char* name) {
            return ADODataSet1.Eof() ? QString()
                                     : ADODataSet1.FieldByName(QLatin1String(name))->AsString();
        };
        // In this view PlayerId carries the key of the tournament's note.
        PlayerId = TourNoteKey(TourId, TourSuffix);
        SetFlag(Flag1Image, field("country_t"));
        PrevTourId = field("link_t").toInt();
        if (PrevButton)
            PrevButton->setEnabled(PrevTourId != 0);
        SetLabelText(Label1, field("name_t"));
        if (Label1)
            Label1->setToolTip(Label1->text());
        SetLabelText(Label3, field("country_t"));
        SetLabelText(Label5, MoneyTextOf(field("prize_t"), DecimalSeparator));
        SetLabelText(RankLabel2, field("date_t"));
        SetLabelText(RankLabel1, LangTable[157]);
        // Without prize money both the amount and its caption are hidden.
        const bool prize = Label5 && !Label5->text().isEmpty();
        SetShown({Label5, Label6}, prize);
        for (QToolButton* button : {NoteButton, TourDetButton})
            if (button)
                button->setEnabled(true);
    }

    if (Flag1pImage)
        Flag1pImage->hide();
    PlaceCardRows(8, 2,
                  {{Label2, Label1},
                   {Label4, Label3, Flag1Image},
                   {Label6, Label5},
                   {RankLabel1, RankLabel2}});
    // The card's query is closed before the same dataset gets the command for the matches.
    ADODataSet1.Close();
    SetInfoPicture(SIImage, TourListsSingles(TourSingles, TourDoubles) ? QStringLiteral("info_red")
                                                                       : QStringLiteral("info_no"));
    SetInfoPicture(DOImage, TourListsDoubles(TourSingles, TourDoubles) ? QStringLiteral("info_red")
                                                                       : QStringLiteral("info_no"));

    TTourViewOptions options;
    options.TourId = TourId;
    options.Singles = TourSingles;
    options.Doubles = TourDoubles;
    options.Qualifying = TourQualifying;
    options.Court = TourCourtFilter;
    options.Category = TourCategoryFilter;
    options.Year = PickedTourYear;
    options.DateFrom = MatchFilter.DateFrom;
    options.DateTo = MatchFilter.DateTo;
    const TTourViewQuery query = TourViewQuery(options, QDate::currentDate());
    ADODataSet1.SetCommandText(MatchSelect + query.Condition);
    ReferenceIds.clear(); // a tournament's list has no side of its own
    SecondSideIds.clear();
    // Dates are bound by position, so their order and number must agree with the markers in
    // query.Condition.
    for (int i = 0; i < query.Dates.size(); ++i)
        ADODataSet1.Parameters()[i].SetAsDateTime(query.Dates[i]);

    // This only starts the statement, and FillMatchRows takes the rows as they arrive.
    // CountTourDrawButtons reads the same dataset, so it has to come after the filling.
    OpenViewRows();
    FillMatchRows();
    CreateGridMenu();
    LayoutToolbar();

    PlayerName.clear();
    const TTourDrawButtons draws = CountTourDrawButtons(ADODataSet1, periodList);
    if (DrawButton)
        DrawButton->setEnabled(draws.Draw);
    if (QButton)
        QButton->setEnabled(draws.Qualifying);
}

void TMainForm::PrevButtonClick(QObject*) {
    // ShowTour sets PrevTourId anew from each edition's row, so repeated clicks walk back one
    // edition at a time until 0 ends the chain. Only TourId changes; the picked singles, doubles,
    // court and category choices stay in force.
    if (PrevTourId == 0)
        return;
    PushHistory(false);
    TourId = PrevTourId;
    ShowTour();
}

void TMainForm::TourButtonClick(QObject*) {
    if (!Grid)
        return;
    // The dataset has to stand on the record of the selected grid row before id_t is read from it.
    MoveToGridRecord();
    if (!ADODataSet1.Active() || ADODataSet1.Eof())
        return;
    const int tourId = ADODataSet1.FieldByName(QStringLiteral("id_t"))->AsInteger();
    if (tourId == 0)
        return;
    PushHistory(false);
    TourId = tourId;
    ShowTour();
}

// The draw of the tournament on view, from its played matches: the main draw
// (doubles when only doubles are listed) or the qualifying draw.
void TMainForm::DrawButtonClick(QObject*) {
    // Without a tournament, or with an id above 1000000, there is no draw to open.
    if (TourId == 0 || TourId > 1000000)
        return;
    ModalDialogOpen = true;
    OpenGridForm(this, TourId, false, false, TourDoubles);
    ModalDialogOpen = false;
}

void TMainForm::QButtonClick(QObject*) {
    // The qualifying draw is opened for singles only, so a list of doubles is refused as well; for
    // the same reason the last argument below is a fixed false.
    if (TourDoubles || TourId == 0 || TourId > 1000000)
        return;
    ModalDialogOpen = true;
    OpenGridForm(this, TourId, false, true, false);
    ModalDialogOpen = false;
}

void TMainForm::TourDetButtonClick(QObject*) {
    // With the suffix "mxt" the button does nothing and shows no message.
    if (TourSuffix == u"mxt")
        return;
    OpenModal(TourDetForm, new TTourDetForm(TourId, this), this);
}
