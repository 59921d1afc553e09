// The head-to-head window's shell: captions, keys and layout, the doubles
// partners tab, the statistics and categories tab, the notes' editing, the
// photos and the statistics panels of the closing phase.

#include "headtohead/head_form.h"
#include "headtohead/head_services.h"
#include "headtohead/head_widgets.h"

#include "core/code_tables.h"
#include "core/color_settings.h"
#include "core/data_copyright.h"
#include "core/grid_draw.h"
#include "core/help_topic.h"
#include "core/language_table.h"
#include "core/photo_files.h"
#include "data/notes_store.h"
#include "details/note_view.h"
#include "headtohead/contenders_form.h"
#include "headtohead/h2h_categories.h"
#include "panels/stats_panel.h"
#include "platform/ui/click_filter.h"
#include "platform/ui/color.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/screen_picture.h"

#include <QCoreApplication>
#include <QHBoxLayout>

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

// Builds the partners and statistics tabs and then fills the window with captions, photos, notes
// and statistics as its later steps and clicks call for them. Text, colours and outside actions
// come from headServices(), where several callbacks are tested before use because they may be
// unset. The build methods have to come before the others, which use the widgets they create.
// Order matters elsewhere too: ShowCopyrights hides the credit lines that LoadPhotos then shows,
// and CreateStatsPanels needs the frame made by BuildStatsTab. Slow or failing work, such as the
// partner lists and category matches, is started by the user and reports errors in a message box.
void THeadForm::BuildPartnersTab() {
    auto* layout = new QGridLayout(TabSheet11);
    const struct {
        QLabel*& Label;
        const char* LabelName;
        TStringGrid*& Grid;
        const char* GridName;
        int Row, Col;
    } parts[] = {{P1D1Label, "P1D1Label", P1D1Grid, "P1D1Grid", 0, 0},
                 {P2D1Label, "P2D1Label", P2D1Grid, "P2D1Grid", 2, 0},
                 {P1D2Label, "P1D2Label", P1D2Grid, "P1D2Grid", 0, 1},
                 {P2D2Label, "P2D2Label", P2D2Grid, "P2D2Grid", 2, 1}};
    for (const auto& part : parts) {
        // Label and grid take neighbouring rows, so the grids land in rows 1 and 3, which get the
        // stretch, and Button4 goes below them in row 4.
        part.Label = MakeHeadLabel(TabSheet11, part.LabelName, true);
        // Tag: the current partner's row, none (100) until the partners are filled.
        part.Grid = MakeHeadGrid(TabSheet11, part.GridName, 7, 2, 100);
        // Row 0 is the heading row, which P1D1GridDrawCell colours differently from the partner
        // rows.
        part.Grid->SetFixedRows(1);
        part.Grid->OnDrawCell = [this](TStringGrid* g, Canvas& c, int col, int row, const QRect& r,
                                       TGridDrawState s) {
            P1D1GridDrawCell(g, c, col, row, r, s);
        };
        layout->addWidget(part.Label, part.Row, part.Col);
        layout->addWidget(part.Grid, part.Row + 1, part.Col);
        layout->setRowStretch(part.Row + 1, 1);
    }
    Button4 = MakeHeadButton(TabSheet11, "Button4");
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    layout->addWidget(Button4, 4, 0, 1, 2, Qt::AlignLeft);
}

void THeadForm::BuildStatsTab() {
    auto* layout = new QGridLayout(TabSheet9);
    // The frame stays empty and without a layout here. CreateStatsPanels gives it one later, and a
    // layout set at this point would stand in its way.
    StatsPanel = new QFrame(TabSheet9);
    StatsPanel->setObjectName(QStringLiteral("StatsPanel"));
    StatsPanel->setMinimumHeight(120);
    layout->addWidget(StatsPanel, 0, 0, 1, 2);
    const struct {
        QLabel*& Label;
        const char* LabelName;
        QComboBox*& Box;
        const char* BoxName;
        TStringGrid*& Grid;
        const char* GridName;
        int Tag;
    } sides[] = {{Label7, "Label7", Cat1ComboBox, "Cat1ComboBox", CatGrid1, "CatGrid1", 1},
                 {Label8, "Label8", Cat2ComboBox, "Cat2ComboBox", CatGrid2, "CatGrid2", 2}};
    for (const auto& side : sides) {
        auto* column = new QVBoxLayout;
        auto* head = new QHBoxLayout;
        side.Label = MakeHeadLabel(TabSheet9, side.LabelName, true);
        side.Box = new QComboBox(TabSheet9);
        side.Box->setObjectName(QLatin1String(side.BoxName));
        side.Box->setMinimumWidth(140);
        // The handler captures this local copy of the pointer because side ends with the loop. The
        // activated signal reports the user's choice and not a change made by code, so filling the
        // boxes runs no query.
        QComboBox* box = side.Box;
        connect(box, &QComboBox::activated, this, [this, box] { Cat1ComboBoxChange(box); });
        head->addWidget(side.Label);
        head->addWidget(side.Box, 1);
        column->addLayout(head);
        side.Grid = MakeHeadGrid(TabSheet9, side.GridName, 7, 20, side.Tag);
        side.Grid->OnDrawCell = [this](TStringGrid* g, Canvas& c, int col, int row, const QRect& r,
                                       TGridDrawState s) { Grid1DrawCell(g, c, col, row, r, s); };
        side.Grid->OnMouseMove = [this](TStringGrid* g, Qt::KeyboardModifiers m, int x, int y) {
            Grid1MouseMove(g, m, x, y);
        };
        column->addWidget(side.Grid, 1);
        // Tag is 1 or 2 and also gives the side's place: column 0 for the first player, column 1
        // for the second.
        layout->addLayout(column, 1, side.Tag - 1);
    }
    layout->setRowStretch(1, 1);
}

// Sets the translated texts first and the sizes afterwards, since the room needed for buttons and
// labels depends on the language.
void THeadForm::FormShow() {
    const HeadServices& services = headServices();
    setWindowTitle(services.Text(53));
    Button1->setText(services.Text(370));
    Button4->setText(services.Text(744));
    Button5->setText(services.Text(863));
    RadioGroup1->setTitle(services.Text(411));
    for (QLabel* label : {Tot1Label, Tot2Label})
        label->setText(services.Text(404) + u':');
    for (QLabel* label : {Odd1Label, Odd2Label})
        label->setText(services.Text(403) + u':');
    for (QLabel* label : {Set1Label, Set2Label})
        label->setText(services.Text(402) + u':');
    SpeedButton9->setToolTip(services.Text(599));
    SpeedButton10->setToolTip(services.Text(598));
    Label5->setText(services.Text(600));
    Label6->setText(services.Text(45) + u':');
    Label13->setText(services.Text(404) + u':');
    GroupBox2->setTitle(services.Text(631));
    // A team's boxes carry its members' names from the profile step.
    if (!Doubles) {
        CatGroupBox1->setTitle(services.Text(86) + u':');
        CatGroupBox2->setTitle(services.Text(86) + u':');
    }
    // The captions set here may need more room than the window was given.
    FitHeadButtons(this);
    // expandedTo takes the larger value of each dimension, so the window can grow here but does
    // not shrink. It has to come after the captions and FitHeadButtons, which both affect the
    // minimum size hint.
    resize(size().expandedTo(minimumSizeHint()));
    FormResize();
}

// Keeps the window's minimum size up to date. Until Ready is set it does nothing.
void THeadForm::FormResize() {
    // The window keeps its least size; inside it the tabs lay themselves out
    // with their layouts, which give extra width to both halves alike and
    // extra height to the lists, notes and grids.
    if (!Ready)
        return;
    const int large = headServices().Large();
    // With Large at 0 the least size is 790 by 584, with 1 it is 956 by 714. Where the layouts
    // need more than that, their own minimum wins in the dimension concerned.
    const QSize least(790 + 166 * large, 584 + 130 * large);
    // The minimum is set just when it differs, as Button4Click calls this after each grid and most
    // calls change nothing.
    if (minimumSize() != least.expandedTo(minimumSizeHint()))
        setMinimumSize(least.expandedTo(minimumSizeHint()));
}

void THeadForm::keyPressEvent(QKeyEvent* event) {
    // F1 is consumed even when no help callback is set; other keys go on to the dialog.
    if (event->key() == Qt::Key_F1) {
        if (headServices().ShowHelp)
            headServices().ShowHelp(HelpTopic(this));
        return;
    }
    QDialog::keyPressEvent(event); // Esc closes
}

void THeadForm::SetFormCaptions() {
    // Captions, colours and hints of the biorhythm, recent-form and retirement controls.
    const HeadServices& services = headServices();
    const TColorSettings colors = services.ColorSet();
    // Puts the same text on both players' labels. The minimum width is the text plus margin and
    // frame on both sides: 80 pixels of text with a margin of 2 and a frame of 1 make 86.
    const auto caption = [&services](std::initializer_list<QLabel*> labels, int entry) {
        for (QLabel* label : labels) {
            label->setText(services.Text(entry));
            // The label's own size hint can round its text a pixel short.
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(label->text()) +
                                   2 * label->margin() + 2 * label->frameWidth());
        }
    };
    caption({ZodiakLabel1, ZodiakLabel2}, 247);
    caption({SpecLabel1, SpecLabel2}, 238);
    caption({RetLabel1, RetLabel2}, 232);
    // The retirement lists take the match list's columns, the first two a little wider.
    for (TStringGrid* grid : {Ret1Grid, Ret2Grid})
        for (int col = 0; col < std::min(7, grid->ColCount()); ++col)
            grid->SetColWidths(col, Grid1->ColWidths(col) + (col < 2 ? 10 : 0));
    caption({SeriesLabel1, SeriesLabel2}, 215);
    caption({Win1Label, Win2Label}, 209);
    caption({Lose1Label, Lose2Label}, 210);
    caption({Current1Label, Current2Label}, 211);
    TotalLabel->setText(services.Text(291));
    RadioButton1->setText(services.Text(292));
    RadioButton2->setText(services.Text(293));
    const QColor win = ColorFromTColor(colors.WinCol);
    const QColor lose = ColorFromTColor(colors.LoseCol);
    for (QLabel* panel : {Win1Panel, Win2Panel})
        SetFixedFill(panel, win);
    for (QLabel* panel : {Lose1Panel, Lose2Panel})
        SetFixedFill(panel, lose);
    caption({ExtraLabel1, ExtraLabel2}, 369);
    // Favourite panels share the colour of the win panels and underdog panels that of the lose
    // panels. The balance panels get a hint but no fill here; ComboBox1Change shows their sign
    // through the text colour.
    for (QFrame* panel : {Fav1Panel, Fav2Panel}) {
        SetFixedFill(panel, win);
        panel->setToolTip(services.Text(790));
    }
    for (QFrame* panel : {Dog1Panel, Dog2Panel}) {
        SetFixedFill(panel, lose);
        panel->setToolTip(services.Text(791));
    }
    for (QFrame* panel : {BR1Panel, BR2Panel})
        panel->setToolTip(services.Text(943));
}

void THeadForm::ShowCopyrights() {
    // Both credit lines carry the tour's text; each shows with its photo.
    const HeadServices& services = headServices();
    // Without the callback the credit is an empty text. The labels are hidden in either case, so
    // running this after LoadPhotos would hide credits that belong to visible photos.
    const QString credit = services.DataCopyright ? services.DataCopyright() : QString();
    for (QLabel* label : {CopyrightLabel1, CopyrightLabel2}) {
        label->setText(credit);
        label->hide();
        label->setCursor(Qt::PointingHandCursor);
        OnClick(label, [this] { CopyrightLabel1Click(); });
    }
}

void THeadForm::LoadPhotos() {
    // A photo that is missing or unreadable leaves its picture empty and its
    // credit line hidden.
    const HeadServices& services = headServices();
    const QString tour = services.Tour();
    const struct {
        QLabel* Image;
        QLabel* Credit;
        int Id;
    } sides[] = {{Image1, CopyrightLabel1, Player1Id}, {Image2, CopyrightLabel2, Player2Id}};
    // Each side is handled on its own: a missing photo skips to the next player, so one can appear
    // without the other.
    for (const auto& side : sides) {
        const QPixmap photo = LoadPlayerPhoto(services.Folder(), tour, side.Id);
        if (photo.isNull())
            continue;
        side.Image->setPixmap(FittedPixmap(photo, QSize(180, 200), PictureRatio(this)));
        side.Credit->show();
    }
}

void THeadForm::CreateStatsPanels() {
    const HeadServices& services = headServices();
    // This becomes the frame's layout, and a widget accepts just one, so the method is meant to
    // run once per window.
    auto* layout = new QHBoxLayout(StatsPanel);
    layout->setContentsMargins(6, 2, 6, 2);
    const QString tour = services.Tour();
    // The two panels get the same pair of ids in opposite order, so each has its own player first
    // and the opponent second.
    Stats1 = new TStats(StatsPanel, 6, 2, Player1Id, Player2Id, tour, services.Connection(),
                        logicalDpiY(), false);
    Stats1->setObjectName(QStringLiteral("Stats1"));
    Stats2 = new TStats(StatsPanel, 389 + 95 * services.Large(), 2, Player2Id, Player1Id, tour,
                        services.Connection(), logicalDpiY(), false);
    Stats2->setObjectName(QStringLiteral("Stats2"));
    // The panels draw a picture of their own size.
    Stats1->setFixedSize(Stats1->size());
    Stats2->setFixedSize(Stats2->size());
    // Each panel stays centred in its half of the tab.
    layout->addStretch(1);
    layout->addWidget(Stats1, 0, Qt::AlignTop);
    layout->addStretch(2);
    layout->addWidget(Stats2, 0, Qt::AlignTop);
    layout->addStretch(1);
}

void THeadForm::Button1Click() {
    // The coming match's page: url row 20 for the Russian interface, 21 otherwise.
    const HeadServices& services = headServices();
    if (!services.MatchLinkURL)
        return;
    // The argument 0 selects the Russian page and 1 the other. The choice follows the language
    // code of the current text table, so it changes with the interface language.
    services.Open(services.MatchLinkURL(services.Text(LangCodeSlot) == u"r" ? 0 : 1), false);
}

void THeadForm::CopyrightLabel1Click() {
    headServices().Open(OfficialTourSite(headServices().Tour()), false);
}

// Fills the four partner grids on request. The button is hidden before the work starts and is not
// shown again here, whether the work succeeds or fails; without the fill callback the method
// leaves before hiding it.
void THeadForm::Button4Click() {
    const HeadServices& services = headServices();
    if (!services.FillPartnerGrid)
        return;
    Button4->hide();
    if (services.WaitOver)
        services.WaitOver(this, 0, 0);
    // Takes the name from the label without its last character, so "Name:" gives "Name". The
    // labels need their text beforehand, since chopped(1) must not be used on an empty string.
    auto member = [](const QLabel* label) { return label->text().chopped(1); };
    // Each team appears twice with the roles exchanged, because either member has a grid of
    // partners and the current partner is the other one in the same team.
    const struct {
        QLabel *Player, *Partner;
        TStringGrid* Grid;
    } steps[] = {{P1D1Label, P2D1Label, P1D1Grid},
                 {P2D1Label, P1D1Label, P2D1Grid},
                 {P1D2Label, P2D2Label, P1D2Grid},
                 {P2D2Label, P1D2Label, P2D2Grid}};
    try {
        for (const auto& step : steps) {
            services.FillPartnerGrid(member(step.Player), step.Grid, member(step.Partner));
            FormResize();
            // Lets the window repaint between two grids so that they appear one by one. User input
            // is held back, as a click or key handled here could start other actions in the middle
            // of the filling.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    } catch (const std::exception& error) {
        // EndProgress runs before the message box so that the progress state is over while the
        // user reads the error. Grids filled before the failure keep their contents.
        if (services.EndProgress)
            services.EndProgress();
        ShowMessageBox(this, QString::fromUtf8(error.what()), services.Text(1),
                       QMessageBox::Critical);
        return;
    }
    if (services.EndProgress)
        services.EndProgress();
}

void THeadForm::Button5Click() {
    const TContendersPair pair{Player1Id, Player2Id, Panel1Caption->text(), Panel2Caption->text(),
                               Doubles};
    auto* form = new TContendersForm(this, pair);
    // The member points to the dialog just while it is open. It is cleared before the delete, so
    // nobody can reach a destroyed form through it.
    ContendersForm = form;
    ExecModal(form, this);
    ContendersForm = nullptr;
    delete form;
}

// Opens the editor for one player's note and then shows the note again. The flag selects key,
// title and view together, so they belong to the same side.
void THeadForm::EditOwnNote(bool second) {
    // The note key goes to the editor directly: the main window's current
    // player stays as it was.
    const HeadServices& services = headServices();
    const int key = second ? Subject.H2HId2 : Subject.H2HId1;
    const TNoteKey note = TNoteKey::Person(key, services.Tour());
    if (services.OpenNotes)
        services.OpenNotes(this, second ? Subject.Label8 : Subject.Label2, note);
    TNoteView* view = second ? DBRichEdit2 : DBRichEdit1;
    // The text is read from the store after OpenNotes has returned, not taken from the editor.
    // With no editor callback set, the view is simply reloaded.
    view->clear();
    view->ShowNote(ReadNoteQuietly(services.Folder(), note));
}

void THeadForm::DBRichEdit1DblClick() {
    EditOwnNote(false);
}

void THeadForm::DBRichEdit2DblClick() {
    EditOwnNote(true);
}

// Lists one player's matches in the chosen category; the sender tells which side is meant. An
// empty choice leaves the grid as it is.
void THeadForm::Cat1ComboBoxChange(QComboBox* Sender) {
    const bool second = Sender == Cat2ComboBox;
    TStringGrid* grid = second ? CatGrid2 : CatGrid1;
    if (Sender->currentIndex() < 0)
        return;
    const HeadServices& services = headServices();
    const int category = CategoryNumber(services.Categories(), Sender->currentText());
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 7; ++col)
            grid->SetCell(col, row, QString());
    // Row n of the grid belongs to ids[n], the winner and loser of that match. The list is emptied
    // before the query, so a query that fails leaves no ids of the previous category behind.
    std::vector<std::array<int, 2>>& ids = m_rowIds[grid];
    ids.clear();
    try {
        const std::vector<TCategoryMatchRow> rows = CategoryMatchRows(
            ADOConnection1, services.Tour(), second ? Player2Id : Player1Id, category);
        // At least seven rows stay: 3 matches give 7 rows, the last four blank, while 12 matches
        // give 12. Blank rows have no entry in ids, so a row number has to be checked against its
        // size before use.
        grid->SetRowCount(std::max<int>(7, int(rows.size())));
        for (int row = 0; row < int(rows.size()); ++row) {
            grid->SetRowTexts(row, rows[size_t(row)].Cells);
            ids.push_back({rows[size_t(row)].WinnerId, rows[size_t(row)].LoserId});
        }
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromUtf8(error.what()), services.Text(1),
                       QMessageBox::Critical);
    }
    grid->Invalidate();
}

// Draws a cell of the four partner grids. The background is settled in steps, each able to replace
// the one before: heading colours, then the current partner's row, then the selection.
void THeadForm::P1D1GridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                                 const QRect& Rect, TGridDrawState State) {
    const HeadServices& services = headServices();
    const TColorSettings colors = services.ColorSet();
    TGridCellLook look;
    look.Text = Sender->Cells(ACol, ARow);
    // Heading columns 1 to 5 take the colour of the surface with that number; columns 0 and 6
    // share one fixed colour.
    if (ARow == 0)
        look.Background = (ACol >= 1 && ACol <= 5) ? SurfaceColor(ACol, colors) : 0xD1CE00;
    // The current partner's row wins over the header colours.
    if (ARow == Sender->Tag)
        look.Background = 0xB5E4FF;
    // Fill copies the background once both choices above are made and before the selection is
    // applied; copied earlier, it would miss the partner row's colour.
    look.Fill = look.Background;
    ApplyGridSelection(look, State.testFlag(gdSelected), services.Contrast(), colors);
    DrawGridCellLook(Sender, canvas, Rect, look, colors);
}
