// What surrounds the views of the main window: the navigation history (Back
// and Forward), the view toolbar's arrangement, the window's layout on resize
// and the tour switch, which hides the view until the next one is loaded.

#include "app/main_form.h"

#include "app/games_form.h"
#include "browser/view_layout.h"
#include "core/settings_saving.h"
#include "core/settings_values.h"
#include "panels/display_board.h"
#include "platform/settings/registry.h"
#include "platform/ui/color.h"
#include "platform/ui/fixed_colors.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QToolButton>

#include <algorithm>
#include <tuple>

// ---- Navigation history --------------------------------------------------------

THistoryEntry TMainForm::CurrentView() const {
    THistoryEntry entry;
    entry.ViewMode = ViewMode;
    entry.PlayerName = PlayerName;
    entry.H2HName1 = H2HName1;
    entry.H2HName2 = H2HName2;
    entry.PlayerNameId = PlayerNameId;
    entry.H2HNameId1 = H2HNameId1;
    entry.H2HNameId2 = H2HNameId2;
    entry.H2HSurface = H2HSurface;
    entry.TourId = TourId;
    entry.Filter = MatchFilter;
    entry.TourDoubles = TourDoubles;
    entry.TourSingles = TourSingles;
    entry.TourQualifying = TourQualifying;
    entry.TourCourtFilter = TourCourtFilter;
    entry.TourCategoryFilter = TourCategoryFilter;
    entry.GridRow = Grid ? Grid->Row() : 0;
    entry.Season = PickedTourYear;
    entry.Tour = HistoryTour(ViewTour, TourSuffix);
    return entry;
}

void TMainForm::ApplyView(const THistoryEntry& entry) {
    ViewMode = entry.ViewMode;
    PlayerName = entry.PlayerName;
    H2HName1 = entry.H2HName1;
    H2HName2 = entry.H2HName2;
    PlayerNameId = entry.PlayerNameId;
    H2HNameId1 = entry.H2HNameId1;
    H2HNameId2 = entry.H2HNameId2;
    H2HSurface = entry.H2HSurface;
    TourId = entry.TourId;
    MatchFilter = entry.Filter;
    TourDoubles = entry.TourDoubles;
    TourSingles = entry.TourSingles;
    TourQualifying = entry.TourQualifying;
    TourCourtFilter = entry.TourCourtFilter;
    TourCategoryFilter = entry.TourCategoryFilter;
    SelectRow = entry.GridRow;
    PickedTourYear = entry.Season;
}

void TMainForm::PushHistory(bool forward) {
    PushHistoryEntry(forward ? ForwHistory : BackHistory, CurrentView());
    if (QToolButton* button = forward ? ForwButton : BackButton)
        button->setEnabled(true);
}

void TMainForm::RestoreHistory(bool fromForward) {
    THistoryList& source = fromForward ? ForwHistory : BackHistory;
    if (source.front().ViewMode == 0)
        return;
    PushHistory(!fromForward);
    const THistoryEntry entry = TakeHistoryEntry(source);
    ApplyView(entry);
    if (entry.Tour == QLatin1String("atp"))
        ATPImageClick();
    else if (entry.Tour == QLatin1String("wta"))
        WTAImageClick();
    else if (entry.Tour == QLatin1String("mxt"))
        MxtImageClick();
    TourSuffix = entry.Tour;
    ViewTour = TourSuffix;
    if (QToolButton* button = fromForward ? ForwButton : BackButton)
        button->setEnabled(source.front().ViewMode != 0);
    // The filter panel ignores Apply until the loader has refilled it.
    if (GamesForm)
        GamesForm->Loading = true;
    ShowCurrentView();
}

// Loads the view named by ViewMode again from its current choice.
void TMainForm::ShowCurrentView() {
    switch (ViewMode) {
    case 1:
        ShowPlayer(false);
        break;
    case 2:
        ShowTour();
        break;
    case 3:
        ShowHeadToHead();
        break;
    default:
        break;
    }
}

void TMainForm::ReloadCurrentView() {
    if (ViewMode == 0)
        return;
    SelectRow = GridRow() > 0 ? GridRow() : 1;
    ViewTour = TourSuffix;
    ShowCurrentView();
}

void TMainForm::BackButtonClick(QObject*) {
    EventTourId = 0;
    RestoreHistory(false);
}

void TMainForm::ForwButtonClick(QObject*) {
    EventTourId = 0;
    RestoreHistory(true);
}

// ---- Tour switch ------------------------------------------------------------------

void TMainForm::ATPImageClick(QObject*) {
    if (TourSuffix == QLatin1String("atp"))
        return;
    SwitchTour(QStringLiteral("atp"));
}

void TMainForm::WTAImageClick(QObject*) {
    if (TourSuffix == QLatin1String("wta"))
        return;
    SwitchTour(QStringLiteral("wta"));
}

// The mixed tour resets the screen even when it is current already.
void TMainForm::MxtImageClick(QObject*) {
    SwitchTour(QStringLiteral("mxt"));
}

void TMainForm::SwitchTour(const QString& tour) {
    // The current tour's panel in the program's magenta, the others in the
    // palette's button colour.
    for (auto [panel, name] :
         {std::pair{ATPPanel, "atp"}, std::pair{WTAPanel, "wta"}, std::pair{MxtPanel, "mxt"}}) {
        if (tour == QLatin1String(name))
            SetFixedFill(panel, ColorFromTColor(0xFF00FF));
        else
            SetPaletteFill(panel, QPalette::Button);
    }
    TourSuffix = tour;
    SwitchSexExecute();
}

void TMainForm::SwitchSexExecute(QObject*) {
    if (GamesForm && GamesForm->isVisible()) {
        GamesForm->hide();
        GamesForm->show();
    }
    TodayListIndex = 0;
    TodayRecNo = 0;
    TodayDoubles = false;
    TourDialogTourId = 0;
    for (QWidget* part : ViewParts())
        part->hide();
    if (StartHint)
        StartHint->show();
    AtpWta = TourSuffix == QLatin1String("atp");
    SaveSettings([this](TRegistry& reg) { reg.WriteBool(QStringLiteral("AtpWta"), AtpWta); });
}

QList<QWidget*> TMainForm::ViewParts() const {
    QList<QWidget*> hidden = {Grid,
                              Tool,
                              Panel1,
                              IndicatorPanel,
                              ATImage,
                              CSImage,
                              ATLabel,
                              CSLabel,
                              GamesBoard,
                              SetsBoard,
                              GamesDiffBoard,
                              MatchCountBoard,
                              TwitterSpeedButton,
                              FacebookSpeedButton,
                              InstaSpeedButton};
    for (QWidget* board : {AllBoard, HardBoard, ClayBoard, IhardBoard, CarpetBoard, GrassBoard,
                           FinalBoard, SemiBoard, TieBoard, Set3Board, Set5Board})
        hidden << board;
    for (QLabel* label :
         {Label1,     Label2,     Label3,     Label4,     Label5,      Label6,     Label7,
          Label8,     Label9,     Label10,    Label11,    Label12,     RankLabel1, RankLabel2,
          RankLabel3, RankLabel4, Flag1Image, Flag2Image, Flag1pImage, Flag2pImage})
        hidden << label;
    hidden.removeAll(nullptr);
    return hidden;
}

// ---- View toolbar and layout ---------------------------------------------------------

void TMainForm::LayoutToolbar() {
    CreateCardControls();
    if (!Tool)
        return;
    const int lf = LargeFonts;
    for (QWidget* child : Tool->findChildren<QWidget*>())
        if (child != BackButton && child != ForwButton)
            child->hide();
    for (QWidget* part : {static_cast<QWidget*>(Tool), static_cast<QWidget*>(Panel1),
                          static_cast<QWidget*>(IndicatorPanel), static_cast<QWidget*>(ATImage),
                          static_cast<QWidget*>(CSImage), static_cast<QWidget*>(ATLabel),
                          static_cast<QWidget*>(CSLabel)})
        if (part)
            part->hide();
    if (IndicatorPanel)
        IndicatorPanel->resize(IndicatorPanel->width(), 312 - 25 * lf);

    if (Grid && !Grid->OnDblClick)
        Grid->OnDblClick = [this](TStringGrid*) { GridDblClick(); };
    const TToolbarLayout layout = ToolbarLayout(ViewMode, IsWin7, IsWin8);
    for (const TToolPlace& place : layout.Places)
        if (auto* control = Tool->findChild<QWidget*>(place.Name)) {
            const bool bevel = place.Name.startsWith(QLatin1String("ToolBevel"));
            // A bevel's line stands in the gap before the button after it,
            // which starts 4 pixels right of the bevel's left edge.
            control->setGeometry(place.Left, 2, bevel ? 4 : kToolButtonSize, kToolButtonSize);
            control->show();
        }
    Tool->resize(layout.Width, 42);

    const bool hasRows = ADODataSet1.Active() && ADODataSet1.RecordCount() > 0;
    const bool atCs = ViewMode == 1 || ViewMode == 3;
    if (ViewMode == 1 || ViewMode == 2) {
        if (NoteButton)
            NoteButton->setToolTip(LangTable[ViewMode == 1 ? 345 : 360]);
        if (IndicatorPanel) {
            IndicatorPanel->resize(IndicatorPanel->width(), 385);
            IndicatorPanel->setVisible(ShowIndPanel);
        }
    }
    if (ViewMode == 3 && IndicatorPanel) {
        IndicatorPanel->setVisible(ShowIndPanel);
        // The shorter panel of this view has no singles and doubles rows.
        for (QWidget* part : {static_cast<QWidget*>(SILabel), static_cast<QWidget*>(SIImage),
                              static_cast<QWidget*>(DOLabel), static_cast<QWidget*>(DOImage)})
            if (part)
                part->hide();
    }
    if (ViewMode == 1 && Panel1)
        Panel1->setVisible(hasRows);
    for (QWidget* part : {static_cast<QWidget*>(ATImage), static_cast<QWidget*>(CSImage),
                          static_cast<QWidget*>(ATLabel), static_cast<QWidget*>(CSLabel)})
        if (part && atCs)
            part->show();
    PlaceToolbar();
    Tool->show();
}

// Places are given in the client area below the menu bar, where the big
// toolbar starts at the top.
namespace {

// The top of the view toolbar and the tour pictures in the client area: their
// designed place, or lower when the big toolbar above reaches further.
int viewTop(const TMainForm& form) {
    int top = 71 + 17 * form.LargeFonts;
    const QWidget* client = form.MainPanel ? form.MainPanel : form.centralWidget();
    const QWidget* toolbar = form.ToolPanel;
    if (toolbar && client && toolbar->parentWidget() && !toolbar->isHidden())
        top = qMax(
            top, toolbar->parentWidget()->mapTo(client, toolbar->geometry().bottomLeft()).y() + 1);
    return top;
}

} // namespace

void TMainForm::PlaceInWindow(QWidget* control, int left, int top) {
    if (!control || !control->parentWidget())
        return;
    const QWidget* client = MainPanel ? MainPanel : centralWidget();
    const QPoint inWindow = client ? client->mapTo(this, QPoint(left, top)) : QPoint(left, top);
    control->move(control->parentWidget()->mapFrom(this, inWindow));
}

int TMainForm::WindowLeftOf(QWidget* control) const {
    if (!control || !control->parentWidget())
        return 0;
    const QPoint inWindow = control->parentWidget()->mapTo(this, control->pos());
    const QWidget* client = MainPanel ? MainPanel : centralWidget();
    return client ? client->mapFrom(this, inWindow).x() : inWindow.x();
}

void TMainForm::PlaceToolbar() {
    if (!Tool || !ATPPanel)
        return;
    const int left = WindowLeftOf(ATPPanel) - Tool->width();
    PlaceInWindow(Tool, left, viewTop(*this));
    PlaceOpponentCard();
}

// The opponent card stands under the view toolbar, from its left edge; when
// the small boards (as wide as their captions) reach under it, it moves left
// so that they do not cover its texts.
void TMainForm::PlaceOpponentCard() {
    if (!Panel1 || !Tool)
        return;
    int left = WindowLeftOf(Tool);
    for (TSmallBoard* board : {MatchCountBoard, GamesBoard, GamesDiffBoard, SetsBoard})
        if (board && !board->isHidden())
            left = qMin(left, WindowLeftOf(board) - 4 - Panel1->width());
    // Never over the player's card: the window's least width leaves room.
    left = qMax(left, CardRight() + 4);
    PlaceInWindow(Panel1, left, viewTop(*this) + Tool->height() + 2);
}

bool TMainForm::FitSmallBoards() {
    bool changed = false;
    for (TSmallBoard* board : {MatchCountBoard, GamesBoard, GamesDiffBoard, SetsBoard})
        if (board && board->FitCaption())
            changed = true;
    return changed;
}

int TMainForm::CardRight() const {
    int right = 0;
    const QWidget* client = MainPanel ? MainPanel : centralWidget();
    for (const QWidget* part :
         {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10, Label11,
          Label12, RankLabel1, RankLabel2, RankLabel3, RankLabel4})
        if (part && !part->isHidden() && part->parentWidget() && client) {
            // The text's own width: a label may be stretched wider than its text.
            const QPoint end(part->x() + part->sizeHint().width(), part->y());
            right = qMax(right, part->parentWidget()->mapTo(client, end).x());
        }
    for (const QWidget* button : {TwitterSpeedButton, FacebookSpeedButton, InstaSpeedButton})
        if (button && !button->isHidden() && button->parentWidget() && client)
            right = qMax(right,
                         button->parentWidget()->mapTo(client, button->geometry().topRight()).x());
    return right;
}

// The lowest edge of the card's shown texts and of the opponent card, in
// client coordinates.
int TMainForm::CardBottom() const {
    int bottom = 0;
    QList<QWidget*> parts = {Label1,     Label2,     Label3,     Label4,      Label5,
                             Label6,     Label7,     Label8,     Label9,      Label10,
                             Label11,    Label12,    RankLabel1, RankLabel2,  RankLabel3,
                             RankLabel4, Flag1Image, Flag2Image, Flag1pImage, Flag2pImage};
    if (ViewMode == 1)
        parts << Panel1;
    const QWidget* client = MainPanel ? MainPanel : centralWidget();
    for (const QWidget* part : parts)
        if (part && !part->isHidden() && part->parentWidget() && client)
            bottom = qMax(bottom,
                          part->parentWidget()->mapTo(client, part->geometry().bottomLeft()).y());
    return bottom;
}

namespace {
// The counter-set toggles' pictures, as large as the indicator panel's.
constexpr int kTogglePictureSize = 16;
} // namespace

void TMainForm::FormResize(QObject*) {
    const int lf = LargeFonts;
    const int win = int(IsWin7) + int(IsWin8);
    CreateCardControls();
    // The sizes below are the window's as the views were designed for (the
    // menu bar included); the client area never gets smaller than their
    // minimum, nor than its toolbar and the boards' captions need: a smaller
    // window scrolls.
    const int chrome = MainPanel && centralWidget() ? centralWidget()->y() : 0;
    int toggleWidth = 0;
    for (QLabel* toggle : {ATLabel, CSLabel})
        if (toggle)
            toggleWidth = std::max({toggleWidth, toggle->sizeHint().width(), kTogglePictureSize});
    QSize least(qMax(MainFormMinWidth(lf, win), 2 * (372 + toggleWidth + 8)),
                MainFormMinHeight(win) - chrome);
    // The boards stand centred under the grid, the indicator panel right of
    // it reaches down beside them: the window is wide enough for the last
    // board to end left of the panel.
    if (Set5Board && IndicatorPanel)
        least.setWidth(qMax(least.width(), BoardsBesideIndicatorWidth(lf, win, Set5Board->width(),
                                                                      IndicatorPanel->width())));
    if (MainPanel) {
        if (QLayout* column = MainPanel->layout())
            least = least.expandedTo(QSize(column->minimumSize().width(), 0));
        // The small boards stand right of the card, left of the tour pictures:
        // long names and ranking lines push the least width.
        int boards = 0;
        for (const TSmallBoard* board : {MatchCountBoard, GamesBoard, GamesDiffBoard, SetsBoard})
            if (board)
                boards += board->width();
        const int pictures =
            ATPPanel ? TourPanelPlaces(0, 0, win, ATPPanel->size(), WTAPanel->size()).Room : 0;
        // In the player view the opponent card stands there too.
        const int opponent = ViewMode == 1 && Panel1 ? qMax(184, Panel1->width()) + 4 : 0;
        const int besideCard = opponent + boards + pictures + 8;
        least = least.expandedTo(QSize(CardRight() + besideCard, 0));
        if (MainPanel->minimumSize() != least)
            MainPanel->setMinimumSize(least);
        // The window's least size shows every command: the toolbar, the tour
        // pictures and the boards never hide behind a scroll bar.
        const QSize window(least.width(), least.height() + chrome);
        if (minimumSize() != window)
            setMinimumSize(window);
    }
    const int wd = MainPanel ? qMax(MainPanel->width(), least.width()) : width();
    const int ht = MainPanel ? qMax(MainPanel->height(), least.height()) + chrome : height();

    // The tour pictures at the right, the mixed one below the other two.
    if (ATPPanel) {
        const TTourPanelPlaces places =
            TourPanelPlaces(wd, viewTop(*this), win, ATPPanel->size(), WTAPanel->size());
        PlaceInWindow(ATPPanel, places.Atp.x(), places.Atp.y());
        PlaceInWindow(WTAPanel, places.Wta.x(), places.Wta.y());
        PlaceInWindow(MxtPanel, places.Mxt.x(), places.Mxt.y());
    }
    PlaceToolbar();

    // The indicator panel is as wide as its longest caption needs (at least its
    // classic 28 pixels); the grid gives up what it takes beyond that.
    int captionWidth = 0;
    for (QLabel* label : {MFLabel, N1Label, N2Label, NTLabel, NMLabel, C1Label, C2Label, A1Label,
                          OLabel, SILabel, DOLabel})
        if (label)
            captionWidth =
                qMax(captionWidth, label->fontMetrics().horizontalAdvance(label->text()));
    if (IndicatorPanel)
        IndicatorPanel->resize(qMax(kIndicatorDesignWidth, captionWidth + 10),
                               IndicatorPanel->height());

    if (Grid && Grid->isVisibleTo(this)) {
        const int records = ADODataSet1.Active() ? ADODataSet1.RecordCount() : 0;
        const int indicatorWidth = IndicatorPanel ? IndicatorPanel->width() : 25;
        const TMainGridLayout layout = MainGridLayout(wd, ht, lf, win, ShowIndPanel, indicatorWidth,
                                                      ViewMode, records, Grid->DefaultRowHeight());
        // The grid starts below the card (its designed place, or lower when
        // the card's lines need more room); its height leaves room for the boards.
        const int gridTop = qMax(150 + 26 * lf, CardBottom() + 4);
        const int lowered = gridTop - (150 + 26 * lf);
        Grid->resize(layout.GridWidth, qMax(0, layout.GridHeight - lowered));
        PlaceInWindow(Grid, 8, gridTop);
        // The narrow columns (date, round, surface, score, prices) grow to their
        // widest text, the header's and the rows'; the tournament column,
        // then the names, give up that room. The list keeps the widest text of
        // each column as its rows arrive, so no row is read again here.
        std::array<int, 12> widths = layout.ColWidths;
        const QFontMetrics metrics(Grid->font());
        const auto widest = [&](int col) {
            const int rows = MatchList ? MatchList->TextWidth(col) : 0;
            return qMax(rows, metrics.horizontalAdvance(Grid->Cells(col, 0))) + 8;
        };
        int extra = 0;
        for (int col = 3; col <= 8; ++col) {
            const int needed = widest(col);
            if (needed > widths[size_t(col)]) {
                extra += needed - widths[size_t(col)];
                widths[size_t(col)] = needed;
            }
        }
        // The names and the tournament show whole: their columns give up room
        // down to their widest text and grow to it when the window is narrow
        // (the grid then scrolls sideways).
        const std::array<int, 3> whole{widest(0), widest(1), widest(2)};
        for (int col : {2, 0, 1}) {
            const int floor = qMax(100, whole[size_t(col)]);
            const int given = qMin(extra, qMax(0, widths[size_t(col)] - floor));
            widths[size_t(col)] -= given;
            extra -= given;
        }
        for (int col = 0; col <= 2; ++col)
            widths[size_t(col)] = qMax(widths[size_t(col)], whole[size_t(col)]);
        for (int col = 0; col < 12; ++col)
            Grid->SetColWidths(col, widths[size_t(col)]);
        if (IndicatorPanel)
            PlaceInWindow(IndicatorPanel, 8 + layout.IndicatorLeft, gridTop);
        TBoard* const boards[] = {AllBoard,    HardBoard,  ClayBoard,  IhardBoard,
                                  CarpetBoard, GrassBoard, FinalBoard, SemiBoard,
                                  TieBoard,    Set3Board,  Set5Board};
        for (int k = 0; k < 11; ++k)
            PlaceInWindow(boards[k], layout.BoardLeft + kBoardOffsets[size_t(k)], layout.BoardTop);
        // The counter-set toggles stand left of the first board, caption above
        // picture, as wide as their captions.
        const int atRight = layout.BoardLeft - 4;
        for (auto [label, image, top] :
             {std::tuple{ATLabel, ATImage, 2}, std::tuple{CSLabel, CSImage, 44}}) {
            if (!label || !image)
                continue;
            label->resize(label->sizeHint());
            // The picture is as large as the indicator panel's, under its
            // caption; the wider of the two ends left of the first board.
            image->resize(kTogglePictureSize, kTogglePictureSize);
            const int left = atRight - qMax(label->width(), image->width());
            PlaceInWindow(label, left, layout.BoardTop + top);
            PlaceInWindow(image, left, layout.BoardTop + top + qMax(14, label->height()));
        }
    }

    if (lf == 1)
        for (QLabel* label : {MFLabel, N1Label, N2Label, NTLabel, NMLabel, C1Label, C2Label,
                              A1Label, OLabel, SILabel, DOLabel, ATLabel, CSLabel})
            if (label) {
                QFont font = label->font();
                font.setPointSize(7);
                label->setFont(font);
            }
    // The panel's captions and pictures, top to bottom.
    const struct {
        QLabel* label;
        QLabel* image;
        int top;
        int step;
    } rows[] = {
        {MFLabel, MFImage, 0, 0},    {N1Label, P1Image, 36, 1},   {N2Label, P2Image, 68, 2},
        {NTLabel, NTImage, 100, 3},  {NMLabel, NMImage, 132, 4},  {C1Label, C1Image, 170, 10},
        {C2Label, C2Image, 202, 11}, {A1Label, A1Image, 241, 18}, {OLabel, OImage, 273, 19},
        {SILabel, SIImage, 321, 36}, {DOLabel, DOImage, 353, 37}};
    for (const auto& row : rows) {
        if (!row.label || !row.image)
            continue;
        const int top = row.top ? row.top - row.step * lf : 0;
        row.label->setGeometry(4, top, qMax(20, IndicatorPanel->width() - 8),
                               qMax(14, row.label->fontMetrics().height()));
        row.image->setGeometry(4, top + 14, 16, 16);
    }

    if (MatchCountBoard && ATPPanel) {
        int right = WindowLeftOf(ATPPanel);
        for (TSmallBoard* board : {MatchCountBoard, GamesBoard, GamesDiffBoard, SetsBoard})
            if (board) {
                right -= board->width();
                PlaceInWindow(board, right, 113 + 26 * lf);
            }
        PlaceOpponentCard();
    }
}
