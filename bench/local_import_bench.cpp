// The local import of a folder of update files shaped like real data (twenty
// files of 16,000 lines: for every match a result line, an odds line and a
// statistics line, plus ranking lines and player updates, each file ending with
// its version), against the sqlite3 shell running the same statements written
// out in full. Both apply each file in a transaction of its own on a fresh copy
// of the same database with the same page settings. The program side reads each
// file, checks its text, splits it into lines and applies them under the
// statement guard, then checks the version the file left; the shell side is the
// whole `sqlite3` process reading one script of the same statements (the result
// lines as the four statements each stands for, the abbreviations and NULL runs
// written out, dates as day numbers). The ranking refresh and the planner
// statistics that follow an import have no counterpart in the shell and are not
// counted. Counters: the lines a second of both and their ratio; the two sides
// alternate within each repetition.

#include "bench/bench_data.h"
#include "data/local_import.h"
#include "data/tennis_schema.h"
#include "data/update_check.h"
#include "data/update_script.h"
#include "platform/db/ado.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

constexpr int kFiles = 20;
constexpr int kLinesPerFile = 16000;

// One file of the import: the script as the program reads it and the same
// changes as plain SQL for the shell.
struct GeneratedFile {
    QString script;
    QString sql;
};

GeneratedFile generateFile(int version, int first) {
    GeneratedFile f;
    const QDate epoch(1899, 12, 30);
    int lines = 0;
    for (int i = first; lines < kLinesPerFile - 1; ++i, ++lines) {
        const int winner = 1 + i % 5000;
        const int loser = 1 + (i * 7 + 1) % 5000;
        const int tournament = 100 + i % 2000;
        const int draw = 1 + i % 32;
        const int day = int(epoch.daysTo(QDate(2000, 1, 1))) + i % 9000;
        const QString jetDate = epoch.addDays(day).toString(QStringLiteral("#MM/dd/yyyy#"));
        const QString w = QString::number(winner), l = QString::number(loser),
                      t = QString::number(tournament), d = QString::number(day);
        switch (i % 4) {
        case 0:
            f.script += QStringLiteral("a,%1,%2,%3,4,\"6-4 7-6(5)\",%4,0,%5,5,0\n")
                            .arg(w, l, t, jetDate)
                            .arg(draw);
            f.sql += QStringLiteral("delete from games_atp where ((id1_g=%1 and id2_g=%2) or "
                                    "(id1_g=%2 and id2_g=%1)) and id_t_g=%3 and id_r_g=4;\n"
                                    "insert into games_atp values (%1,%2,%3,4,'6-4 7-6(5)',%4);\n"
                                    "update today_atp set result='6-4 7-6(5)' where id1=%1 and "
                                    "id2=%2 and round=4 and draw=%5 and tour=%3;\n")
                         .arg(w, l, t, d)
                         .arg(draw);
            f.sql += QStringLiteral("update today_atp set id%1=%2 where round=5 and draw=%3 and "
                                    "tour=%4 and id%1=3700;\n")
                         .arg(draw % 2 ? 1 : 2)
                         .arg(winner)
                         .arg(draw % 2 ? draw / 2 + 1 : draw / 2)
                         .arg(tournament);
            break;
        case 1:
            f.script += QStringLiteral("ioa (%1,%2,%3,4,1,1.85,2.05,12NU,5NU)\n").arg(w, l, t);
            f.sql += QStringLiteral("insert into odds_atp values (%1,%2,%3,4,1,1.85,2.05%4);\n")
                         .arg(w, l, t, QStringLiteral(",NULL").repeated(17));
            break;
        case 2:
            if (i % 8 == 6) {
                const QString rank = QString::number(i % 1500 + 1),
                              points = QString::number(1000 + i % 9000),
                              prize = QString::number((1000 + i % 9000) * 10);
                f.script += QStringLiteral("upa (rank_p=%1, point_p=%2, prize_p=%3 where id_p=%4\n")
                                .arg(rank, points, prize, w);
                f.sql += QStringLiteral("update players_atp set rank_p=%1, point_p=%2, "
                                        "prize_p=%3 where id_p=%4;\n")
                             .arg(rank, points, prize, w);
                break;
            }
            f.script += QStringLiteral("ira (%1,%2,%3,%4)\n")
                            .arg(w, jetDate)
                            .arg(i % 1500 + 1)
                            .arg(1000 + i % 9000);
            f.sql += QStringLiteral("insert into ratings_atp values (%1,%2,%3,%4);\n")
                         .arg(w, d)
                         .arg(i % 1500 + 1)
                         .arg(1000 + i % 9000);
            break;
        case 3: {
            QString figures;
            for (int n = 0; n < 40; ++n)
                figures += QString::number((i + n * 7) % 60) + u',';
            f.script += QStringLiteral("iaa (%1,%2,%3,4,%4\"01:32:10\")\n").arg(w, l, t, figures);
            f.sql += QStringLiteral("insert into stat_atp values (%1,%2,%3,4,%4'01:32:10');\n")
                         .arg(w, l, t, figures);
            break;
        }
        }
    }
    f.script += QStringLiteral("update version set ver=%1\n").arg(version);
    f.sql += QStringLiteral("update version set ver=%1;\n").arg(version);
    return f;
}

void write(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        std::abort();
}

// The rows of the tables the lines change, as a text to compare.
QString rowCounts(const QString& file) {
    TADOConnection db(QStringLiteral("Data Source=") + file);
    db.Open();
    QString counts;
    for (const char* table : {"games_atp", "odds_atp", "stat_atp", "ratings_atp"})
        counts += QString::number(TableRowCount(db, QString::fromLatin1(table))) + u' ';
    counts += ReadDbVersion(db).ver;
    db.Close();
    return counts;
}

double seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void BM_LocalImportAgainstShell(benchmark::State& state) {
    QTemporaryDir folder;
    const QDir dir(folder.path());
    dir.mkpath(QStringLiteral("updates"));
    // The shell's script: the connection's page settings, then each file's
    // statements in a transaction of their own.
    QString shellScript =
        QStringLiteral("PRAGMA synchronous=NORMAL;\nPRAGMA mmap_size=1073741824;\n"
                       "PRAGMA cache_size=-65536;\n");
    for (int version = 1; version <= kFiles; ++version) {
        const GeneratedFile f = generateFile(version, (version - 1) * kLinesPerFile);
        write(dir.filePath(QStringLiteral("updates/") + UpdateFileName(version)), f.script);
        shellScript += QStringLiteral("BEGIN;\n") + f.sql + QStringLiteral("COMMIT;\n");
    }
    const QString shellFile = dir.filePath(QStringLiteral("shell.sql"));
    write(shellFile, shellScript);
    const QString pristine = dir.filePath(QStringLiteral("pristine.mdb"));
    CreateScriptBenchDatabase(pristine);

    double programSeconds = 0, shellSeconds = 0;
    for (auto _ : state) {
        const QString programDb = dir.filePath(QStringLiteral("program.mdb"));
        const QString shellDb = dir.filePath(QStringLiteral("shell.mdb"));
        for (const QString& copy : {programDb, shellDb}) {
            QFile::remove(copy);
            QFile::copy(pristine, copy);
        }

        TADOConnection db(QStringLiteral("Data Source=") + programDb);
        db.Open();
        auto start = std::chrono::steady_clock::now();
        for (int version = 1; version <= kFiles; ++version) {
            const QString name = UpdateFileName(version);
            const ScriptBytes script = CheckedScriptBytes(
                ReadRegularFile(dir.filePath(QStringLiteral("updates/") + name), name), name);
            db.BeginTrans();
            ApplyScriptText(db, name, script);
            CheckVersionAfterFile(db, name, version);
            db.CommitTrans();
        }
        programSeconds = seconds(start);
        state.SetIterationTime(programSeconds);
        db.Close();

        const QByteArray command = "sqlite3 -bail '" + QFile::encodeName(shellDb) + "' < '" +
                                   QFile::encodeName(shellFile) + "' > /dev/null";
        start = std::chrono::steady_clock::now();
        if (std::system(command.constData()) != 0) {
            state.SkipWithError("the sqlite3 shell failed");
            return;
        }
        shellSeconds = seconds(start);
        // Both sides made the same changes.
        if (rowCounts(programDb) != rowCounts(shellDb)) {
            state.SkipWithError("the shell's rows differ from the program's");
            return;
        }
    }
    const double lines = double(kFiles) * kLinesPerFile;
    state.counters["lines_per_s"] = lines / programSeconds;
    state.counters["shell_lines_per_s"] = lines / shellSeconds;
    state.counters["ratio_to_shell"] = programSeconds / shellSeconds;
}

BENCHMARK(BM_LocalImportAgainstShell)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
