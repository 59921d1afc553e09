#pragma once
// The audio output behind SoundPlayer. Qt Multimedia and the sound server's
// libraries it needs are many and slow to load, so the output lives in a library
// of its own beside the program ("libvantero_audio.so"), loaded when the first
// sound plays.

#include <QString>

class QIODevice;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Plays the source from its start; a sound still playing stops first.
    virtual void Start(QIODevice* source) = 0;
    virtual void Stop() = 0;
};

// The function the library exports: an output on the default device for PCM
// samples of this shape, null when there is no device or it cannot play them.
inline constexpr const char* AudioOutputEntry = "VanteroOpenAudioOutput";
using AudioOutputEntryFunction = AudioOutput* (*)(int sampleRate, int channels, int bits);

// The library: the program folder's "libvantero_audio.so" unless another file
// was set (tests). An empty file restores the default.
QString AudioOutputLibrary();
void SetAudioOutputLibrary(const QString& file);
