/*
 * Builds WAVE files from samples and plays such files from memory. The SoundPlayer constructor
 * parses the file once into its format and its PCM bytes; the first Play opens an output through
 * the entry that audioEntry finds in the audio library, and later calls reuse that output. The
 * output reads from m_buffer while it plays, so it is stopped before the buffer is changed or
 * destroyed.
 */
#include "platform/desktop/sound.h"

#include "platform/desktop/audio_output.h"
#include "platform/desktop/program_library.h"

#include <QtEndian>

namespace {
void appendU32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}
void appendU16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}
quint32 readU32(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint32>(data.constData() + at);
}
quint16 readU16(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint16>(data.constData() + at);
}

TProgramLibrary& outputLibrary() {
    static TProgramLibrary library(QStringLiteral("libvantero_audio.so"));
    return library;
}

// The library's entry, loaded on first use; null when the library cannot be
// loaded (the sounds then stay silent).
AudioOutputEntryFunction audioEntry() {
    static QString loadedFile;
    static AudioOutputEntryFunction entry = nullptr;
    const QString file = AudioOutputLibrary();
    // The entry is looked up again only when the file name changes, so a library that failed to
    // load is not tried again under the same name.
    if (file != loadedFile) {
        loadedFile = file;
        entry = outputLibrary().Entry<AudioOutputEntryFunction>(AudioOutputEntry);
    }
    return entry;
}

} // namespace

QByteArray WavFile(const QVector<qint16>& samples, int sampleRate) {
    const quint32 dataBytes = static_cast<quint32>(samples.size() * 2);
    QByteArray out;
    out.append("RIFF");
    // The size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
    // the data chunk's header, then the samples. Three samples make 6 data bytes and a size of 42.
    appendU32(out, 36 + dataBytes);
    out.append("WAVE");
    out.append("fmt ");
    appendU32(out, 16);
    appendU16(out, 1); // PCM
    appendU16(out, 1); // mono
    appendU32(out, static_cast<quint32>(sampleRate));
    appendU32(out, static_cast<quint32>(sampleRate) * 2);
    appendU16(out, 2);
    appendU16(out, 16);
    out.append("data");
    appendU32(out, dataBytes);
    for (qint16 sample : samples)
        appendU16(out, static_cast<quint16>(sample));
    return out;
}

SoundPlayer::SoundPlayer(const QByteArray& wav, QObject* parent) : QObject(parent) {
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return;
    bool haveFormat = false;
    qsizetype at = 12;
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = readU32(wav, at + 4);
        const qsizetype body = at + 8;
        // A chunk that claims more bytes than are left ends the parsing with m_valid still false,
        // even when the chunks before it were good.
        if (size > quint32(wav.size() - body))
            return;
        if (id == "fmt " && size >= 16) {
            haveFormat = readU16(wav, body) == 1; // PCM only
            m_channels = readU16(wav, body + 2);
            m_sampleRate = static_cast<int>(readU32(wav, body + 4));
            m_bits = readU16(wav, body + 14);
        } else if (id == "data") {
            m_pcm = wav.mid(body, size);
        }
        // A chunk of 5 bytes moves on by 6, one of 4 bytes by 4.
        at = body + size + (size & 1); // chunks are padded to even sizes
    }
    m_valid = haveFormat && !m_pcm.isEmpty() && (m_bits == 8 || m_bits == 16) && m_channels >= 1 &&
              m_sampleRate > 0;
}

QString AudioOutputLibrary() {
    return outputLibrary().File();
}

void SetAudioOutputLibrary(const QString& file) {
    outputLibrary().SetFile(file);
}

SoundPlayer::~SoundPlayer() {
    if (m_output)
        m_output->Stop();
}

void SoundPlayer::Play() {
    if (!m_valid || m_noDevice)
        return;
    if (!m_output) {
        const AudioOutputEntryFunction open = audioEntry();
        m_output.reset(open ? open(m_sampleRate, m_channels, m_bits) : nullptr);
        if (!m_output) {
            // One failed attempt keeps this player silent for the rest of its life, so later calls
            // return at once.
            m_noDevice = true;
            return;
        }
    }
    // QBuffer ignores setData while it is open, so it is closed first, and the output must have
    // stopped reading by then. Opening it again starts the sound from its first byte.
    m_output->Stop();
    m_buffer.close();
    m_buffer.setData(m_pcm);
    m_buffer.open(QIODevice::ReadOnly);
    m_output->Start(&m_buffer);
}
