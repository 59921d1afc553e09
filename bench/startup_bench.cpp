// The program's start on the full database, against a bare Qt window's start
// showing one line of text.
// Each start runs in a process of its own, as a person meets it: the real
// program ("vantero", with its splash, its windows and the start-up reads on the
// benchmark database) and a separate bare program linked against Qt Widgets only
// (an application and one main window showing one line of text). A start ends
// when the process has used no processor time for a while after its first
// window (for the program, after the splash's fixed wait); it is then ended.
// Counters: the processor time (user and system) of both starts, the ratio of
// each program start to the text window's start in the same round, and how
// much more memory the program's start holds at its peak than the text
// window's. For reading the figures, the same window empty shows what setting
// up the fonts for the first text costs any window that shows words. Runs
// alternate between the programs after a first start that is not counted, the
// text window's start always beside the program's: the empty window first in
// odd rounds, the program first in even ones (VANTERO_BENCH_ROUND), so that
// neither side always follows the other. The processor times are each
// program's fastest start, the ratios and the memory medians over the runs.

#include "bench/bench_data.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct ChildRun {
    double cpuSeconds = 0;
    double peakMiB = 0;
    bool ok = false;
};

// The processor time a running process has used, in clock ticks.
long long cpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    // After the name: state is field 3, utime field 14 and stime field 15.
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14)
            utime = std::stoll(field);
        else if (n == 15)
            stime = std::stoll(field);
    }
    return utime + stime;
}

// The process's peak resident memory so far, in kibibytes. Read from the
// process itself: the peak the kernel reports at its end also counts the
// benchmark's own memory, which the spawned process shared until its exec.
long long peakKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6));
    }
    return -1;
}

// Starts the program, waits until it has been quiet for `quiet` after at least
// `least`, ends it and reads its processor time and peak memory.
ChildRun runUntilQuiet(const char* program, std::chrono::milliseconds least) {
    using clock = std::chrono::steady_clock;
    std::string path = program;
    char* arguments[] = {path.data(), nullptr};
    ChildRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, arguments, environ) != 0)
        return run;
    const auto start = clock::now();
    const auto quiet = std::chrono::milliseconds(700);
    long long last = -1;
    auto lastChange = start;
    bool exited = false;
    int status = 0;
    while (clock::now() - start < std::chrono::seconds(60)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            break;
        }
        const long long ticks = cpuTicks(pid);
        const auto now = clock::now();
        if (ticks != last) {
            last = ticks;
            lastChange = now;
        } else if (now - start >= least && now - lastChange >= quiet) {
            break;
        }
    }
    rusage usage{};
    if (!exited) {
        run.peakMiB = double(peakKiB(pid)) / 1024.0;
        kill(pid, SIGTERM);
        if (wait4(pid, &status, 0, &usage) != pid)
            return run;
    } else {
        getrusage(RUSAGE_CHILDREN, &usage); // not reached by a sound start
    }
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.ok = !exited && WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
    return run;
}

// The real program waits for its splash's fixed three seconds before its main
// window is usable.
ChildRun startProgram() {
    return runUntilQuiet(VANTERO_PROGRAM, std::chrono::milliseconds(3300));
}

ChildRun startBare() {
    return runUntilQuiet(BARE_WINDOW_PROGRAM, std::chrono::milliseconds(300));
}

ChildRun startTextWindow() {
    return runUntilQuiet(TEXT_WINDOW_PROGRAM, std::chrono::milliseconds(300));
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
    root.mkpath(QStringLiteral("cache"));
    root.mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::link(database, root.filePath(QStringLiteral("program/Vantero.mdb")));
    qputenv("VANTERO_HOME", root.filePath(QStringLiteral("program")).toUtf8());
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CACHE_HOME", root.filePath(QStringLiteral("cache")).toUtf8());
    // A copy of the program the person runs meanwhile does not take the
    // benchmark's starts over: they look for one another in a folder of their own.
    qputenv("XDG_RUNTIME_DIR", root.filePath(QStringLiteral("runtime")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VANTERO_NO_OPEN", "1");
    // The first start writes the settings' defaults, the user databases and the
    // kept pictures of the toolbar and the splash (and checks the whole file
    // once); the measured ones find them, as every later start does.
    startProgram();
}

void BM_StartupAgainstBareWindow(benchmark::State& state) {
    std::vector<double> bareCpu, textCpu, programCpu, barePeak, textPeak, programPeak, ratios,
        textRatios;
    const bool programFirst = qEnvironmentVariableIntValue("VANTERO_BENCH_ROUND") % 2 == 0;
    for (auto _ : state) {
        ChildRun bare, text, program;
        if (programFirst) {
            program = startProgram();
            text = startTextWindow();
            bare = startBare();
        } else {
            bare = startBare();
            text = startTextWindow();
            program = startProgram();
        }
        if (!bare.ok || !text.ok || !program.ok) {
            state.SkipWithError("a start failed");
            return;
        }
        state.SetIterationTime(program.cpuSeconds);
        bareCpu.push_back(bare.cpuSeconds);
        programCpu.push_back(program.cpuSeconds);
        barePeak.push_back(bare.peakMiB);
        programPeak.push_back(program.peakMiB);
        textPeak.push_back(text.peakMiB);
        ratios.push_back(program.cpuSeconds / text.cpuSeconds);
        textCpu.push_back(text.cpuSeconds);
        textRatios.push_back(text.cpuSeconds / bare.cpuSeconds);
    }
    state.counters["bare_cpu_ms"] = FastestOf(bareCpu) * 1000;
    state.counters["startup_cpu_ms"] = FastestOf(programCpu) * 1000;
    state.counters["ratio_to_text_window"] = MedianOf(ratios);
    state.counters["bare_peak_MiB"] = MedianOf(barePeak);
    state.counters["text_window_peak_MiB"] = MedianOf(textPeak);
    state.counters["extra_peak_MiB"] = MedianOf(programPeak) - MedianOf(textPeak);
    state.counters["text_window_cpu_ms"] = FastestOf(textCpu) * 1000;
    state.counters["text_window_ratio_to_bare"] = MedianOf(textRatios);
}

BENCHMARK(BM_StartupAgainstBareWindow)
    ->Iterations(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunCoreBenchmarks(argc, argv, prepareProgramFolder);
}
