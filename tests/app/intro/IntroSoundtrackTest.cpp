// The intro's soundtrack as rendered: a 48 s stereo WAV image at 22 050 Hz
// whose loop point falls between two silences and whose samples never pass
// the quantiser's peak; and the player without an audio device.

#include <gtest/gtest.h>

#include <QtEndian>
#include <cmath>
#include <cstdint>

#include "app/services/introsound/IntroSoundtrack.h"
#include "app/services/introsound/IntroSoundtrackRender.h"
#include "app/support/EventLoop.h"

namespace qv::app::sound {
namespace intro_soundtrack_test {

constexpr int kRenderLimitMs = 300000;

std::uint32_t u32(const QByteArray& bytes, int at) { return qFromLittleEndian<std::uint32_t>(bytes.constData() + at); }
std::uint16_t u16(const QByteArray& bytes, int at) { return qFromLittleEndian<std::uint16_t>(bytes.constData() + at); }
std::int16_t sample(const QByteArray& bytes, int frame, int channel) {
    return qFromLittleEndian<std::int16_t>(bytes.constData() + kSoundtrackHeaderBytes + 4 * frame + 2 * channel);
}

const QByteArray& rendered() {
    static const QByteArray bytes = renderIntroSoundtrack();
    return bytes;
}

TEST(IntroSoundtrackTest, TheImageIsA48SecondStereoWave) {
    const QByteArray& bytes = rendered();
    ASSERT_EQ(bytes.size(), 44 + 4233600);
    EXPECT_EQ(bytes.left(4), QByteArray("RIFF"));
    EXPECT_EQ(u32(bytes, 4), 4233600u + 36);
    EXPECT_EQ(bytes.mid(8, 8), QByteArray("WAVEfmt "));
    EXPECT_EQ(u32(bytes, 16), 16u);
    EXPECT_EQ(u16(bytes, 20), 1);
    EXPECT_EQ(u16(bytes, 22), 2);
    EXPECT_EQ(u32(bytes, 24), 22050u);
    EXPECT_EQ(u32(bytes, 28), 88200u);
    EXPECT_EQ(u16(bytes, 32), 4);
    EXPECT_EQ(u16(bytes, 34), 16);
    EXPECT_EQ(bytes.mid(36, 4), QByteArray("data"));
    EXPECT_EQ(u32(bytes, 40), 4233600u);
}

TEST(IntroSoundtrackTest, NoSamplePassesThePeakAndTheMusicIsAudible) {
    const QByteArray& bytes = rendered();
    int loudest = 0;
    for (int frame = 0; frame < kSoundtrackFrames; ++frame)
        for (int channel = 0; channel < 2; ++channel)
            loudest = std::max(loudest, std::abs(int(sample(bytes, frame, channel))));
    EXPECT_LE(loudest, 32000);
    EXPECT_GT(loudest, 3000);  // not silence by mistake
}

// The loop joins the fade-out of the end to the fade-in of the start.
TEST(IntroSoundtrackTest, TheLoopPointFallsBetweenTwoSilences) {
    const QByteArray& bytes = rendered();
    EXPECT_EQ(sample(bytes, 0, 0), 0);
    EXPECT_EQ(sample(bytes, 0, 1), 0);
    const int last = kSoundtrackFrames - 1;
    EXPECT_LE(std::abs(int(sample(bytes, last, 0))), 2);
    EXPECT_LE(std::abs(int(sample(bytes, last, 1))), 2);
    // Around the joint both sides stay quiet: the first and last tenth of a second.
    int loudest = 0;
    for (int i = 0; i < kSoundtrackRate / 10; ++i)
        for (int channel = 0; channel < 2; ++channel)
            loudest = std::max(
                {loudest, std::abs(int(sample(bytes, i, channel))), std::abs(int(sample(bytes, last - i, channel)))});
    EXPECT_LT(loudest, 200);
}

TEST(IntroSoundtrackTest, TwoRendersAreTheSameBytes) { EXPECT_EQ(renderIntroSoundtrack(), rendered()); }

// Without an audio device (the test machine's case) a start renders once,
// plays nothing and says nothing; a second start while it renders starts
// nothing more, and the bytes stay for the next start.
TEST(IntroSoundtrackTest, StartAndStopWithoutADevice) {
    auto& soundtrack = IntroSoundtrack::instance();
    soundtrack.stop();
    soundtrack.start();
    soundtrack.start();
    // The render takes seconds, and many more with every core busy: the limit
    // only guards against a render that never ends.
    ASSERT_TRUE(qv::test::waitUntil([&] { return !soundtrack.pending(); }, kRenderLimitMs));
    EXPECT_TRUE(soundtrack.cached());
    soundtrack.stop();
    EXPECT_FALSE(soundtrack.playing());
    EXPECT_FALSE(soundtrack.pending());
    soundtrack.start();
    EXPECT_FALSE(soundtrack.pending());  // cached: no second render
    soundtrack.stop();
}

}  // namespace intro_soundtrack_test
}  // namespace qv::app::sound
