// The program's start on the full database, against a bare Qt window's start.
// Each start runs in a process of its own, as a person meets it: the program's
// (an application, its six long-lived windows and the start-up reads on the
// benchmark database, the splash's wait aside) and a bare one (an application
// and one empty main window shown). Counters: both wall-clock times, their
// ratio, and how much more memory the program's start holds at its peak.

#include "app/main_form.h"
#include "app/startup.h"
#include "bench/bench_data.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr const char* kChildSwitch = "--startup-child";

// A child that hangs (a message box waiting for a click) ends as a failure.
void armWatchdog() {
    QTimer::singleShot(60000, [] { std::_Exit(3); });
}

int runChild(int argc, char** argv, const char* role) {
    QApplication app(argc, argv);
    armWatchdog();
    if (std::strcmp(role, "bare") == 0) {
        QMainWindow window;
        window.resize(800, 600);
        window.show();
        QCoreApplication::processEvents();
        return 0;
    }
    CreateLongLivedWindows({}, 0);
    const bool failed = !MainForm || MainForm->StartupFailed;
    QCoreApplication::processEvents();
    DestroyLongLivedWindows();
    return failed ? 1 : 0;
}

struct ChildRun {
    double seconds = 0;
    double peakMiB = 0;
    bool ok = false;
};

ChildRun spawnChild(const char* role) {
    static const std::string self =
        QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    std::string selfCopy = self, childSwitch = kChildSwitch, roleCopy = role;
    char* arguments[] = {selfCopy.data(), childSwitch.data(), roleCopy.data(), nullptr};
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, arguments, environ) != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMiB = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The program folder: the benchmark database under the program's own file name,
// and settings of their own, both in a temporary folder.
QTemporaryDir& programFolder() {
    static QTemporaryDir folder;
    return folder;
}

void prepareProgramFolder() {
    const QString database = BenchDatabase();
    QDir root(programFolder().path());
    root.mkpath(QStringLiteral("program"));
    root.mkpath(QStringLiteral("config"));
    QFile::link(database, root.filePath(QStringLiteral("program/Vantero.mdb")));
    qputenv("VANTERO_HOME", root.filePath(QStringLiteral("program")).toUtf8());
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VANTERO_NO_OPEN", "1");
    // The first start writes the settings' defaults and the user databases; the
    // measured ones find them, as every later start does.
    spawnChild("program");
}

void BM_StartupAgainstBareWindow(benchmark::State& state) {
    ChildRun bare, program;
    for (auto _ : state) {
        bare = spawnChild("bare");
        program = spawnChild("program");
        if (!bare.ok || !program.ok) {
            state.SkipWithError("a start failed");
            return;
        }
        state.SetIterationTime(program.seconds);
    }
    state.counters["bare_ms"] = bare.seconds * 1000;
    state.counters["startup_ms"] = program.seconds * 1000;
    state.counters["ratio_to_bare"] = program.seconds / bare.seconds;
    state.counters["bare_peak_MiB"] = bare.peakMiB;
    state.counters["extra_peak_MiB"] = program.peakMiB - bare.peakMiB;
}

BENCHMARK(BM_StartupAgainstBareWindow)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], kChildSwitch) == 0)
        return runChild(argc, argv, argv[2]);
    return RunWidgetBenchmarks(argc, argv, prepareProgramFolder);
}
