#pragma once
// A main window on the browser tests' small database, with the settings of a
// folder of its own, the language entries "E<n>", every score board the start
// makes, and the messages it shows collected. The views' tests build on it.

#include "app/main_form.h"
#include "data/user_schema.h"
#include "panels/display_board.h"
#include "platform/settings/registry.h"
#include "platform/ui/message_box.h"
#include "tests/browser/browser_fixture.h"

#include <QLabel>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The eleven large boards, as the start makes them.
inline void AddScoreBoards(TMainForm& form) {
    TBoard* TMainForm::*const boards[] = {
        &TMainForm::AllBoard,   &TMainForm::HardBoard,   &TMainForm::ClayBoard,
        &TMainForm::IhardBoard, &TMainForm::CarpetBoard, &TMainForm::GrassBoard,
        &TMainForm::TieBoard,   &TMainForm::FinalBoard,  &TMainForm::SemiBoard,
        &TMainForm::Set3Board,  &TMainForm::Set5Board};
    // Where the start puts them: in the client area, beside the view's controls.
    QWidget* parent = form.MainPanel ? static_cast<QWidget*>(form.MainPanel) : &form;
    for (auto board : boards)
        form.*board = new TBoard(parent, 0, 0, 0xFFFFFF, QString(), 3, true);
}

class MainWindowOnTestDb : public BrowserDbTest {
protected:
    void SetUp() override {
        TRegistry::SetStorePath(config.filePath(QStringLiteral("Vantero.conf")));
        SetMessageBoxHandler([this](QWidget*, const QString& text, const QString&,
                                    QMessageBox::Icon, QMessageBox::StandardButtons) {
            messages << text;
            return QMessageBox::Ok;
        });
        EnsureUserDatabases(folder.Path());
        form = std::make_unique<TMainForm>();
        MainForm = form.get();
        form->ProgramDir = folder.Path() + u'/';
        form->ADOConnection1.ConnectionString = QStringLiteral("Data Source=Vantero.mdb");
        form->ADOConnection1.Open();
        form->CatADODataSet.Connection = &form->ADOConnection1;
        form->TourSuffix = QStringLiteral("atp");
        form->Bookie = 1;
        form->ShowRank = true;
        for (int entry = 0; entry < 1000; ++entry)
            form->LangTable[size_t(entry)] = QStringLiteral("E%1").arg(entry);
        AddScoreBoards(*form);
        TSmallBoard* TMainForm::*const small[] = {&TMainForm::GamesBoard, &TMainForm::SetsBoard,
                                                  &TMainForm::GamesDiffBoard,
                                                  &TMainForm::MatchCountBoard};
        for (auto board : small)
            form.get()->*board = new TSmallBoard(
                form->MainPanel ? static_cast<QWidget*>(form->MainPanel) : form.get(), 0, 0,
                0xB5E4FF, QString(), 96, 3);
    }
    void TearDown() override {
        form.reset();
        MainForm = nullptr;
        SetMessageBoxHandler(nullptr);
        TRegistry::SetStorePath(QString());
    }

    // The tournament ids of the grid's rows.
    QStringList GridTours() const {
        QStringList ids;
        for (int row = 1; row < form->Grid->RowCount(); ++row)
            ids << form->Grid->Cells(9, row);
        return ids;
    }
    static QString Picture(QLabel* image) { return image->property("picture").toString(); }

    QTemporaryDir config;
    std::unique_ptr<TMainForm> form;
    QStringList messages;
};
