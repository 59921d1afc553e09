/*
 * Forks a child that lowers its own address-space limit, runs the work and reports through its
 * exit code alone, while the parent polls until the deadline. Whatever the work changes in memory
 * stays in the child.
 */
#include "tests/support/bounded_child.h"

#include <QFile>

#include <chrono>
#include <thread>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The process's present address space in bytes (the first field of statm, in pages).
long long addressSpaceNow() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readLine().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
}

} // namespace

ChildOutcome RunBoundedChild(const std::function<bool()>& work, int extraMegabytes, int timeoutMs) {
    // Widened before multiplying: 2048 MB is 2^31 bytes, too many for an int.
    const long long cap = addressSpaceNow() + (long long)extraMegabytes * 1024 * 1024;
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{rlim_t(cap), rlim_t(cap)};
        setrlimit(RLIMIT_AS, &limit);
        bool ok = false;
        try {
            ok = work();
        } catch (...) {
            ok = false;
        }
        // _exit skips the exit handlers and stream flushing inherited from the test process.
        _exit(ok ? 0 : 1);
    }
    ChildOutcome outcome;
    if (child < 0)
        return outcome;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // Collects the killed child, so no zombie remains.
            waitpid(child, &status, 0);
            return outcome;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    outcome.Finished = true;
    // Death by a signal counts as finished, but not as succeeded.
    outcome.Succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return outcome;
}
