// Connects the view area's controls (tour pictures, view toolbar, indicator
// pictures) to the main window's handlers.

#include "app/main_form.h"

#include "platform/ui/click_filter.h"
#include "platform/ui/command_icon.h"

#include <QFrame>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

void TMainForm::SetViewToolbarIcons() {
    // Each command of the view toolbar has a picture of its own (the main
    // toolbar's ones included); a badge tells apart player 1 from player 2 and
    // the qualifying draw from the main draw. The hints name the commands.
    const struct {
        QToolButton* button;
        const char* icon;
        const char* badge;
    } icons[] = {
        {BackButton, "go-previous", ""},
        {ForwButton, "go-next", ""},
        {Player1Button, "avatar-default", "1"},
        {Player2Button, "avatar-default", "2"},
        // One person, the other one: not the two people of a head-to-head.
        {OtherButton, "avatar-default", "\u21c4"},
        {TourButton, "mark-location", ""},
        // The head-to-head of the row's players: the main toolbar's head-to-head picture.
        {HistoryButton, "system-users", ""},
        {PrevButton, "media-skip-backward", ""},
        {DetailButton, "user-info", ""},
        {Detail2Button, "preferences-system-details", ""},
        {TourDetButton, "dialog-information", ""},
        {DrawButton, "view-grid", ""},
        {QButton, "view-grid", "Q"},
        {NoteButton, "accessories-text-editor", ""},
        {FiltersButton, "filter", ""},
        {ExcelButton, "x-office-spreadsheet", ""},
        {SearchButton, "web-browser", ""},
    };
    for (const auto& entry : icons) {
        entry.button->setIcon(
            CommandIcon(QString::fromLatin1(entry.icon), QString::fromUtf8(entry.badge)));
        entry.button->setIconSize(QSize(24, 24));
    }
}

void TMainForm::ConnectViewControls() {
    using Handler = void (TMainForm::*)(QObject*);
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
        for (QWidget* widget : widgets)
            OnClick(widget, [this, widget, handler] { (this->*handler)(widget); });
    };
    onPicture({ATPPanel}, &TMainForm::ATPImageClick);
    onPicture({WTAPanel}, &TMainForm::WTAImageClick);
    onPicture({MxtPanel}, &TMainForm::MxtImageClick);
    onPicture({MFImage, MFLabel}, &TMainForm::F1Click);
    onPicture({P1Image, N1Label}, &TMainForm::A1Click);
    onPicture({P2Image, N2Label}, &TMainForm::B1Click);
    onPicture({NTImage, NTLabel}, &TMainForm::D1Click);
    onPicture({NMImage, NMLabel}, &TMainForm::E1Click);
    onPicture({A1Image, A1Label}, &TMainForm::C1Click);
    onPicture({C1Image, C1Label}, &TMainForm::C1ImageClick);
    onPicture({C2Image, C2Label}, &TMainForm::C1ImageClick);
    onPicture({OImage, OLabel}, &TMainForm::OImageClick);
    onPicture({ATImage, ATLabel}, &TMainForm::ATImageClick);
    onPicture({CSImage, CSLabel}, &TMainForm::CSImageClick);
    onPicture({SIImage, SILabel}, &TMainForm::SIImageClick);
    onPicture({DOImage, DOLabel}, &TMainForm::DOImageClick);
}
