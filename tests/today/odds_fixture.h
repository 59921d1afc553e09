/*
 * Builds a main form, an odds window and a local HTTP server for each test, and points the
 * program's global hooks at them. A test stores bodies with Put, selects a match through
 * ShowMatchOfTour and triggers downloads; the window's requests then arrive in Serve, which logs
 * the path before answering. Handlers run on the server's threads, so the stored files and the
 * request log are shared under one mutex. Message boxes and point sounds are recorded in members
 * instead of reaching a user.
 */
#pragma once
// The odds window over the match browser's small database: a main window whose
// player view lists Abel Corder's matches, the odds window (the replay window
// is made by its button), settings in a temporary file and a local server for
// the odds-movement and point-by-point files.

#include "app/main_form.h"
#include "browser/match_query.h"
#include "panels/display_board.h"
#include "platform/settings/registry.h"
#include "platform/ui/message_box.h"
#include "tests/browser/browser_fixture.h"
#include "tests/support/local_http_server.h"
#include "today/odds_download.h"
#include "today/odds_form.h"
#include "today/play_form.h"

#include <QTemporaryDir>

#include <map>
#include <memory>
#include <mutex>
#include <string>

class OddsWindowTest : public BrowserDbTest {
protected:
    void SetUp() override {
        // Set before any form exists, so settings read or stored during the test stay in its
        // temporary directory.
        TRegistry::SetStorePath(config.filePath(QStringLiteral("Vantero.conf")));
        // Answers each box with Ok at once; a modal box would otherwise wait for a click. The
        // handler captures this fixture, so TearDown has to remove it.
        SetMessageBoxHandler([this](QWidget* parent, const QString& text, const QString&,
                                    QMessageBox::Icon, QMessageBox::StandardButtons) {
            messages << text;
            owners << parent;
            return QMessageBox::Ok;
        });
        form = std::make_unique<TMainForm>();
        MainForm = form.get();
        form->ADOConnection1.ConnectionString = QStringLiteral("Data Source=Vantero.mdb");
        form->ADOConnection1.Open();
        form->TourSuffix = QStringLiteral("atp");
        form->Bookie = 1;
        form->ViewMode = 1;
        form->PlayerName = QStringLiteral("Abel Corder");
        form->MatchFilter = ResetMatchFilter(2025);
        form->Save_WP = false;
        // Each filled entry reads "E" plus its number, so a test expecting "E783" checks that
        // entry 783 was used. The registry key slot is written after the loop, which could
        // otherwise overwrite it.
        for (int entry = 0; entry < LangTableSize; ++entry)
            if (entry < 1000 || entry >= LangExtraFirst)
                form->LangTable[size_t(entry)] = QStringLiteral("E%1").arg(entry);
        form->LangTable[LangKeySlot] = QStringLiteral("Software\\Pelmarex\\Vantero");
        TBoard* TMainForm::*const boards[] = {
            &TMainForm::AllBoard,   &TMainForm::HardBoard,   &TMainForm::ClayBoard,
            &TMainForm::IhardBoard, &TMainForm::CarpetBoard, &TMainForm::GrassBoard,
            &TMainForm::TieBoard,   &TMainForm::FinalBoard,  &TMainForm::SemiBoard,
            &TMainForm::Set3Board,  &TMainForm::Set5Board};
        for (auto board : boards)
            form.get()->*board = new TBoard(form.get(), 0, 0, 0xFFFFFF, QString(), 3, true);
        form->MatchQuery();
        form->SetPlayerViewQuery(1, QStringLiteral("57"), QStringLiteral("FRA"));
        form->ADODataSet1.Open();
        form->FillMatchRows();

        server.server().Get(R"(/(odds|livescore)/(.*))",
                            [this](const httplib::Request& request, httplib::Response& response) {
                                Serve(request, response);
                            });
        server.start();
        form->OddsBase = server.url(QStringLiteral("/odds/"));
        form->LiveScoreBase = server.url(QStringLiteral("/livescore/"));
        // The second value limits the wait for an answer. Two seconds is shorter than the three
        // for which a "hold" body is kept back, so a held request fails first.
        SetOddsTimeouts(2000, 2000);

        OddsForm = new TOddsForm();
        sounds = 0;
        TPlayForm::PointSound = [this] { ++sounds; };
    }
    void TearDown() override {
        // The replay and odds windows go before the main form they work with. PlayForm is null
        // unless a test opened the replay, and deleting null does nothing.
        delete PlayForm;
        PlayForm = nullptr;
        delete OddsForm;
        OddsForm = nullptr;
        form.reset();
        MainForm = nullptr;
        SetOddsTimeouts(10000, 30000);
        SetMessageBoxHandler(nullptr);
        TRegistry::SetStorePath(QString());
    }

    // Files the server holds, by path; a path of "hold" keeps the answer back
    // until the server stops.
    void Put(const std::string& path, const QString& body) {
        std::lock_guard lock(filesMutex);
        files[path] = body.toStdString();
    }
    void Serve(const httplib::Request& request, httplib::Response& response) {
        std::string body;
        {
            // The lock ends with this block, before any holding back; otherwise Put and
            // RequestCount would block the test while an answer is held.
            std::lock_guard lock(filesMutex);
            // Logged before the lookup, so requests for missing files count too.
            requested.push_back(request.path);
            const auto found = files.find(request.path);
            if (found == files.end()) {
                response.status = 404;
                return;
            }
            body = found->second;
        }
        if (body == "hold") {
            server.holdUntilReleased(std::chrono::seconds(3));
            response.status = 500;
            return;
        }
        response.set_content(body, "text/plain");
    }

    size_t RequestCount() {
        std::lock_guard lock(filesMutex);
        return requested.size();
    }

    // Moves the main list to the match of a tournament and loads it.
    void ShowMatchOfTour(int tourId) {
        TADODataSet& data = form->ADODataSet1;
        // The loop leaves the data set on the first match of that tournament, the record the
        // window is then asked to show.
        for (data.First(); !data.Eof(); data.Next())
            if (data.FieldByName(QStringLiteral("id_t"))->AsInteger() == tourId)
                break;
        // A failed ASSERT returns only from this helper; the calling test runs on.
        ASSERT_FALSE(data.Eof());
        OddsForm->ShowMatch(false);
    }

    QTemporaryDir config;
    std::unique_ptr<TMainForm> form;
    LocalHttpServer server;
    std::mutex filesMutex;
    std::map<std::string, std::string> files;
    std::vector<std::string> requested;
    QStringList messages;
    // Filled together with messages, so equal indexes belong to the same box.
    QList<QWidget*> owners;
    int sounds = 0;
};
