// Prints the processors this process may run on, the quickest first, each with
// its time for a walk through memory in random order (the best of a few
// walks). On a shared machine the processors differ by up to half in how fast
// they reach memory, for minutes at a time; the benchmark runner places each
// benchmark program on the quickest of them, so that no program runs its
// whole course on a slow one.

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr size_t kSlots = size_t(8) << 20; // 32 MB of links, beyond the caches
constexpr int kSteps = 400000;
constexpr int kWalks = 5;

std::vector<unsigned> randomCycle() {
    std::vector<unsigned> order(kSlots);
    std::iota(order.begin(), order.end(), 0u);
    std::shuffle(order.begin(), order.end(), std::mt19937(1));
    std::vector<unsigned> next(kSlots);
    for (size_t i = 0; i < kSlots; ++i)
        next[order[i]] = order[(i + 1) % kSlots];
    return next;
}

double bestWalkMs(const std::vector<unsigned>& next) {
    double best = 1e9;
    unsigned at = 0;
    for (int walk = 0; walk < kWalks; ++walk) {
        const auto start = std::chrono::steady_clock::now();
        for (int step = 0; step < kSteps; ++step)
            at = next[at];
        const std::chrono::duration<double, std::milli> spent =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, spent.count());
    }
    if (at == kSlots) // keeps the walk from being left out
        std::puts("");
    return best;
}

} // namespace

int main() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return 1;
    const std::vector<unsigned> next = randomCycle();
    std::vector<std::pair<double, int>> times;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed))
            continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        if (sched_setaffinity(0, sizeof one, &one) != 0)
            continue;
        times.emplace_back(bestWalkMs(next), cpu);
    }
    std::sort(times.begin(), times.end());
    for (const auto& [ms, cpu] : times)
        std::printf("%d %.2f\n", cpu, ms);
    return times.empty() ? 1 : 0;
}
