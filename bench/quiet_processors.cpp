// Prints the processors this process may run on, the quickest first, each with
// its time for walks in random order through two working sets: 4 MB, the size
// of a benchmark's hot pages, which live in the shared cache, and 32 MB, beyond
// it in memory. On a shared machine the processors differ for minutes at a
// time: in reaching memory by up to half, and in the shared cache by up to four
// times. The benchmark runner places each
// benchmark program on the quickest of them, so that no program runs its whole
// course on a slow one.

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

namespace {

struct WorkingSet {
    size_t slots; // links of four bytes
    int steps;    // steps of one walk
};

constexpr WorkingSet kCache{size_t(1) << 20, 1000000};  // 4 MB
constexpr WorkingSet kMemory{size_t(8) << 20, 300000};  // 32 MB
constexpr int kWalks = 3;

std::vector<unsigned> randomCycle(size_t slots) {
    std::vector<unsigned> order(slots);
    std::iota(order.begin(), order.end(), 0u);
    std::shuffle(order.begin(), order.end(), std::mt19937(1));
    std::vector<unsigned> next(slots);
    for (size_t i = 0; i < slots; ++i)
        next[order[i]] = order[(i + 1) % slots];
    return next;
}

double bestWalkMs(const std::vector<unsigned>& next, int steps) {
    double best = 1e9;
    unsigned at = 0;
    for (int walk = 0; walk < kWalks; ++walk) {
        const auto start = std::chrono::steady_clock::now();
        for (int step = 0; step < steps; ++step)
            at = next[at];
        const std::chrono::duration<double, std::milli> spent =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, spent.count());
    }
    if (at == next.size()) // keeps the walk from being left out
        std::puts("");
    return best;
}

struct Processor {
    int cpu;
    double cacheMs;
    double memoryMs;
    double score = 0; // the sum of both walks, each against its quickest processor
};

} // namespace

int main() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return 1;
    const std::vector<unsigned> cache = randomCycle(kCache.slots);
    const std::vector<unsigned> memory = randomCycle(kMemory.slots);
    std::vector<Processor> processors;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed))
            continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        if (sched_setaffinity(0, sizeof one, &one) != 0)
            continue;
        processors.push_back(
            {cpu, bestWalkMs(cache, kCache.steps), bestWalkMs(memory, kMemory.steps)});
    }
    if (processors.empty())
        return 1;
    double cacheBest = 1e9, memoryBest = 1e9;
    for (const Processor& p : processors) {
        cacheBest = std::min(cacheBest, p.cacheMs);
        memoryBest = std::min(memoryBest, p.memoryMs);
    }
    for (Processor& p : processors)
        p.score = p.cacheMs / cacheBest + p.memoryMs / memoryBest;
    std::sort(processors.begin(), processors.end(),
              [](const Processor& a, const Processor& b) { return a.score < b.score; });
    for (const Processor& p : processors)
        std::printf("%d %.2f %.2f\n", p.cpu, p.cacheMs, p.memoryMs);
    return 0;
}
