// vantero-demo: writes the demo data as numbered update scripts and, when asked,
// builds the tennis database from them through the program's local import.
//
//   vantero-demo --size small --database ~/.local/share/Vantero/Vantero.mdb
//   vantero-demo --size full --seed 7 --scripts /tmp/scripts

#include "data/tennis_schema.h"
#include "platform/db/ado.h"
#include "platform/db/db_check.h"
#include "tools/demo_generator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <exception>

namespace {

// True when the file holds a tennis database with applied scripts.
bool HasTennisData(const QString& file) {
    // A missing file is answered here, before a connection is made.
    if (!QFileInfo::exists(file))
        return false;
    TADOConnection db(QStringLiteral("Data Source=") + QFileInfo(file).absoluteFilePath());
    // Outside the try block on purpose of the result: a file that can't be opened raises its error
    // to the caller, while a failed query below only means there is no data yet.
    db.Open();
    try {
        // A version table alone is not enough; it needs a row with a version above 0, which an
        // applied script leaves behind.
        return TableRowCount(db, QStringLiteral("version"), QStringLiteral("ver>0")) > 0;
    } catch (const EDatabaseError&) {
        return false; // no version table yet
    }
}

void PrintTour(QTextStream& out, const char* tour, const DemoTourSummary& s) {
    out << "  " << tour << ": " << s.Players << " players and teams, " << s.Tournaments
        << " tournaments, " << s.Matches << " matches, " << s.RankingRows << " ranking rows\n";
}

} // namespace

// Checks all options first, then the database file, then writes the scripts and, if asked, imports
// them. The exit code is 2 for a wrong option, 1 when the file or the work fails, and 0 when the
// job is done or there was nothing to do.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantero-demo"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes demo tennis data as update scripts and builds Vantero.mdb from "
                       "them."));
    parser.addHelpOption();
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("tiny, small (the demo) or full (benchmarks)."),
                                  QStringLiteral("size"), QStringLiteral("small"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the data."),
                                  QStringLiteral("number"), QStringLiteral("1"));
    // Has no default value, so isSet below decides whether options.Today is replaced or keeps its
    // own default.
    const QCommandLineOption today(
        QStringLiteral("today"),
        QStringLiteral("The day the data reaches, yyyy-MM-dd (default: the current day)."),
        QStringLiteral("date"));
    const QCommandLineOption weeks(QStringLiteral("weeks-per-script"),
                                   QStringLiteral("Weeks of play in one update script."),
                                   QStringLiteral("weeks"), QStringLiteral("4"));
    const QCommandLineOption scripts(
        QStringLiteral("scripts"),
        QStringLiteral("Folder of the scripts (default: a temporary folder, removed after the "
                       "build)."),
        QStringLiteral("folder"));
    const QCommandLineOption database(
        QStringLiteral("database"),
        QStringLiteral("Build this tennis database file from the scripts."),
        QStringLiteral("file"));
    // Takes effect only together with --database; with --scripts alone the scripts are written
    // regardless.
    const QCommandLineOption ifMissing(
        QStringLiteral("if-missing"),
        QStringLiteral("Do nothing when the database already holds tennis data."));
    parser.addOptions({size, seed, today, weeks, scripts, database, ifMissing});
    // Ends the program by itself for --help and for unknown options, so the code below sees only
    // options that were parsed.
    parser.process(app);

    DemoOptions options;
    if (!ParseDemoSize(parser.value(size), options.Size)) {
        err << "Unknown size: " << parser.value(size) << "\n";
        return 2;
    }
    bool ok = false;
    // The flag is needed because a failed conversion returns 0, which is also a valid seed.
    // Negative numbers and empty texts fail.
    options.Seed = parser.value(seed).toULongLong(&ok);
    if (!ok) {
        err << "The seed is not a number: " << parser.value(seed) << "\n";
        return 2;
    }
    if (parser.isSet(today)) {
        // Gives an invalid date both for another format and for a day that doesn't exist, such as
        // 2023-02-30.
        options.Today = QDate::fromString(parser.value(today), QStringLiteral("yyyy-MM-dd"));
        if (!options.Today.isValid()) {
            err << "Not a date: " << parser.value(today) << "\n";
            return 2;
        }
    }
    options.WeeksPerScript = parser.value(weeks).toInt(&ok);
    // Both tests are needed: a text that is no number fails the first, 0 and negative numbers fail
    // the second.
    if (!ok || options.WeeksPerScript < 1) {
        err << "Not a number of weeks: " << parser.value(weeks) << "\n";
        return 2;
    }
    // With neither option the scripts would go to the temporary folder and vanish with it.
    if (!parser.isSet(scripts) && !parser.isSet(database)) {
        err << "Give --scripts, --database or both.\n";
        return 2;
    }

    try {
        const QString databaseFile = parser.value(database);
        // A damaged file is told in words, never overwritten or read further.
        const QString problem =
            databaseFile.isEmpty() ? QString() : DatabaseFileMessage(databaseFile);
        if (!problem.isEmpty()) {
            err << problem << "\n";
            return 1;
        }
        // A folder or file that cannot be written is read as it is: its data can
        // be browsed, but no demo data can be written there.
        const QString readOnly = databaseFile.isEmpty()
                                     ? QString()
                                     : ReadOnlyDataReason(QFileInfo(databaseFile).absolutePath(),
                                                          {QFileInfo(databaseFile).fileName()});
        // Set before HasTennisData opens the file, so that opening already happens under this
        // setting. An empty reason means the place can be written.
        SetDatabasesReadOnly(readOnly);
        // Comes before the read-only refusal below: a database that can't be written but already
        // holds data is a success for --if-missing, with the reason added to the message.
        if (parser.isSet(ifMissing) && !databaseFile.isEmpty() && HasTennisData(databaseFile)) {
            out << databaseFile << " already holds tennis data.\n";
            if (!readOnly.isEmpty())
                out << readOnly << "\n";
            return 0;
        }
        // Stops before any script is written, since the import could not store its result.
        if (!readOnly.isEmpty()) {
            err << readOnly << "\nThere is no tennis data in it to browse, and the demo data "
                << "cannot be written there.\n";
            return 1;
        }
        // Must outlive BuildDemoDatabase, which reads the scripts from this folder. Leaving the
        // try block removes it, also after an exception; a folder given with --scripts stays.
        QTemporaryDir temporary;
        const QString folder = parser.isSet(scripts) ? parser.value(scripts) : temporary.path();
        QElapsedTimer timer;
        timer.start();
        const DemoSummary summary = WriteDemoScripts(options, folder);
        out << "Wrote " << summary.Scripts << " scripts, " << summary.Lines << " lines, to "
            << folder << " in " << timer.elapsed() / 1000.0 << " s\n";
        PrintTour(out, "atp", summary.Atp);
        PrintTour(out, "wta", summary.Wta);
        PrintTour(out, "mxt", summary.Mxt);
        // The stream buffers its text; flushing shows the summary before the import starts instead
        // of after it.
        out.flush();
        if (databaseFile.isEmpty())
            return 0;
        // Restarted so that the second time covers the import alone.
        timer.restart();
        const LocalImport::Result result = BuildDemoDatabase(folder, databaseFile);
        // A failed import is reported through the result and not only by exceptions, so both paths
        // have to end with exit code 1.
        if (result.outcome == LocalImport::Outcome::Failed) {
            err << "The import failed.\n" << result.message << "\n";
            return 1;
        }
        out << "Built " << databaseFile << " (version " << result.version.ver << ") in "
            << timer.elapsed() / 1000.0 << " s\n";
    } catch (const std::exception& e) {
        // Errors such as the std::runtime_error of DemoScriptWriter::Finish end up here and become
        // a message and an exit code.
        err << e.what() << "\n";
        return 1;
    }
    return 0;
}
