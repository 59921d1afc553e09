// The head-to-head window's tournament tab: the coming match's tournament,
// court, country and round, and both players' records on its court, at its
// tournament and in its country.

#include "core/player_names.h"
#include "headtohead/h2h_texts.h"
#include "headtohead/head_form.h"
#include "headtohead/head_services.h"
#include "headtohead/head_widgets.h"
#include "tournament/tour_det_data.h"

#include <QComboBox>
#include <QHBoxLayout>

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

// Builds the tournament tab and fills it in two steps that share EventTour. LoadEventTournament
// reads the tournament, shows its caption and selects its court; LoadRecords then reads three
// record lists per player, and does nothing while EventTour is empty, so it has to run second. It
// leaves the ids behind each grid row in m_rowIds for painting and hints, and the tournament rows
// in TourRecords for the prediction. The steps also touch Label6, CourtComboBox and Grid1, which
// must exist by then.
void THeadForm::BuildEventTab() {
    auto* layout = new QGridLayout(TabSheet3);
    TourPanel = MakeHeadPanel(TabSheet3, "TourPanel");
    TourPanel->setMinimumHeight(40);
    layout->addWidget(TourPanel, 0, 0, 1, 2);
    // Label and Grid are references to the form's own pointer members, so the assignments in the
    // loop store the new widgets there. Row is the label's layout row and the grid goes one below
    // it: rows 1, 3 and 5 hold labels, 2, 4 and 6 grids.
    const struct {
        QLabel*& Label;
        const char* LabelName;
        TStringGrid*& Grid;
        const char* GridName;
        int Rows, Tag, Row, Col;
    } parts[] = {{Court1Label, "Court1Label", Court1Grid, "Court1Grid", 50, 1, 1, 0},
                 {Court2Label, "Court2Label", Court2Grid, "Court2Grid", 50, 2, 1, 1},
                 {Tour1Label, "Tour1Label", Tour1Grid, "Tour1Grid", 20, 1, 3, 0},
                 {Tour2Label, "Tour2Label", Tour2Grid, "Tour2Grid", 20, 2, 3, 1},
                 {Strana1Label, "Strana1Label", Country1Grid, "Country1Grid", 20, 1, 5, 0},
                 {Strana2Label, "Strana2Label", Country2Grid, "Country2Grid", 20, 2, 5, 1}};
    for (const auto& part : parts) {
        part.Label = MakeHeadLabel(TabSheet3, part.LabelName, true);
        part.Grid = MakeHeadGrid(TabSheet3, part.GridName, 7, part.Rows, part.Tag);
        // The grid arrives as an argument, so one pair of handlers serves all six grids and tells
        // the players apart by Tag.
        part.Grid->OnDrawCell = [this](TStringGrid* g, Canvas& c, int col, int row, const QRect& r,
                                       TGridDrawState s) { Grid1DrawCell(g, c, col, row, r, s); };
        part.Grid->OnMouseMove = [this](TStringGrid* g, Qt::KeyboardModifiers m, int x, int y) {
            Grid1MouseMove(g, m, x, y);
        };
        layout->addWidget(part.Label, part.Row, part.Col);
        layout->addWidget(part.Grid, part.Row + 1, part.Col);
        // Only grid rows stretch: spare height is shared equally among the three pairs of lists,
        // and the labels keep their own height.
        layout->setRowStretch(part.Row + 1, 1);
    }
}

// EventTourId and EventRound are inputs here and must be set before the call.
void THeadForm::LoadEventTournament() {
    // The coming match sets the court: the court box stands without its caption.
    Label6->hide();
    const HeadServices& services = headServices();
    EventTour = ReadEventTour(ADOConnection1, services.Tour(), EventTourId);
    // The caption and its layout are made on the first call and reused later, because a widget
    // accepts only one layout.
    if (!TourPanelCaption) {
        auto* layout = new QHBoxLayout(TourPanel);
        layout->setContentsMargins(6, 2, 6, 2);
        TourPanelCaption = MakeHeadLabel(TourPanel, "TourPanelCaption", true);
        TourPanelCaption->setWordWrap(true);
        layout->addWidget(TourPanelCaption, 1);
    }
    if (!EventTour) {
        // A tournament that is not in the database: the lists stay empty.
        TourPanelCaption->clear();
        return;
    }
    EventCourt = EventTour->CourtId;
    // The prediction reads its court from this box, so selecting the entry here also sets the
    // court of the next run.
    CourtComboBox->setCurrentIndex(CourtComboIndex(EventCourt));
    EventCountry = EventTour->Country;
    EventTourName = EventTour->Name;
    EventRoundName = EventRoundText(EventRound);
    TourPanelCaption->setText(EventTourCaption(*EventTour, EventRoundName));
}

// Copies the widths as they are now, so it must run after Grid1 has its final ones; later changes
// to Grid1 are not followed.
void THeadForm::CopyRecordWidths() {
    for (TStringGrid* grid : {Court1Grid, Court2Grid, Country1Grid, Country2Grid, Tour1Grid,
                              Tour2Grid, CatGrid1, CatGrid2})
        for (int col = 0; col < RecordColumns; ++col)
            grid->SetColWidths(col, Grid1->ColWidths(col));
}

void THeadForm::LoadRecords() {
    if (!EventTour)
        return;
    const HeadServices& services = headServices();
    const QString tour = services.Tour();
    const QString court = services.Text(TextCourtRecords) + u' ' + EventTour->CourtName + u':';
    const QString country =
        services.Text(TextCountryRecords) + QStringLiteral(" (") + EventTour->Country + "):";
    for (QLabel* label : {Court1Label, Court2Label})
        label->setText(court);
    for (QLabel* label : {Tour1Label, Tour2Label})
        label->setText(services.Text(TextTourRecords));
    for (QLabel* label : {Strana1Label, Strana2Label})
        label->setText(country);
    // Stays null in singles. The lambda captures nothing, which is what lets it convert to a plain
    // function pointer.
    QString (*shortName)(const QString&) = nullptr;
    if (Doubles)
        shortName = [](const QString& name) {
            // A pair name that cannot be shortened comes back empty; the full name is then kept so
            // that the cell is not blank.
            const QString pair = ShortPairName(name);
            return pair.isEmpty() ? name : pair;
        };
    // The chain depends on the tournament and not on the player, so it is read once for both
    // sides.
    const QList<TEdition> editions = EditionChain(ADOConnection1, tour, EventTour->Id);
    // The order matters: index 0 is the first player here, in TourRecords and in the prediction's
    // PlayerIds.
    const struct {
        int Id;
        TStringGrid *Court, *Tour, *Country;
    } sides[] = {{Player1Id, Court1Grid, Tour1Grid, Country1Grid},
                 {Player2Id, Court2Grid, Tour2Grid, Country2Grid}};
    for (size_t i = 0; i < 2; ++i) {
        const auto& side = sides[i];
        const std::pair<TRecordList, TStringGrid*> lists[] = {{TRecordList::Court, side.Court},
                                                              {TRecordList::Tournament, side.Tour},
                                                              {TRecordList::Country, side.Country}};
        for (const auto& [kind, grid] : lists) {
            const std::vector<TRecordRow> rows = ReadRecordList(ADOConnection1, tour, kind, side.Id,
                                                                *EventTour, editions, shortName);
            grid->ClearCells();
            grid->SetRowCount(RecordListRowCount(kind, int(rows.size())));
            // Ids are added per record, while the grid's row count comes from RecordListRowCount.
            // A grid row beyond the records has no entry, and RowPlayerId answers 0 for it.
            std::vector<std::array<int, 2>>& ids = m_rowIds[grid];
            ids.clear();
            for (int r = 0; r < int(rows.size()); ++r) {
                grid->SetRowTexts(r, rows[size_t(r)].Cells);
                // Winner first, loser second, matching grid columns 0 and 1, so RowPlayerId can
                // index the pair by column.
                ids.push_back({rows[size_t(r)].WinnerId, rows[size_t(r)].LoserId});
            }
            if (kind == TRecordList::Tournament)
                TourRecords[i] = rows;
        }
    }
}
