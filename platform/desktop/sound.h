#pragma once
// Short sounds played asynchronously through the desktop's default audio output.
// Where there is no audio device (or it can't play the sound's format) a sound
// plays nothing and reports nothing: sounds are a garnish, never an error.

#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <QVector>

#include <memory>

class AudioOutput;

// A WAVE file of 16-bit mono PCM samples.
QByteArray WavFile(const QVector<qint16>& samples, int sampleRate);

class SoundPlayer : public QObject {
public:
    // The sound as a WAVE file of PCM samples; anything else stays silent.
    explicit SoundPlayer(const QByteArray& wav, QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Starts the sound and returns at once; a sound still playing starts over.
    void Play();
    // Whether the file was a WAVE file the player can read.
    bool Valid() const { return m_valid; }

private:
    bool m_valid = false;
    int m_sampleRate = 0;
    int m_channels = 0;
    int m_bits = 0;
    QByteArray m_pcm;
    QBuffer m_buffer;
    std::unique_ptr<AudioOutput> m_output; // stops before the buffer goes
    bool m_noDevice = false;
};
