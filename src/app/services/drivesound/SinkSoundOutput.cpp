// The drive sound through the sound module's stream, in pull mode: the output
// reads rendered samples from a device that owns the synthesiser. The buffers
// are made at start, so a read never allocates.

#include <QIODevice>
#include <algorithm>
#include <vector>

#include "app/model/SoundBackend.h"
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
    explicit SinkSoundOutput(OpenSoundBackend open) : open_(std::move(open)) {}
    ~SinkSoundOutput() override { stop(); }

    bool start(std::shared_ptr<SynthFeed> feed) override {
        stop();
        // The module opens with the first drive that plays, not with the view.
        SoundBackend* backend = open_ ? open_(&problem_) : nullptr;
        // Without an output there is nothing to play on; the backend is not woken.
        if (!backend || !backend->hasOutput()) return false;
        int rate = backend->preferredRate();
        if (rate <= 0) rate = kFallbackRate;
        source_ = std::make_unique<SynthDevice>(std::move(feed), rate);
        source_->open(QIODevice::ReadOnly);
        stream_ = backend->openStream(source_.get(), rate, SampleFormat::float32, 1.0);
        if (!stream_) {
            stop();
            return false;
        }
        return true;
    }

    void stop() override {
        if (stream_) stream_->stop();
        stream_.reset();
        source_.reset();
    }

    QString problem() const override { return problem_; }

private:
    OpenSoundBackend open_;
    QString problem_;
    std::unique_ptr<SynthDevice> source_;
    std::unique_ptr<SoundStream> stream_;
};

}  // namespace

std::unique_ptr<SoundOutput> makeSystemSoundOutput(OpenSoundBackend open) {
    return std::make_unique<SinkSoundOutput>(std::move(open));
}

}  // namespace qv::app::sound
