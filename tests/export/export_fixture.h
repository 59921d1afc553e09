#pragma once
// The week's draws for the workbook exporter, seen on Monday 3 June 2024.
//
// Men's players: 1 Ana Alpha (5th, ESP, born 10.01.1995, hard points 900),
// 2 Bea Beta (12th, FRA, born 01.07.1997, hard points 1200), 3 Cid Gamma
// (unranked, FRA, no birth date), 4 Dan Delta (40th, ESP, hard points 300),
// 6 Eli Eta (rank stored as 0, ESP, hard points 900), 7 "Duo A/Duo B" (a doubles
// team), 3700 the open place. Women: 101 to 104.
// Tournaments this week: men's 20 Event 2024 (World Tour, Hard, ESP, prize,
// edition of 21, which links back to 20), 30 Clay Cup (category 6, Clay, FRA,
// tier "250"), 31 (in the draws but not in tours_atp, all its lines played);
// women's 40 Grass Open (category 1, Grass) and 41 Sun Cup (category 6, Acrylic).
// Pending lines (tour: first - second, round):
//   20: 1-2 First, 3-4 First, 1-3 Second (listed first, the latest round);
//       not listed: 6-3700 First, 7-7 doubles, 2-4 First played.
//   30: 4-6 First.     40: 101-102 First.     41: 103-104 Second.
// History: matches at 10 Recent Open (Hard, 04.03.2024), 21 Event 2023 and 11
// Old Clay (02.05.2019). Odds: 1-2 at 20 from bookmaker 1 as stored; 3-4 at 20
// stored the other way round; 4-6 at 30 from bookmaker 2 only; 101-102 with k2 0.

#include "data/tennis_schema.h"
#include "data/user_schema.h"
#include "platform/db/ado.h"
#include "platform/excel/excel.h"
#include "platform/format/date_format.h"
#include "platform/settings/registry.h"
#include "platform/ui/message_box.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class ExportDb : public ::testing::Test {
protected:
    ExportDb()
        : db(QStringLiteral("Data Source=Vantero.mdb")),
          data(QStringLiteral("Data Source=MyData.mdb")) {
        TestApplication();
        OpenCreatingFile(db);
        CreateTennisSchema(db);
        OpenCreatingFile(data);
        CreateMyDataSchema(data);
        seed();
        TRegistry::SetStorePath(folder.FilePath(QStringLiteral("Vantero.conf")));
        SetWorkbookFolder(folder.FilePath(QStringLiteral("Export")));
        SetSpreadsheetProgramCheck([] { return true; });
        SetWorkbookShownHook([this](const ExcelWorkbook& book) { books.push_back(book); });
        SetMessageBoxHandler([this](QWidget*, const QString& text, const QString&,
                                    QMessageBox::Icon, QMessageBox::StandardButtons) {
            messages << text;
            return QMessageBox::Ok;
        });
    }
    ~ExportDb() override {
        SetMessageBoxHandler(nullptr);
        SetWorkbookShownHook(nullptr);
        SetSpreadsheetProgramCheck(nullptr);
        SetWorkbookFolder(QString());
        TRegistry::SetStorePath(QString());
    }

    static inline const QDate today{2024, 6, 3};

    static QString day(int y, int m, int d) {
        return QString::number(DateToDayNumber(QDate(y, m, d)));
    }

    void seed() {
        db.ExecuteNative(
            "INSERT INTO players_atp (id_p, name_p, date_p, country_p, rank_p, hardpoint_p,"
            " claypoint_p) VALUES"
            " (1, 'Ana Alpha', " +
            day(1995, 1, 10) + ", 'ESP', 5, 900, 500), (2, 'Bea Beta', " + day(1997, 7, 1) +
            ", 'FRA', 12, 1200, NULL), (3, 'Cid Gamma', NULL, 'FRA', NULL, 0, 0),"
            " (4, 'Dan Delta', " +
            day(1992, 4, 4) +
            ", 'ESP', 40, 300, 800), (6, 'Eli Eta', NULL, 'ESP', 0, 900, NULL),"
            " (7, 'Duo A/Duo B', NULL, 'ESP', 3, NULL, NULL),"
            " (3700, 'Qualifier', NULL, '', NULL, NULL, NULL)");
        db.ExecuteNative("INSERT INTO players_wta (id_p, name_p, date_p, country_p, rank_p,"
                         " grasspoint_p) VALUES"
                         " (101, 'Wia One', NULL, 'GBR', 8, 50), (102, 'Wib Two', NULL, 'USA', 9,"
                         " 70), (103, 'Wic Three', NULL, 'AUS', 30, NULL),"
                         " (104, 'Wid Four', NULL, 'NZL', NULL, NULL)");
        db.ExecuteNative(
            "INSERT INTO tours_atp (id_t, name_t, date_t, rank_t, id_c_t, country_t, prize_t,"
            " tier_t, link_t) VALUES"
            " (20, 'Event 2024', " +
            day(2024, 6, 3) +
            ", 2, 1, 'ESP', '$1,000,000', '', 21),"
            " (21, 'Event 2023', " +
            day(2023, 6, 12) +
            ", 2, 1, 'ESP', '', '', 20),"
            " (30, 'Clay Cup', " +
            day(2024, 6, 3) +
            ", 6, 2, 'FRA', NULL, '250', 0),"
            " (10, 'Recent Open', " +
            day(2024, 3, 4) +
            ", 2, 1, 'ESP', '', '', 0),"
            " (11, 'Old Clay', " +
            day(2019, 5, 2) + ", 3, 2, 'FRA', '', '', 0)");
        db.ExecuteNative("INSERT INTO tours_wta (id_t, name_t, date_t, rank_t, id_c_t, country_t,"
                         " link_t) VALUES"
                         " (40, 'Grass Open', " +
                         day(2024, 6, 3) +
                         ", 1, 5, 'GBR', 0),"
                         " (41, 'Sun Cup', " +
                         day(2024, 6, 3) + ", 6, 6, 'AUS', 0)");
        db.ExecuteNative(
            "INSERT INTO today_atp (tour, id1, id2, round, draw, result) VALUES"
            " (20, 1, 2, 4, 1, ''), (20, 3, 4, 4, 2, ''), (20, 1, 3, 5, 1, ''),"
            " (20, 6, 3700, 4, 3, ''), (20, 7, 7, 4, 4, ''), (20, 2, 4, 4, 5, '6-4 6-4'),"
            " (30, 4, 6, 4, 1, ''), (31, 1, 4, 4, 1, '7-5 6-1')");
        db.ExecuteNative("INSERT INTO today_wta (tour, id1, id2, round, draw, result) VALUES"
                         " (40, 101, 102, 4, 1, ''), (41, 103, 104, 5, 1, '')");
        db.ExecuteNative(
            "INSERT INTO games_atp (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g) VALUES"
            " (1, 2, 10, 12, '6-4 6-4', " +
            day(2024, 3, 10) + "), (2, 1, 21, 9, '7-5 3-6 6-3', " + day(2023, 6, 16) +
            "), (1, 4, 21, 4, '6-3 6-3', " + day(2023, 6, 13) + "), (1, 3, 21, 5, '6-4 6-4', " +
            day(2023, 6, 14) + "), (4, 2, 10, 4, '6-4 2-1 ret.', " + day(2024, 3, 5) +
            "), (3, 4, 11, 4, '6-2 6-2', " + day(2019, 5, 3) + "), (2, 3, 10, 5, '6-1 6-1', " +
            day(2024, 3, 7) + ")");
        db.ExecuteNative("INSERT INTO odds_atp (id1_o, id2_o, id_t_o, id_r_o, id_b_o, k1, k2)"
                         " VALUES (1, 2, 20, 4, 1, 1.5, 2.6), (4, 3, 20, 4, 1, 1.2, 4.1),"
                         " (4, 6, 30, 4, 2, 1.7, 2.1)");
        db.ExecuteNative("INSERT INTO odds_wta (id1_o, id2_o, id_t_o, id_r_o, id_b_o, k1, k2)"
                         " VALUES (101, 102, 40, 4, 1, 1.85, 0)");
    }

    TempProgramFolder folder;
    TADOConnection db;
    TADOConnection data;
    std::vector<ExcelWorkbook> books; // the workbooks shown, as written
    QStringList messages;
};
