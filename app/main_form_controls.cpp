// Connects the view area's controls (tour pictures, view toolbar, indicator
// pictures) to the main window's handlers.

#include "app/main_form.h"

#include "core/command_pictures.h"
#include "platform/ui/click_filter.h"

#include <QFrame>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

// Gives the view toolbar's buttons their pictures and ties the buttons and clickable pictures to
// handler members of the window. Both steps run from fixed lists, so a new button needs an entry
// in each. The handlers share one signature that takes the clicked object, which lets one handler
// serve several widgets. The controls must exist before either method runs, because their pointers
// are used without a test.
void TMainForm::SetViewToolbarIcons() {
    // Each command of the view toolbar shows its picture of the program's one
    // table (the main toolbar's ones included). The hints name the commands.
    using C = ProgramCommand;
    // The same seventeen buttons are connected in ConnectViewControls; keep the two lists in step.
    const std::pair<QToolButton*, ProgramCommand> icons[] = {
        {BackButton, C::Back},
        {ForwButton, C::Forward},
        {Player1Button, C::Player1Matches},
        {Player2Button, C::Player2Matches},
        {OtherButton, C::OtherPlayerMatches},
        {TourButton, C::TournamentMatches},
        {HistoryButton, C::HeadToHead},
        {PrevButton, C::PreviousEdition},
        {DetailButton, C::PlayerDetails},
        {Detail2Button, C::HeadToHeadDetails},
        {TourDetButton, C::TournamentDetails},
        {DrawButton, C::Draw},
        {QButton, C::QualifyingDraw},
        {NoteButton, C::Note},
        {FiltersButton, C::Filters},
        {ExcelButton, C::ExportWorkbook},
        {SearchButton, C::SearchWeb},
    };
    for (const auto& [button, command] : icons) {
        button->setIcon(CommandPicture(command));
        button->setIconSize(QSize(24, 24));
    }
}

// Meant to run once per window: a second call would connect the toolbar buttons again, and one
// click would then run its handler twice.
void TMainForm::ConnectViewControls() {
    using Handler = void (TMainForm::*)(QObject*);
    // The inner lambda copies the button and the member pointer, so it outlives this method.
    // Passing the window as context makes Qt drop the connection when the window is destroyed.
    auto onButton = [this](QToolButton* button, Handler handler) {
        connect(button, &QToolButton::clicked, this,
                [this, button, handler] { (this->*handler)(button); });
    };
    onButton(BackButton, &TMainForm::BackButtonClick);
    onButton(ForwButton, &TMainForm::ForwButtonClick);
    onButton(Player1Button, &TMainForm::Player1ButtonClick);
    onButton(Player2Button, &TMainForm::Player2ButtonClick);
    onButton(OtherButton, &TMainForm::OtherButtonClick);
    onButton(TourButton, &TMainForm::TourButtonClick);
    onButton(HistoryButton, &TMainForm::HistoryButtonClick);
    onButton(PrevButton, &TMainForm::PrevButtonClick);
    onButton(DetailButton, &TMainForm::DetailButtonClick);
    onButton(Detail2Button, &TMainForm::Detail2ButtonClick);
    onButton(TourDetButton, &TMainForm::TourDetButtonClick);
    onButton(DrawButton, &TMainForm::DrawButtonClick);
    onButton(QButton, &TMainForm::QButtonClick);
    onButton(NoteButton, &TMainForm::NoteButtonClick);
    onButton(FiltersButton, &TMainForm::FiltersButtonClick);
    onButton(ExcelButton, &TMainForm::ExcelButtonClick);
    onButton(SearchButton, &TMainForm::SearchButtonClick);

    // Pictures and their captions answer a click alike.
    auto onPicture = [this](std::initializer_list<QWidget*> widgets, Handler handler) {
        // Each widget gets a closure of its own and is itself the sender: a click on N1Label calls
        // A1Click with N1Label, not with P1Image.
        for (QWidget* widget : widgets)
            OnClick(widget, [this, widget, handler] { (this->*handler)(widget); });
    };
    onPicture({ATPPanel}, &TMainForm::ATPImageClick);
    onPicture({WTAPanel}, &TMainForm::WTAImageClick);
    onPicture({MxtPanel}, &TMainForm::MxtImageClick);
    onPicture({MFImage, MFLabel}, &TMainForm::F1Click);
    // Handler names do not follow widget names: P1Image leads to A1Click, while A1Image leads to
    // C1Click.
    onPicture({P1Image, N1Label}, &TMainForm::A1Click);
    onPicture({P2Image, N2Label}, &TMainForm::B1Click);
    onPicture({NTImage, NTLabel}, &TMainForm::D1Click);
    onPicture({NMImage, NMLabel}, &TMainForm::E1Click);
    onPicture({A1Image, A1Label}, &TMainForm::C1Click);
    onPicture({C1Image, C1Label}, &TMainForm::C1ImageClick);
    // Shares C1ImageClick with the pair above; only the widget passed tells the two apart.
    onPicture({C2Image, C2Label}, &TMainForm::C1ImageClick);
    onPicture({OImage, OLabel}, &TMainForm::OImageClick);
    onPicture({ATImage, ATLabel}, &TMainForm::ATImageClick);
    onPicture({CSImage, CSLabel}, &TMainForm::CSImageClick);
    onPicture({SIImage, SILabel}, &TMainForm::SIImageClick);
    onPicture({DOImage, DOLabel}, &TMainForm::DOImageClick);
}
