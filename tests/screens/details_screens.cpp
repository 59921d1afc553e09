// The player details window on each of its tabs, with a long career loaded
// (seventeen seasons, titles, Grand Slam rows under both spellings of the
// events, qualifying rounds, doubles), the notes editor, and the player
// categories window.

#include "app/main_form.h"
#include "data/tennis_schema.h"
#include "details/categories_form.h"
#include "details/detail_form.h"
#include "details/notepad_form.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "tests/screens/screen_registry.h"

#include <QRadioButton>
#include <QTabWidget>

namespace {

constexpr int kFirstSeason = 2010;
constexpr int kLastSeason = 2026;

// Adds a men's player with a career from the first to the last season to the
// demo database, shows him in the main window's player view (the cross-tables
// read its list) and returns what his card shows.
TDetailSubject LongCareer() {
    TADOConnection db(MainForm->ADOConnection1.ConnectionString);
    const auto scalar = [&db](const QString& sql) {
        TADOQuery query;
        query.Connection = &db;
        query.SQL.SetText(sql);
        query.Open();
        return query.Fields(0)->AsInteger();
    };
    const int player = scalar(QStringLiteral("select max(id_p) from players_atp")) + 1;
    const int pair = player + 1, rivals = player + 2; // rivals: ten singles, two pairs
    int tour = scalar(QStringLiteral("select max(id_t) from tours_atp")) + 1;
    const QString name = QStringLiteral("Matteo Vallardi");
    RunInTransaction(db, [&] {
        const auto addPlayer = [&db](int id, const QString& playerName) {
            db.Execute(QStringLiteral("insert into players_atp (id_p, name_p) values (:1, :2)"),
                       {id, playerName});
        };
        addPlayer(player, name);
        addPlayer(pair, name + QStringLiteral("/Jonas Brekke"));
        const QStringList rivalNames = {QStringLiteral("Aurelio Castagna"),
                                        QStringLiteral("Bastien Loriot"),
                                        QStringLiteral("Casimir Woodhall"),
                                        QStringLiteral("Dmitar Kovacevski"),
                                        QStringLiteral("Emeric Santander"),
                                        QStringLiteral("Florin Tudorache"),
                                        QStringLiteral("Gaspard Mollenhauer"),
                                        QStringLiteral("Hakon Sundqvist"),
                                        QStringLiteral("Ilario Benedetti"),
                                        QStringLiteral("Joaquim Ferreira"),
                                        QStringLiteral("Aurelio Castagna/Bastien Loriot"),
                                        QStringLiteral("Casimir Woodhall/Emeric Santander")};
        for (int i = 0; i < rivalNames.size(); ++i)
            addPlayer(rivals + i, rivalNames[i]);
        // The demo data's day; the last season stops there.
        const QDate today(2026, 6, 1);
        const auto addTour = [&db, &tour, today](const QString& tourName, const QDate& date,
                                                 int category, int court) {
            if (date > today)
                return 0;
            db.Execute(QStringLiteral("insert into tours_atp (id_t, name_t, date_t, rank_t, "
                                      "id_c_t) values (:1, :2, :3, :4, :5)"),
                       {tour, tourName, DateToDayNumber(date), category, court});
            return tour++;
        };
        int match = 0;
        const auto play = [&](int tourId, int round, bool won, int opponent) {
            if (tourId == 0)
                return;
            static const char* const scores[] = {"6-4 6-3", "7-6(5) 6-4", "6-3 3-6 7-5",
                                                 "6-2 6-7(4) 6-4", "7-5 6-1"};
            const QString score = QString::fromLatin1(scores[match++ % 5]);
            db.Execute(QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, "
                                      "result_g) values (:1, :2, :3, :4, :5)"),
                       {won ? player : opponent, won ? opponent : player, tourId, round, score});
        };
        // The rounds of a draw up to the furthest reached: lost there, or the title.
        const int rounds[] = {4, 5, 6, 7, 9, 10, 12};
        const auto draw = [&](int tourId, int furthest, bool title, int season) {
            for (int r = 0; r <= furthest; ++r)
                play(tourId, rounds[r], r < furthest || title, rivals + (season + r) % 10);
        };
        for (int season = kFirstSeason; season <= kLastSeason; ++season) {
            const int s = season - kFirstSeason;
            // The events as public results name them, and in the older form.
            const int australian =
                addTour(QStringLiteral("Australian Open - Melbourne"), QDate(season, 1, 16), 4, 1);
            const int french = addTour(s % 2 ? QStringLiteral("Roland Garros")
                                             : QStringLiteral("French Open - Paris"),
                                       QDate(season, 5, 25), 4, 2);
            const int london = addTour(QStringLiteral("Wimbledon"), QDate(season, 6, 29), 4, 5);
            const int us =
                addTour(s % 2 ? QStringLiteral("US Open") : QStringLiteral("U.S. Open - New York"),
                        QDate(season, 8, 28), 4, 1);
            const int indoor =
                addTour(QStringLiteral("Vienna Indoor Championships"), QDate(season, 10, 23), 2, 3);
            if (s % 4 == 3)
                play(australian, 3, true, rivals + 9); // through the qualifying
            draw(australian, s % 6, s % 6 == 6, s);
            draw(french, (s + 2) % 7, (s + 2) % 7 == 6, s);
            draw(london, (s + 4) % 5, false, s);
            draw(us, (s + 1) % 7, (s + 1) % 7 == 6, s);
            draw(indoor, 6, s % 3 != 2, s);
            // Doubles at the events' marked names.
            if (australian != 0)
                db.Execute(QStringLiteral("insert into games_atp (id1_g, id2_g, id_t_g, id_r_g, "
                                          "result_g) values (:1, :2, :3, :4, '6-4 6-4')"),
                           {s % 2 ? pair : rivals + 10, s % 2 ? rivals + 11 : pair, australian,
                            s % 2 ? 9 : 5});
        }
    });
    db.Close();

    MainForm->PlayerName = name;
    MainForm->SelectRow = 1;
    MainForm->ViewTour = MainForm->TourSuffix;
    MainForm->ShowPlayer(true);

    TDetailSubject subject;
    subject.PlayerId = player;
    subject.NoteKey = player;
    subject.Tour = QStringLiteral("atp");
    subject.Name = name;
    subject.BirthDate = QStringLiteral("14.03.1991");
    subject.Country = QStringLiteral("ITA");
    subject.RankText = QStringLiteral("12");
    return subject;
}

// The window as a person opens it: on its card, the career loading once it
// runs; then the tab chosen (the charts tab draws its season bars on opening).
ScreenShot DetailTab(int tab) {
    auto* form = new TDetailForm(MainForm, LongCareer());
    form->show();
    form->LoadCareer();
    form->PageControl1->setCurrentIndex(tab);
    return Owned(form);
}

const ScreenRegistrar detailCard("details-card", [] { return DetailTab(0); });
const ScreenRegistrar detailLists("details-lists", [] { return DetailTab(1); });
const ScreenRegistrar detailTitles("details-titles", [] { return DetailTab(2); });
const ScreenRegistrar detailCross("details-cross", [] { return DetailTab(3); });
const ScreenRegistrar detailStats("details-categories", [] { return DetailTab(4); });
const ScreenRegistrar detailCharts("details-charts", [] { return DetailTab(5); });
// The ranking curve of the men's No. 1 over the demo's latest year: places 1
// and 2 at the top of the chart, the weeks' Mondays along the bottom.
const ScreenRegistrar detailRanking("details-ranking-chart", [] {
    TADOQuery query;
    query.Connection = &MainForm->ADOConnection1;
    query.SQL.SetText(QStringLiteral("select id_p, name_p from players_atp where rank_p=1"));
    query.Open();
    TDetailSubject subject;
    subject.PlayerId = query.FieldByName(QStringLiteral("id_p"))->AsInteger();
    subject.NoteKey = subject.PlayerId;
    subject.Tour = QStringLiteral("atp");
    subject.Name = query.FieldByName(QStringLiteral("name_p"))->AsString();
    subject.BirthDate = QStringLiteral("N/A");
    subject.Country = QStringLiteral("ESP");
    subject.RankText = QStringLiteral("1");
    auto* form = new TDetailForm(MainForm, subject);
    form->show();
    form->PageControl1->setCurrentIndex(5);
    for (QRadioButton* radio : form->YearRadios)
        radio->setChecked(radio->text() == QStringLiteral("2026"));
    form->Button2Click();
    return Owned(form);
});
const ScreenRegistrar detailBio("details-biorhythm", [] { return DetailTab(6); });
const ScreenRegistrar categories("categories", [] {
    return Owned(new TCategoriesForm(MainForm, DemoPlayerName(), 0));
});

} // namespace
