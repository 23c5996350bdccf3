// The drive sound on rendered buffers: the targets for speed and power, the
// power gate's memory, the output limit, and how the rendered sound answers
// speed (pitch), power (loudness) and a brake click.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/services/drivesound/DriveSound.h"
#include "app/services/drivesound/DriveSynth.h"

namespace qv::app::sound {
namespace {

constexpr double kRate = 48000;

struct Rendered {
    std::vector<float> left;
    std::vector<float> right;
};

// `seconds` of sound for steady targets, in buffers of 512 frames.
Rendered render(DriveSynth& synth, const SynthTargets& targets, double seconds, bool clickFirst = false) {
    const int frames = int(seconds * kRate);
    Rendered out{std::vector<float>(std::size_t(frames)), std::vector<float>(std::size_t(frames))};
    for (int at = 0; at < frames; at += 512) {
        const int n = std::min(512, frames - at);
        synth.render(out.left.data() + at, out.right.data() + at, n, targets, clickFirst && at == 0);
    }
    return out;
}

double rms(const std::vector<float>& samples, std::size_t from = 0) {
    double sum = 0;
    for (std::size_t i = from; i < samples.size(); ++i) sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(samples.size() - from));
}

double peak(const std::vector<float>& samples) {
    double most = 0;
    for (float s : samples) most = std::max(most, double(std::fabs(s)));
    return most;
}

// Upward zero crossings per second of a low-passed copy: a rough pitch.
double crossingsPerSecond(const std::vector<float>& samples, std::size_t from) {
    double smooth = 0;
    int crossings = 0;
    double previous = 0;
    for (std::size_t i = from; i < samples.size(); ++i) {
        smooth += (samples[i] - smooth) * 0.05;
        if (previous < 0 && smooth >= 0) ++crossings;
        previous = smooth;
    }
    return crossings / (double(samples.size() - from) / kRate);
}

SynthTargets targetsFor(double speed, double power, double scale = 60) {
    bool gate = false;
    return synthTargets(speed, power, scale, gate);
}

TEST(DriveSynthTest, TargetsFollowSpeedAndPower) {
    const SynthTargets idle = targetsFor(0, 0);
    EXPECT_EQ(idle.f0, 62);
    EXPECT_EQ(idle.gate, 0);
    EXPECT_EQ(idle.level, 0.25);
    EXPECT_EQ(idle.load, 0);
    EXPECT_EQ(idle.air, 0);
    EXPECT_NEAR(targetsFor(80.78, 0).f0, 62 * std::pow(2.0, 1.8), 1e-9);
    // The speed share stops at 1.5.
    EXPECT_DOUBLE_EQ(targetsFor(200, 0).f0, targetsFor(121.17, 0).f0);
    EXPECT_DOUBLE_EQ(targetsFor(80.78, 0).air, 1);
    const SynthTargets regen = targetsFor(40, -30);
    EXPECT_NEAR(regen.load, -std::pow(24.0 / 54.0, 0.7), 1e-9);
    EXPECT_LT(regen.bend, 0);
    EXPECT_EQ(regen.gate, 1);
    // A scale below 20 kW, or none, counts as 20: the threshold stays at 6 kW.
    EXPECT_EQ(targetsFor(0, 6, 10), targetsFor(0, 6, std::nan("")));
    EXPECT_EQ(targetsFor(0, 5.99, 10).gate, 0);
    EXPECT_EQ(targetsFor(0, std::nan(""), 60), idle);
}

TEST(DriveSynthTest, TheGateRemembersBetweenItsTwoThresholds) {
    bool gate = false;
    struct Step {
        double power;
        double gate;
    } steps[] = {{5.5, 0}, {6, 1}, {5.2, 1}, {5.1, 1}, {5.09, 0}, {5.5, 0}, {-6, 1}};
    for (const auto& step : steps) EXPECT_EQ(synthTargets(30, step.power, 60, gate).gate, step.gate) << step.power;
}

TEST(DriveSynthTest, NoSampleExceedsTheLimit) {
    DriveSynth synth(kRate);
    for (const auto& targets : {targetsFor(130, 400, 60), targetsFor(80, -200, 60), targetsFor(10, 60, 60)}) {
        const auto out = render(synth, targets, 1.0, true);
        EXPECT_LE(peak(out.left), DriveSynth::kPeak + 1e-6);
        EXPECT_LE(peak(out.right), DriveSynth::kPeak + 1e-6);
        EXPECT_GT(peak(out.left), 0.05);  // and it is not silence
    }
}

TEST(DriveSynthTest, IdleIsSilentButAClickStillSounds) {
    DriveSynth synth(kRate);
    const auto quiet = render(synth, SynthTargets{}, 0.5);
    EXPECT_EQ(peak(quiet.left), 0);
    const auto clicked = render(synth, SynthTargets{}, 0.5, true);
    EXPECT_GT(peak(clicked.left), 0.005);
    // The tick fades within about 0.17 s.
    const std::vector<float> tail(clicked.left.begin() + int(0.2 * kRate), clicked.left.end());
    EXPECT_EQ(peak(tail), 0);
}

TEST(DriveSynthTest, PowerMakesItLouderAndSpeedRaisesThePitch) {
    DriveSynth gentle(kRate);
    DriveSynth hard(kRate);
    const auto soft = render(gentle, targetsFor(40, 10), 2.0);
    const auto loud = render(hard, targetsFor(40, 50), 2.0);
    const auto settled = std::size_t(1.5 * kRate);
    EXPECT_GT(rms(loud.left, settled), 1.5 * rms(soft.left, settled));

    DriveSynth slowSynth(kRate);
    DriveSynth fastSynth(kRate);
    const auto slow = render(slowSynth, targetsFor(10, 20), 2.5);
    const auto fast = render(fastSynth, targetsFor(110, 20), 2.5);
    EXPECT_GT(crossingsPerSecond(fast.left, settled), 1.5 * crossingsPerSecond(slow.left, settled));
}

TEST(DriveSynthTest, AMonoOutputGetsTheLimitedMean) {
    DriveSynth stereo(kRate);
    DriveSynth mono(kRate);
    std::vector<float> left(4800), right(4800), single(4800);
    const SynthTargets targets = targetsFor(60, 30);
    stereo.render(left.data(), right.data(), 4800, targets, false);
    mono.render(single.data(), nullptr, 4800, targets, false);
    double largestGap = 0;
    for (std::size_t i = 0; i < single.size(); ++i) {
        // Below the limiter's knee the mean passes unchanged.
        const double mean = (double(left[i]) + right[i]) / 2;
        if (std::fabs(mean) < 0.1) largestGap = std::max(largestGap, std::fabs(mean - single[i]));
    }
    EXPECT_LT(largestGap, 1e-6);
}

// The owner of the sound, with an output of the test's own that renders
// whatever the feed holds.
class RecordingOutput : public SoundOutput {
public:
    bool start(std::shared_ptr<SynthFeed> feed) override {
        feed_ = std::move(feed);
        ++starts;
        return startable;
    }
    void stop() override { ++stops; }
    // One buffer, as the audio thread would pull it.
    std::vector<float> pull(int frames) {
        SynthTargets targets;
        bool click = false;
        feed_->take(targets, click);
        std::vector<float> samples(static_cast<std::size_t>(frames));
        synth_.render(samples.data(), nullptr, frames, targets, click);
        return samples;
    }
    SynthFeed& feed() { return *feed_; }
    bool startable = true;
    int starts = 0;
    int stops = 0;

private:
    std::shared_ptr<SynthFeed> feed_;
    DriveSynth synth_{kRate};
};

TEST(DriveSynthTest, TheSoundStartsAndStopsOnceAndStopReturnsToIdle) {
    auto output = std::make_unique<RecordingOutput>();
    auto* recording = output.get();
    DriveSound sound(std::move(output));
    sound.start();
    sound.start();
    EXPECT_TRUE(sound.running());
    EXPECT_EQ(recording->starts, 1);
    sound.update(40, 30, 60);
    EXPECT_EQ(sound.targets().gate, 1);
    EXPECT_GT(peak(recording->pull(9600)), 0.01);
    sound.click();
    sound.stop();
    sound.stop();
    EXPECT_EQ(recording->stops, 1);
    // A stop drops the pending click and the targets.
    SynthTargets left;
    bool click = true;
    ASSERT_TRUE(recording->feed().take(left, click));
    EXPECT_EQ(left, SynthTargets{});
    EXPECT_FALSE(click);
    EXPECT_EQ(sound.targets(), SynthTargets{});
}

TEST(DriveSynthTest, AnOutputThatCannotStartLeavesTheSoundStopped) {
    auto output = std::make_unique<RecordingOutput>();
    output->startable = false;
    DriveSound sound(std::move(output));
    sound.start();
    EXPECT_FALSE(sound.running());
    DriveSound silent(std::make_unique<NullSoundOutput>());
    silent.start();
    EXPECT_FALSE(silent.running());
}

}  // namespace
}  // namespace qv::app::sound
