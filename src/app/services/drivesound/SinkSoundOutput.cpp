// The drive sound through Qt Multimedia's audio sink, in pull mode: the sink
// reads rendered samples from a device that owns the synthesiser. The buffers
// are made at start, so a read never allocates.

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>
#include <vector>

#include "app/services/drivesound/DriveSound.h"

namespace qv::app::sound {
namespace {

constexpr int kChunkFrames = 1024;
constexpr int kFallbackRate = 48000;

class SynthDevice : public QIODevice {
public:
    SynthDevice(std::shared_ptr<SynthFeed> feed, int rate)
        : feed_(std::move(feed)), synth_(rate), left_(kChunkFrames), right_(kChunkFrames) {}

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return kChunkFrames * 2 * qint64(sizeof(float)); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const int frames = int(std::min<qint64>(maxSize / qint64(2 * sizeof(float)), kChunkFrames));
        if (frames <= 0) return 0;
        bool click = false;
        feed_->take(targets_, click);
        synth_.render(left_.data(), right_.data(), frames, targets_, click);
        auto* out = reinterpret_cast<float*>(data);
        for (int i = 0; i < frames; ++i) {
            out[2 * i] = left_[std::size_t(i)];
            out[2 * i + 1] = right_[std::size_t(i)];
        }
        return frames * qint64(2 * sizeof(float));
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::shared_ptr<SynthFeed> feed_;
    DriveSynth synth_;
    SynthTargets targets_;
    std::vector<float> left_;
    std::vector<float> right_;
};

class SinkSoundOutput : public SoundOutput {
public:
    explicit SinkSoundOutput(QAudioDevice device) : device_(std::move(device)) {}
    ~SinkSoundOutput() override { stop(); }

    bool start(std::shared_ptr<SynthFeed> feed) override {
        stop();
        int rate = device_.preferredFormat().sampleRate();
        if (rate <= 0) rate = kFallbackRate;
        QAudioFormat format;
        format.setSampleRate(rate);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Float);
        if (!device_.isFormatSupported(format)) return false;
        source_ = std::make_unique<SynthDevice>(std::move(feed), rate);
        source_->open(QIODevice::ReadOnly);
        sink_ = std::make_unique<QAudioSink>(device_, format);
        sink_->setVolume(1.0);
        sink_->start(source_.get());
        if (sink_->error() != QAudio::NoError) {
            stop();
            return false;
        }
        return true;
    }

    void stop() override {
        if (sink_) sink_->stop();
        sink_.reset();
        source_.reset();
    }

private:
    QAudioDevice device_;
    std::unique_ptr<SynthDevice> source_;
    std::unique_ptr<QAudioSink> sink_;
};

}  // namespace

std::unique_ptr<SoundOutput> makeSystemSoundOutput() {
    // Without an output there is nothing to play on; the backend is not woken.
    if (QMediaDevices::audioOutputs().isEmpty()) return std::make_unique<NullSoundOutput>();
    return std::make_unique<SinkSoundOutput>(QMediaDevices::defaultAudioOutput());
}

}  // namespace qv::app::sound
