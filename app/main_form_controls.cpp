// Connects the view area's controls (tour pictures, view toolbar, indicator
// pictures) to the main window's handlers.

#include "app/main_form.h"

#include "platform/ui/click_filter.h"
#include "platform/ui/standard_icon.h"

#include <QFrame>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

void TMainForm::SetViewToolbarIcons() {
    // Pictures of the desktop's icon theme, so every button of the view toolbar
    // shows what it does; the hints name it.
    const struct {
        QToolButton* button;
        QStyle::StandardPixmap icon;
    } icons[] = {
        {BackButton, QStyle::SP_ArrowBack},
        {ForwButton, QStyle::SP_ArrowForward},
        {Player1Button, QStyle::SP_ArrowLeft},
        {Player2Button, QStyle::SP_ArrowRight},
        {OtherButton, QStyle::SP_BrowserReload},
        {TourButton, QStyle::SP_DirHomeIcon},
        {HistoryButton, QStyle::SP_FileDialogDetailedView},
        {PrevButton, QStyle::SP_MediaSkipBackward},
        {DetailButton, QStyle::SP_FileDialogInfoView},
        {Detail2Button, QStyle::SP_FileDialogContentsView},
        {TourDetButton, QStyle::SP_MessageBoxInformation},
        {DrawButton, QStyle::SP_FileDialogListView},
        {QButton, QStyle::SP_FileDialogNewFolder},
        {NoteButton, QStyle::SP_FileIcon},
        {FiltersButton, QStyle::SP_FileDialogToParent},
        {ExcelButton, QStyle::SP_DialogSaveButton},
        {SearchButton, QStyle::SP_DriveNetIcon},
    };
    for (const auto& entry : icons) {
        entry.button->setIcon(StandardIcon(this, entry.icon));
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
