// The settings dialog's opener: shows the dialog and applies a confirmed one to
// the main window.

#include "app/main_form.h"

#include "app/hint_window.h"
#include "app/options_form.h"
#include "panels/display_board.h"

#include <QLabel>

void TMainForm::OptionsSpeedButtonClick(QObject*) {
    if (OpenModal(OptionsForm, new TOptionsForm(), this) != QDialog::Accepted)
        return;

    // The language chosen in the dialog (already in slot 1000).
    LoadLanguage();
    ApplyLanguage();
    // Texts that start-up gives the window's menu and the small boards.
    SetMenuTexts();
    const std::pair<TSmallBoard*, int> smallBoards[] = {
        {GamesBoard, 404}, {SetsBoard, 402}, {GamesDiffBoard, 403}, {MatchCountBoard, 622}};
    for (auto [board, entry] : smallBoards)
        if (board)
            board->CaptionLabel->setText(LangTable[entry]);

    if (m_hintFilter)
        m_hintFilter->SetHintsShown(ShowHints);
    RecolourScoreBoards(*this);
    HideCurrentView(*this);
    const TFileServerBases bases = FileServerBases(UseAltUpdateURL);
    LiveScoreBase = bases.LiveScoreBase;
    OddsBase = bases.OddsBase;
    // The view comes back in the new colours and texts, on the row it was on.
    ReloadCurrentView();
}
