#include "bench/bench_data.h"

#include "platform/db/ado.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

namespace {

// A fixed seed and day, so that every build folder measures the same data.
DemoOptions benchOptions() {
    DemoOptions options;
    options.Seed = 1;
    options.Size = DemoSize::Full;
    options.Today = QDate(2024, 7, 3);
    options.WeeksPerScript = 13;
    return options;
}

void build(const QString& path) {
    QTemporaryDir scripts(QFileInfo(path).absolutePath() + QStringLiteral("/scripts-XXXXXX"));
    if (!scripts.isValid())
        throw std::runtime_error("Cannot create a folder for the benchmark scripts");
    std::fprintf(stderr, "Generating the benchmark database (several minutes)...\n");
    WriteDemoScripts(benchOptions(), scripts.path());
    const LocalImport::Result result = BuildDemoDatabase(scripts.path(), path);
    if (result.outcome != LocalImport::Outcome::Completed)
        throw std::runtime_error(
            ("The benchmark scripts did not apply: " + result.failedFile + ": " + result.reason)
                .toStdString());
    // Planner statistics, as a long-used database file has them.
    TADOConnection db(QStringLiteral("Data Source=") + path);
    db.Open();
    db.ExecuteNative(QStringLiteral("ANALYZE"));
    db.Close();
}

} // namespace

QString BenchDatabase() {
    const QString dir = qEnvironmentVariableIsSet("VANTERO_BENCH_DIR")
                            ? qEnvironmentVariable("VANTERO_BENCH_DIR")
                            : QDir::current().filePath(QStringLiteral("bench-data"));
    const QString path = QDir(dir).filePath(QStringLiteral("demo_full.mdb"));
    if (!QFile::exists(path)) {
        QDir().mkpath(dir);
        const QString partial = path + QStringLiteral(".partial");
        QFile::remove(partial);
        build(partial);
        QFile::rename(partial, path);
    }
    return path;
}
