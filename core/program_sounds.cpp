/*
 * Computes the point sound sample by sample from decaying sines and noise, and plays it through
 * one player that is built at the first call and then reused.
 */
#include "core/program_sounds.h"

#include "platform/desktop/sound.h"

#include <QCoreApplication>
#include <QVector>

#include <cmath>

QByteArray PointSoundWav() {
    // A strike: two damped tones with a short, quickly fading click at the start;
    // 80 ms at 22.05 kHz.
    constexpr int rate = 22050;
    constexpr int count = rate * 80 / 1000;
    constexpr double pi = 3.14159265358979323846;
    QVector<qint16> samples(count);
    // A fixed seed makes every call return the same bytes.
    quint32 noise = 12345;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        // A rise over the first 2 ms, about 44 samples, so the sound starts from zero without a
        // jump.
        const double attack = std::min(1.0, t / 0.002);
        const double body = std::exp(-t / 0.018) * (0.65 * std::sin(2 * pi * 880 * t) +
                                                    0.35 * std::sin(2 * pi * 1320 * t));
        noise = noise * 1103515245u + 12345u;
        const double click =
            std::exp(-t / 0.003) * ((double((noise >> 16) & 0x7FFF) / 16384.0) - 1);
        const double value = attack * (0.8 * body + 0.25 * click);
        // The weights can add up to 1.05, so the clamp comes before the scaling, which stays
        // within 16 bits.
        samples[i] = static_cast<qint16>(std::clamp(value, -1.0, 1.0) * 26000);
    }
    return WavFile(samples, rate);
}

void PlayPointSound() {
    static SoundPlayer* player = new SoundPlayer(PointSoundWav(), QCoreApplication::instance());
    player->Play();
}
