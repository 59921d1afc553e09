#pragma once
// A main window (not started up) over a small tennis database, for the
// tournament picker, the pair picker and the interval dialog: the English
// language table, the default colours and a settings key in a temporary place.
//
// Men's tour, season 2021 unless said otherwise:
//   1 Auckland Open        04.01.2021  World Tour  Hard    singles final only
//   2 Roland Garros        31.05.2021  Grand slam  Clay    singles and doubles finals
//   3 Monte Carlo Masters  12.04.2021  Masters     Clay    no final played
//   4 O'Connell Cup        01.03.2021  Challenger  I.hard
//   5 Wimbledon            28.06.2021  Grand slam  Grass   three final rows
//   6 Brisbane Classic     31.12.2020  World Tour  Hard    (season 2021)
//   7 Old Event            29.12.2020  World Tour  Hard    (season 2020)
//   8 Future Cup           30.12.2021  World Tour  Hard    (season 2022)
//  20 This Week Open       this week's Monday      Futures  Carpet
//  21 Next Week Open       the Monday after        Futures  Carpet
// Players: 1 Abel Corder (5th), 2 Ed Fol (150th), 3 Sean O'Connell (40th),
// 4 Ivo Unranked (no rank), pairs 10 Abel Corder/Dario Espen and 11 Fil
// Gato/Abel Corder, and the open draw slots 3699 and 3700 named like a player.
// Women's tour: Alma Corder. Mixed tour: the pair Alma Corder/Abel Corder.

#include "core/language_table.h"
#include "app/main_form.h"
#include "data/tennis_schema.h"
#include "platform/format/date_format.h"
#include "tests/app/shell_fixture.h"

#include <QDate>

#include <memory>
#include <ostream>

// Readable texts in the failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class PickerFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        InitResources();
        form = std::make_unique<TMainForm>();
        MainForm = form.get();
        form->ProgramDir = ProgramPath();
        LoadLanguageFile(LanguageFilePath(form->ProgramDir, QStringLiteral("English")),
                         form->LangTable);
        form->LangTable[LangKeySlot] = SettingsKeyPath();
        form->Colors = DefaultColorSettings();
        form->TourSuffix = QStringLiteral("atp");
        form->TourDialogYear = 2021;
        form->TourDialogTourId = 0;
        form->ADOConnection1.ConnectionString = QStringLiteral("Data Source=Vantero.mdb");
        form->SetProgramDir();
        EnsureTennisDatabase(form->ADOConnection1.ConnectionString);
        form->ADOConnection1.Open();
        Seed();
    }

    void TearDown() override {
        MainForm = nullptr;
        form.reset();
        ShellFixture::TearDown();
    }

    static QString Day(const QDate& date) { return QString::number(DateToDayNumber(date)); }

    void Seed() {
        const QDate monday = QDate::currentDate().addDays(1 - QDate::currentDate().dayOfWeek());
        form->ADOConnection1.ExecuteNative(
            QStringLiteral(
                "INSERT INTO tours_atp (id_t, name_t, date_t, rank_t, id_c_t, country_t, prize_t)"
                " VALUES (1, 'Auckland Open', %1, 2, 1, 'NZL', '500000'),"
                " (2, 'Roland Garros', %2, 4, 2, 'FRA', '34000000'),"
                " (3, 'Monte Carlo Masters', %3, 3, 2, 'MON', '5000000'),"
                " (4, 'O''Connell Cup', %4, 1, 3, 'IRL', '50000'),"
                " (5, 'Wimbledon', %5, 4, 5, 'GBR', '40000000'),"
                " (6, 'Brisbane Classic', %6, 2, 1, 'AUS', '600000'),"
                " (7, 'Old Event', %7, 2, 1, 'USA', '100000'),"
                " (8, 'Future Cup', %8, 2, 1, 'USA', '100000'),"
                " (20, 'This Week Open', %9, 0, 4, 'ESP', '15000'),"
                " (21, 'Next Week Open', %10, 0, 4, 'ESP', '15000');")
                .arg(Day({2021, 1, 4}), Day({2021, 5, 31}), Day({2021, 4, 12}), Day({2021, 3, 1}),
                     Day({2021, 6, 28}), Day({2020, 12, 31}), Day({2020, 12, 29}),
                     Day({2021, 12, 30}), Day(monday))
                .arg(Day(monday.addDays(7))));
        form->ADOConnection1.ExecuteNative(QStringLiteral(
            "INSERT INTO players_atp (id_p, name_p, rank_p) VALUES (1, 'Abel Corder', 5),"
            " (2, 'Ed Fol', 150), (3, 'Sean O''Connell', 40), (4, 'Ivo Unranked', NULL),"
            " (10, 'Abel Corder/Dario Espen', NULL), (11, 'Fil Gato/Abel Corder', NULL),"
            " (3699, 'Open Slot Corder', 1), (3700, 'Bye Corder', 2);"
            "INSERT INTO players_wta (id_p, name_p, rank_p) VALUES (1, 'Alma Corder', 3);"
            "INSERT INTO players_mxt (id_p, name_p, rank_p) VALUES"
            " (1, 'Alma Corder/Abel Corder', NULL);"
            "INSERT INTO games_atp (id1_g, id2_g, id_t_g, id_r_g, result_g) VALUES"
            " (1, 2, 1, 12, '6-4 6-4'), (1, 3, 2, 12, '6-4 6-4 6-4'), (10, 11, 2, 12, '6-4 6-4'),"
            " (2, 3, 3, 10, '6-4 6-4'), (1, 2, 5, 12, '6-1'), (2, 3, 5, 12, '6-2'),"
            " (3, 1, 5, 12, '6-3');"));
    }

    std::unique_ptr<TMainForm> form;
};
