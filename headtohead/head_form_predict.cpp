// The head-to-head window's prediction tab: the preset list, the court of the
// coming match and the prediction grid.

#include "core/command_pictures.h"
#include "headtohead/head_form.h"
#include "headtohead/head_services.h"
#include "headtohead/head_widgets.h"
#include "platform/excel/excel_export.h"
#include "platform/ui/fixed_colors.h"
#include "prediction/predict_grid.h"
#include "prediction/predict_preset_control.h"
#include "prediction/predict_run.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

// Builds the prediction tab, ties its controls to their handlers and runs predictions from data
// the form already holds. BuildPredictTab comes first; ChoosePreset then connects those widgets
// and creates m_presets, which works on the preset box and on Predict, the coefficients that a run
// uses. A click on PredictSpeedButton gathers the players, the court, the listed matches and any
// tournament records, and RunPrediction gets them together with the widgets of the tab. The export
// reads its texts back from the grid.
void THeadForm::BuildPredictTab() {
    auto* layout = new QGridLayout(TabSheet8);
    auto* top = new QHBoxLayout;
    PresetComboBox = new QComboBox(TabSheet8);
    PresetComboBox->setObjectName(QStringLiteral("PresetComboBox"));
    PresetComboBox->setMinimumWidth(140);
    SpeedButton9 = MakeHeadToolButton(TabSheet8, "SpeedButton9");
    SpeedButton10 = MakeHeadToolButton(TabSheet8, "SpeedButton10");
    // The same signs as the filter presets' buttons of the player picker.
    SpeedButton9->setText(QStringLiteral("+"));
    SpeedButton10->setText(QStringLiteral("\u2212"));
    TunePredict = MakeHeadButton(TabSheet8, "TunePredict");
    CourtComboBox = new QComboBox(TabSheet8);
    CourtComboBox->setObjectName(QStringLiteral("CourtComboBox"));
    // The order is fixed: PredictSpeedButtonClick takes the index plus one as the court id, so
    // Hard is 1, Clay 2, I.hard 3, Carpet 4 and Grass 5. Inserting or sorting entries would send
    // the wrong court to the model.
    CourtComboBox->addItems({QStringLiteral("Hard"), QStringLiteral("Clay"),
                             QStringLiteral("I.hard"), QStringLiteral("Carpet"),
                             QStringLiteral("Grass")});
    PredictSpeedButton = MakeHeadToolButton(TabSheet8, "PredictSpeedButton");
    // "Predict" runs the model: a raised button with a picture, not a flat caption.
    PredictSpeedButton->setAutoRaise(false);
    PredictSpeedButton->setIcon(CommandPicture(ProgramCommand::Predict));
    PredictSpeedButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ExcelSpeedButton = MakeHeadToolButton(TabSheet8, "ExcelSpeedButton");
    ExcelSpeedButton->setIcon(CommandPicture(ProgramCommand::ExportWorkbook));
    Label5 = MakeHeadLabel(TabSheet8, "Label5");
    Label6 = MakeHeadLabel(TabSheet8, "Label6");
    // The casts give the braced list one common element type, without which the loop does not
    // compile. The list's order is the order on screen from left to right.
    for (QWidget* control :
         {static_cast<QWidget*>(Label5), static_cast<QWidget*>(PresetComboBox),
          static_cast<QWidget*>(SpeedButton9), static_cast<QWidget*>(SpeedButton10),
          static_cast<QWidget*>(TunePredict), static_cast<QWidget*>(Label6),
          static_cast<QWidget*>(CourtComboBox), static_cast<QWidget*>(PredictSpeedButton),
          static_cast<QWidget*>(ExcelSpeedButton)})
        top->addWidget(control);
    // The progress of a run, shown while it reads.
    ProgressBar1 = new QProgressBar(TabSheet8);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedWidth(150);
    ProgressBar1->hide();
    top->addWidget(ProgressBar1);
    top->addStretch(1);
    layout->addLayout(top, 0, 0);
    WarningLabel = MakeHeadLabel(TabSheet8, "WarningLabel", true);
    SetFixedTextColor(WarningLabel, Qt::red);
    WarningLabel->hide();
    layout->addWidget(WarningLabel, 1, 0);
    PredictGrid = MakeHeadGrid(TabSheet8, "PredictGrid", 3, 21, 0);
    // Being hidden also means that no result is there yet: ExcelSpeedButtonClick tests it before
    // exporting.
    PredictGrid->hide();
    layout->addWidget(PredictGrid, 2, 0);
    layout->setRowStretch(2, 1);
}

// Must run after BuildPredictTab and only once, since a second call would connect each button
// again and its click would be handled twice.
void THeadForm::ChoosePreset() {
    const HeadServices& services = headServices();
    // Set before the preset control receives the connection, so its first use already has the
    // right database.
    ADOConnection2.ConnectionString = services.DataConnection();
    m_presets =
        std::make_unique<TPredictPresetControl>(this, PresetComboBox, ADOConnection2, Predict);
    InitPredictGrid(*PredictGrid, services.Large());
    // Colours and contrast are fetched at each paint, so changed settings show at the next repaint
    // without a new handler.
    PredictGrid->OnDrawCell = [](TStringGrid* g, Canvas& c, int col, int row, const QRect& r,
                                 TGridDrawState st) {
        const HeadServices& head = headServices();
        DrawPredictCell(g, c, col, row, r, st, head.ColorSet(), head.Contrast());
    };
    // A preset chosen by the person loads; the list's own refills load themselves.
    connect(PresetComboBox, &QComboBox::activated, this, [this] { PresetComboBoxChange(); });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
    connect(SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
    connect(TunePredict, &QPushButton::clicked, this, [this] { TunePredictClick(); });
    connect(PredictSpeedButton, &QToolButton::clicked, this, [this] { PredictSpeedButtonClick(); });
    connect(ExcelSpeedButton, &QToolButton::clicked, this, [this] { ExcelSpeedButtonClick(); });
    // The profile name is an optional service: it is tested before the call, because calling an
    // empty function would throw.
    ProfileName =
        services.PredictProfileName ? services.PredictProfileName() : QStringLiteral("Default");
    // Without the user's database (not wired yet) the default coefficients stay.
    if (!ADOConnection2.ConnectionString.isEmpty())
        FillPresets(ProfileName);
}

// m_presets exists only from ChoosePreset on; before that a call does nothing. The handlers of the
// preset buttons below keep the same rule.
void THeadForm::FillPresets(const QString& name) {
    if (m_presets)
        m_presets->FillPresets(name);
}

// Collects everything into a request first and then hands over to RunPrediction. The two players'
// order in PlayerIds is also the order of the names and of the tournament records, so they must be
// changed together.
void THeadForm::PredictSpeedButtonClick() {
    const HeadServices& services = headServices();
    TPredictionRequest request;
    request.Tour = services.Tour();
    request.PlayerIds = {Player1Id, Player2Id};
    // Turns the box's index into a court id: Grass at index 4 becomes 5, and an empty selection,
    // index -1, becomes 0.
    request.CourtId = CourtComboBox->currentIndex() + 1;
    // The head-to-head correction walks the list this window shows, filtered
    // as the main window's view was.
    std::vector<THeadToHeadMatch> shown;
    // Only the result, court and winner of each match are passed on, in the order of the list.
    for (const THeadPairMatch& match : Subject.PairMatches)
        shown.push_back({match.Result, match.CourtId, match.WinnerId});
    request.HeadToHead = std::move(shown);
    // The record at the coming tournament is the tournament lists of its tab.
    request.EventTourId = EventTour ? EventTour->Id : 0;
    TPredictGridTexts texts;
    // Captures nothing and asks headServices anew for each entry, so it does not depend on this
    // function's locals.
    texts.Text = [](int entry) { return headServices().Text(entry); };
    // The names come from the captions above the players, so the result is headed as the window
    // shows them.
    texts.Names = {Panel1Caption->text(), Panel2Caption->text()};
    texts.CourtName = CourtComboBox->currentText();
    texts.DecimalSeparator = services.Decimal();
    const TPredictTab tab{PredictSpeedButton, PredictGrid, ProgressBar1, WarningLabel};
    // The last argument is a callback that receives the inputs and can change them. It captures
    // the form, so the form has to live until the callback has been called.
    RunPrediction(this, tab, ADOConnection1, request, Predict, texts,
                  [this](TPredictionInputs& inputs) {
                      // With a known tournament the editions come from the rows LoadRecords kept
                      // in TourRecords, so the run counts the same matches as the tournament tab
                      // lists. Without one, Editions is left as it arrived, in step with an
                      // EventTourId of 0.
                      if (EventTour)
                          inputs.Editions = std::array<std::vector<TEditionMatch>, 2>{
                              EditionMatchesOf(TourRecords[0]), EditionMatchesOf(TourRecords[1])};
                  });
}

void THeadForm::PresetComboBoxChange() {
    if (m_presets)
        m_presets->PresetComboBoxChange();
}

void THeadForm::SpeedButton9Click() {
    if (m_presets)
        m_presets->SpeedButton9Click();
}

void THeadForm::SpeedButton10Click() {
    if (m_presets)
        m_presets->SpeedButton10Click();
}

void THeadForm::TunePredictClick() {
    if (m_presets)
        m_presets->TunePredictClick();
}

void THeadForm::ExcelSpeedButtonClick() {
    // Before the first run there is nothing to export.
    if (PredictGrid->isHidden())
        return;
    const HeadServices& services = headServices();
    // The texts are taken from the grid, so the export holds the last result shown, even if the
    // court or preset was changed since.
    ExportPredictGrid(this, PredictGridTexts(*PredictGrid),
                      ExcelMessages{services.Text(1), services.Text(101), services.Text(102)});
}
