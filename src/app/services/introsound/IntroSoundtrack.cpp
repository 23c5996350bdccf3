#include "app/services/introsound/IntroSoundtrack.h"

#include <QIODevice>
#include <algorithm>
#include <mutex>

#include "app/model/SoundBackend.h"
#include "app/services/introsound/IntroSoundtrackRender.h"

namespace qv::app::sound {

namespace {

// The samples of the rendered image, read round and round: the sink pulls
// from it for as long as it plays.
class LoopDevice : public QIODevice {
public:
    explicit LoopDevice(QByteArray image) : image_(std::move(image)) {}

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return samples() + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 total = samples();
        if (total <= 0) return 0;
        qint64 written = 0;
        while (written < maxSize) {
            const qint64 chunk = std::min(maxSize - written, total - at_);
            std::copy_n(image_.constData() + kSoundtrackHeaderBytes + at_, chunk, data + written);
            written += chunk;
            at_ = (at_ + chunk) % total;
        }
        return written;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 samples() const { return std::max<qint64>(0, image_.size() - kSoundtrackHeaderBytes); }

    QByteArray image_;
    qint64 at_ = 0;
};

// A render may outlive the start that asked for it: its bytes are kept all
// the same, so the next start plays at once.
std::mutex renderedMutex;
QByteArray rendered;

}  // namespace

IntroSoundtrack& IntroSoundtrack::instance() {
    static IntroSoundtrack soundtrack;
    return soundtrack;
}

IntroSoundtrack::IntroSoundtrack() = default;

IntroSoundtrack::~IntroSoundtrack() { stop(); }

void IntroSoundtrack::start() {
    if (sink_ || render_.isRunning()) return;
    if (cache_.isEmpty()) {
        std::lock_guard lock(renderedMutex);
        cache_ = rendered;
    }
    if (!cache_.isEmpty()) {
        play();
        return;
    }
    render_.start(
        [] {
            QByteArray image = renderIntroSoundtrack();
            std::lock_guard lock(renderedMutex);
            rendered = image;
            return image;
        },
        [this](QByteArray image) {
            cache_ = std::move(image);
            play();
        });
}

void IntroSoundtrack::stop() {
    render_.cancel();
    if (sink_) sink_->stop();
    sink_.reset();
    source_.reset();
}

void IntroSoundtrack::setBackendForTest(OpenBackend open) { open_ = std::move(open); }

void IntroSoundtrack::play() {
    // The sound module opens with the first soundtrack played.
    SoundBackend* backend = open_ ? open_(nullptr) : soundBackend();
    if (!backend || !backend->hasOutput()) return;
    auto source = std::make_unique<LoopDevice>(cache_);
    source->open(QIODevice::ReadOnly);
    auto sink = backend->openStream(source.get(), kSoundtrackRate, SampleFormat::int16, kVolume);
    if (!sink) return;
    source_ = std::move(source);
    sink_ = std::move(sink);
}

}  // namespace qv::app::sound
