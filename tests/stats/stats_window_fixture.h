#pragma once
// The fixture database with the rankings and facts windows' services pointed at
// it: texts "T<entry>", the men's tour, a recorded hand-over to the main window
// and message boxes, workbooks kept instead of shown.

#include "platform/excel/excel.h"
#include "platform/ui/message_box.h"
#include "stats/stats_services.h"
#include "tests/stats/stats_fixture.h"

#include <QStringList>

#include <vector>

class StatsWindowTest : public StatsDbTest {
protected:
    void SetUp() override {
        saved = statsServices();
        statsServices().LangText = [](int entry) { return "T" + QString::number(entry); };
        statsServices().TourSuffix = [this] { return tour; };
        statsServices().ShowPlayer = [this](const QString& name, int id) {
            shownPlayers << name;
            shownIds << id;
        };
        SetSpreadsheetProgramCheck([] { return true; });
        SetWorkbookShownHook([this](const ExcelWorkbook& book) { books.push_back(book); });
        SetMessageBoxHandler([this](QWidget*, const QString& text, const QString&,
                                    QMessageBox::Icon, QMessageBox::StandardButtons) {
            messages << text;
            return QMessageBox::Ok;
        });
    }
    void TearDown() override {
        statsServices() = saved;
        SetSpreadsheetProgramCheck(nullptr);
        SetWorkbookShownHook(nullptr);
        SetMessageBoxHandler(nullptr);
    }

    StatsServices saved;
    QString tour = QStringLiteral("atp");
    QStringList shownPlayers;
    QList<int> shownIds;
    QStringList messages;
    std::vector<ExcelWorkbook> books;
};
