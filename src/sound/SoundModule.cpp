// The sound module: Qt Multimedia behind the program's SoundBackend, opened
// when the first sound is asked for.

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "app/model/SoundBackend.h"

namespace qv::sound {
namespace {

class SinkStream : public app::SoundStream {
public:
    explicit SinkStream(std::unique_ptr<QAudioSink> sink) : sink_(std::move(sink)) {}
    ~SinkStream() override { stop(); }
    void stop() override {
        if (sink_) sink_->stop();
    }

private:
    std::unique_ptr<QAudioSink> sink_;
};

class EffectStream : public app::SoundStream {
public:
    explicit EffectStream(std::unique_ptr<QSoundEffect> effect) : effect_(std::move(effect)) {}
    ~EffectStream() override { stop(); }
    void stop() override {
        if (effect_) effect_->stop();
    }

private:
    std::unique_ptr<QSoundEffect> effect_;
};

class MultimediaBackend : public app::SoundBackend {
public:
    bool hasOutput() override { return !QMediaDevices::audioOutputs().isEmpty(); }

    int preferredRate() override {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        return device.isNull() ? 0 : std::max(0, device.preferredFormat().sampleRate());
    }

    std::unique_ptr<app::SoundStream> openStream(QIODevice* source, int rate, app::SampleFormat sampleFormat,
                                                 double volume) override {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull() || !source) return nullptr;
        QAudioFormat format;
        format.setSampleRate(rate);
        format.setChannelCount(2);
        format.setSampleFormat(sampleFormat == app::SampleFormat::float32 ? QAudioFormat::Float : QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) return nullptr;
        auto sink = std::make_unique<QAudioSink>(device, format);
        sink->setVolume(volume);
        sink->start(source);
        if (sink->error() != QAudio::NoError) return nullptr;
        return std::make_unique<SinkStream>(std::move(sink));
    }

    std::unique_ptr<app::SoundStream> playEffect(const QString& url) override {
        auto effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl(url));
        effect->play();
        return std::make_unique<EffectStream>(std::move(effect));
    }
};

}  // namespace
}  // namespace qv::sound

// The module's one entry: the backend, one for the process.
extern "C" Q_DECL_EXPORT qv::app::SoundBackend* quorvel_sound_backend() {
    static qv::sound::MultimediaBackend backend;
    return &backend;
}
