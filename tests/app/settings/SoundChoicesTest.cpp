#include <gtest/gtest.h>

#include "app/settings/SoundChoices.h"

namespace qv::app::pages::settings {
namespace {

TEST(SoundChoices, UnknownValuesFallBackToTheDefaults) {
    EXPECT_EQ(knownSoundStyle("chime"), "chime");
    EXPECT_EQ(knownSoundStyle("trumpet"), "quorvel");
    EXPECT_EQ(knownSoundStyle(std::nullopt), "quorvel");
    EXPECT_EQ(knownVolume("loud"), "loud");
    EXPECT_EQ(knownVolume("LOUD"), "normal");  // exact, case-sensitive
    EXPECT_EQ(knownVolume(std::nullopt), "normal");
}

TEST(SoundChoices, VolumeAppliesToTheOwnSoundsOnly) {
    struct Case {
        const char* style;
        bool applies;
        const char* preview;  // at the chosen volume "loud"
    };
    const Case cases[] = {
        {"quorvel", true, "loud"},
        {"chime", true, "loud"},
        {"system", false, "normal"},
        {"none", false, "normal"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(volumeApplies(c.style), c.applies) << c.style;
        EXPECT_EQ(previewVolume(c.style, "loud"), c.preview) << c.style;
    }
}

TEST(SoundChoices, TextsOfAChange) {
    EXPECT_EQ(soundSavedText("system"), "Notification sound: Device sound");
    EXPECT_EQ(volumeSavedText("loud"), "Notification volume: Loud");
    EXPECT_EQ(soundCaption("none"), "Alerts arrive silently.");
}

}  // namespace
}  // namespace qv::app::pages::settings
