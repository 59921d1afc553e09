#pragma once
// The generator's source of chance: a small, fully specified generator
// (SplitMix64), so that a seed gives the same data on every machine and with
// every standard library.

#include <QtGlobal>

#include <cmath>
#include <cstdint>
#include <span>

class DemoRandom {
public:
    explicit DemoRandom(quint64 seed) : m_state(seed) {}

    // A generator of its own for one part of the data, so that adding draws to one
    // part does not shift every other part.
    DemoRandom Fork(quint64 salt) { return DemoRandom(Next() ^ (salt * 0x9E3779B97F4A7C15ull)); }

    quint64 Next() {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= value < n (n > 0).
    int Below(int n) { return int((Next() >> 11) % quint64(n)); }
    // lo <= value <= hi.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    // 0 <= value < 1.
    double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
    bool Chance(double p) { return Unit() < p; }
    // Roughly normal (sum of uniforms), mean 0, deviation 1.
    double Normal() {
        double sum = 0;
        for (int i = 0; i < 12; ++i)
            sum += Unit();
        return sum - 6.0;
    }
    template <typename T> const T& Pick(std::span<const T> items) {
        return items[size_t(Below(int(items.size())))];
    }
    // An index chosen with the given weights (at least one positive).
    int Weighted(std::span<const int> weights) {
        int total = 0;
        for (int w : weights)
            total += w;
        int r = Below(total);
        for (size_t i = 0; i < weights.size(); ++i) {
            if (r < weights[i])
                return int(i);
            r -= weights[i];
        }
        return int(weights.size()) - 1;
    }
    template <typename T> void Shuffle(T& items) {
        for (int i = int(items.size()) - 1; i > 0; --i)
            std::swap(items[size_t(i)], items[size_t(Below(i + 1))]);
    }

private:
    quint64 m_state;
};
