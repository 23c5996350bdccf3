// Sound through the module opened on first use: the alert player, the drive
// sound and the intro's soundtrack each ask the backend for what they used to
// make themselves, open nothing before the first sound, and say why when the
// module is missing.

#include <gtest/gtest.h>

#include <QIODevice>

#include "app/model/SoundBackend.h"
#include "app/services/drivesound/DriveSound.h"
#include "app/services/introsound/IntroSoundtrack.h"
#include "app/services/introsound/IntroSoundtrackRender.h"
#include "app/services/notify/AlertSounds.h"
#include "app/settings/SoundsCard.h"
#include "app/support/EventLoop.h"

namespace qv::app {
namespace sound_module_test {

constexpr int kRenderLimitMs = 300000;

struct Played {
    QString what;  // the effect's URL, or "stream"
    int rate = 0;
    SampleFormat format = SampleFormat::float32;
    double volume = 0;
    QIODevice* source = nullptr;
    bool stopped = false;
};

class FakeStream : public SoundStream {
public:
    explicit FakeStream(Played* played) : played_(played) {}
    void stop() override { played_->stopped = true; }

private:
    Played* played_;
};

// A backend that records what it was asked to play.
class FakeBackend : public SoundBackend {
public:
    bool output = true;
    int rate = 44100;
    std::vector<std::unique_ptr<Played>> played;

    bool hasOutput() override { return output; }
    int preferredRate() override { return rate; }
    std::unique_ptr<SoundStream> openStream(QIODevice* source, int streamRate, SampleFormat format,
                                            double volume) override {
        played.push_back(std::make_unique<Played>(Played{"stream", streamRate, format, volume, source}));
        return std::make_unique<FakeStream>(played.back().get());
    }
    std::unique_ptr<SoundStream> playEffect(const QString& url) override {
        played.push_back(std::make_unique<Played>(Played{url}));
        return std::make_unique<FakeStream>(played.back().get());
    }
};

// Openers of the backend: one that hands in the fake and counts, one that
// finds the module missing.
struct Opener {
    FakeBackend backend;
    int opened = 0;
    std::function<SoundBackend*(QString*)> present() {
        return [this](QString* why) -> SoundBackend* {
            ++opened;
            if (why) why->clear();
            return &backend;
        };
    }
    static std::function<SoundBackend*(QString*)> missing() {
        return [](QString* why) -> SoundBackend* {
            if (why) *why = QStringLiteral("Sound can\u2019t play here: its part of Quorvel is missing.");
            return nullptr;
        };
    }
};

TEST(SoundModule, TheBuiltModuleOpensAndAnswers) {
    QString why;
    SoundBackend* backend = soundBackend(&why);
    ASSERT_NE(backend, nullptr) << why.toStdString();
    EXPECT_TRUE(why.isEmpty());
    EXPECT_EQ(soundBackend(), backend);  // one for the process
    // The test machine may have no output; the questions are answered either way.
    EXPECT_GE(backend->preferredRate(), 0);
    if (!backend->hasOutput()) {
        EXPECT_EQ(backend->preferredRate(), 0);
    }
}

TEST(SoundModule, AlertPlayerOpensTheModuleWithTheFirstSoundAndCutsTheOneStillPlaying) {
    Opener opener;
    notify::SoundPlayer player(opener.present());
    EXPECT_EQ(opener.opened, 0);
    EXPECT_FALSE(player.preview("no-such-sound", "normal"));  // a missing file wakes nothing
    EXPECT_EQ(opener.opened, 0);

    ASSERT_TRUE(player.preview("chime", "loud"));
    ASSERT_EQ(opener.backend.played.size(), 1u);
    EXPECT_EQ(opener.backend.played[0]->what, QStringLiteral("qrc:/sounds/quorvel-chime-loud.wav"));
    ASSERT_TRUE(player.preview("rain", "whisper"));
    EXPECT_TRUE(opener.backend.played[0]->stopped);
    EXPECT_EQ(opener.backend.played[1]->what, QStringLiteral("qrc:/sounds/quorvel-rain-normal.wav"));
    EXPECT_TRUE(player.problem().isEmpty());

    // No output: nothing plays and there is nothing to tell.
    opener.backend.output = false;
    EXPECT_FALSE(player.preview("chime", "normal"));
    EXPECT_TRUE(opener.backend.played[1]->stopped);
    EXPECT_EQ(opener.backend.played.size(), 2u);
    EXPECT_TRUE(player.problem().isEmpty());

    notify::SoundPlayer orphan(Opener::missing());
    EXPECT_FALSE(orphan.preview("chime", "normal"));
    EXPECT_FALSE(orphan.playing());
    EXPECT_FALSE(orphan.problem().isEmpty());
}

TEST(SoundModule, DriveSoundOpensAStreamOfFloatsAtTheOutputsRateWhenTheDriveStarts) {
    struct Case {
        int preferred;
        int expected;
    };
    for (const Case c : {Case{44100, 44100}, Case{0, 48000}}) {
        Opener opener;
        opener.backend.rate = c.preferred;
        sound::DriveSound drive(sound::makeSystemSoundOutput(opener.present()));
        EXPECT_EQ(opener.opened, 0);  // not with the view
        drive.start();
        ASSERT_TRUE(drive.running());
        ASSERT_EQ(opener.backend.played.size(), 1u);
        const Played& stream = *opener.backend.played[0];
        EXPECT_EQ(stream.rate, c.expected);
        EXPECT_EQ(stream.format, SampleFormat::float32);
        EXPECT_DOUBLE_EQ(stream.volume, 1.0);
        // The source hands out whole stereo frames of rendered samples.
        ASSERT_NE(stream.source, nullptr);
        char bytes[8 * 2 * sizeof(float)];
        EXPECT_EQ(stream.source->read(bytes, sizeof bytes), qint64(sizeof bytes));
        drive.stop();
        EXPECT_TRUE(stream.stopped);
        EXPECT_TRUE(drive.problem().isEmpty());
    }

    sound::DriveSound silent(sound::makeSystemSoundOutput(Opener::missing()));
    silent.start();
    EXPECT_FALSE(silent.running());
    EXPECT_FALSE(silent.problem().isEmpty());
}

TEST(SoundModule, IntroSoundtrackLoopsSixteenBitFramesSoftly) {
    Opener opener;
    auto& soundtrack = sound::IntroSoundtrack::instance();
    soundtrack.stop();
    soundtrack.setBackendForTest(opener.present());
    soundtrack.start();
    // The render takes seconds, and many more with every core busy: the limit
    // only guards against a render that never ends.
    ASSERT_TRUE(qv::test::waitUntil([&] { return !soundtrack.pending(); }, kRenderLimitMs));
    ASSERT_TRUE(soundtrack.playing());
    ASSERT_EQ(opener.backend.played.size(), 1u);
    const Played& stream = *opener.backend.played[0];
    EXPECT_EQ(stream.rate, sound::kSoundtrackRate);
    EXPECT_EQ(stream.format, SampleFormat::int16);
    EXPECT_DOUBLE_EQ(stream.volume, sound::IntroSoundtrack::kVolume);
    soundtrack.stop();
    EXPECT_TRUE(stream.stopped);
    EXPECT_FALSE(soundtrack.playing());

    // Missing: the intro goes on in silence.
    soundtrack.setBackendForTest(Opener::missing());
    soundtrack.start();
    EXPECT_FALSE(soundtrack.playing());
    soundtrack.setBackendForTest({});
}

}  // namespace sound_module_test
}  // namespace qv::app
