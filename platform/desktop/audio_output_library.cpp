// The audio output's library, which the program loads when the first sound
// plays.

#include "platform/desktop/audio_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <cstdio>
#include <memory>

namespace {

// The sound server's complaint when there is none to reach; a machine without
// sound is no fault of the program's, so the probe keeps it quiet.
QtMessageHandler previousHandler = nullptr;
void quietAudioProbe(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("PulseAudioService")))
        return;
    if (previousHandler)
        previousHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

class SinkOutput : public AudioOutput {
public:
    SinkOutput(const QAudioDevice& device, const QAudioFormat& format)
        : m_sink(std::make_unique<QAudioSink>(device, format)) {}
    ~SinkOutput() override { m_sink->stop(); }
    void Start(QIODevice* source) override { m_sink->start(source); }
    void Stop() override { m_sink->stop(); }

private:
    std::unique_ptr<QAudioSink> m_sink;
};

} // namespace

extern "C" Q_DECL_EXPORT AudioOutput* VanteroOpenAudioOutput(int sampleRate, int channels,
                                                             int bits) {
    previousHandler = qInstallMessageHandler(quietAudioProbe);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(previousHandler);
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    if (device.isNull() || !device.isFormatSupported(format))
        return nullptr;
    return new SinkOutput(device, format);
}
