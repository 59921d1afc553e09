/*
 * Builds WAV bytes from 16-bit samples, checks their layout, and hands them to a player that must
 * accept well-formed data and reject the rest. Play() has no result to check, so those tests pass
 * by returning. The output library is chosen through a free function, before the player is built.
 */
#include "platform/desktop/audio_output.h"
#include "platform/desktop/sound.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

TEST(Sound, WavFileHoldsTheSamplesBehindAPcmHeader) {
    const QByteArray wav = WavFile({0, 1000, -1000, 32767}, 22050);
    ASSERT_EQ(wav.size(), 44 + 8);
    EXPECT_TRUE(wav.startsWith("RIFF"));
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    // The RIFF size leaves out its own first 8 bytes: 52 - 8 = 44.
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 4), 44u);
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 24), 22050u);
    EXPECT_EQ(wav.mid(36, 4), "data");
    // Samples start at byte 44, two bytes each, so the second is at 46.
    EXPECT_EQ(qFromLittleEndian<qint16>(wav.constData() + 46), 1000);
    EXPECT_TRUE(SoundPlayer(wav).Valid());
}

TEST(Sound, AnythingButAPcmWaveStaysSilentWithoutError) {
    TestApplication();
    QByteArray cut = WavFile({1, 2, 3}, 8000);
    cut.chop(4); // the data chunk claims more than the file holds
    const QByteArray texts[] = {QByteArray(), QByteArray("RIFF....AVI "), cut};
    for (const QByteArray& text : texts) {
        SoundPlayer player(text);
        EXPECT_FALSE(player.Valid());
        player.Play();
    }
}

TEST(Sound, PlayingReturnsAtOnceWithOrWithoutAnAudioDevice) {
    TestApplication();
    SetAudioOutputLibrary(QStringLiteral(VANTERO_AUDIO_LIBRARY));
    // 2205 samples at 22050 per second last 0.1 s.
    SoundPlayer player(WavFile(QVector<qint16>(2205, 500), 22050));
    ASSERT_TRUE(player.Valid());
    player.Play();
    player.Play(); // a second start while the first may still play
}

TEST(Sound, AMissingOutputLibraryLeavesTheSoundSilentWithoutError) {
    TestApplication();
    QTemporaryDir folder;
    SetAudioOutputLibrary(folder.filePath(QStringLiteral("libmissing.so")));
    SoundPlayer player(WavFile(QVector<qint16>(220, 500), 22050));
    // Validity depends on the wave data, not on whether the library can be loaded.
    ASSERT_TRUE(player.Valid());
    player.Play();
    player.Play();
    SetAudioOutputLibrary(QString());
}
