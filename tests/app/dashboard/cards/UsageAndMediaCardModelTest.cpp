// The API usage card's figures and note, and the media card's texts,
// progress, volume and controls.

#include "CardTestSupport.h"
#include "app/dashboard/cards/MediaCardModel.h"
#include "app/dashboard/cards/UsageCardModel.h"

namespace qv::app::pages {
namespace {

TEST(UsageCardModel, CountsAndTheNote) {
    struct Case {
        const char* why;
        TeslaState::Calls calls;
        std::size_t cars;
        std::optional<double> poll;
        std::string middle;
        std::string noteEnd;
    };
    const Case cases[] = {
        {"month absent reads 0", {142, std::nullopt, 48211}, 2, 5, "0", "every 5 min across 2 cars."},
        {"minutes truncated", {1, 2, 3}, 1, 2.9, "2", "every 2 min across 1 car."},
        {"no minutes: the default", {}, 0, std::nullopt, "0", "every 5 min across 0 cars."},
        {"minutes past 64 bits: the default", {}, 3, 1e300, "0", "every 5 min across 3 cars."},
        {"not a number: the default", {}, 3, std::nan(""), "0", "every 5 min across 3 cars."},
    };
    for (const Case& c : cases) {
        const auto view = usageCardView(c.calls, c.cars, c.poll);
        ASSERT_EQ(view.stats.size(), 3u);
        EXPECT_EQ(view.stats[1], (std::pair<std::string, std::string>{c.middle, "this month"})) << c.why;
        EXPECT_TRUE(view.note.starts_with("Tesla bills per request. Polling ")) << c.why;
        EXPECT_TRUE(view.note.ends_with(c.noteEnd)) << c.why << ": " << view.note;
    }
    // Grouped as the locale groups, so that a large count reads at a glance.
    EXPECT_EQ(usageCardView({std::nullopt, std::nullopt, 48211}, 1, 5).stats[2].first, "48,211");
}

class MediaCardModel : public EnglishCardTest {};

TEST_F(MediaCardModel, TitleSubtitleAndPlayState) {
    struct Case {
        const char* why;
        std::string readings;
        std::string title;
        bool known;
        std::optional<std::string> subtitle;
        std::string toggleHelp;
    };
    const Case cases[] = {
        {"only a volume", R"({"MediaAudioVolume": {"v": 5}})", "Nothing playing", false, std::nullopt, "Play"},
        {"playing without a title", R"({"MediaPlaybackStatus": {"v": "Playing"}})", "Playing", false, std::nullopt,
         "Pause"},
        {"paused without a title", R"({"MediaPlaybackStatus": {"v": "Paused"}})", "Nothing playing", false,
         std::nullopt, "Play"},
        {"artist and album", R"({"MediaNowPlayingTitle": {"v": "T"}, "MediaNowPlayingArtist": {"v": "A"},
           "MediaNowPlayingAlbum": {"v": "B"}})",
         "T", true, "A \u2014 B", "Play"},
        {"only the album", R"({"MediaNowPlayingAlbum": {"v": "B"}, "MediaNowPlayingArtist": {"v": ""}})",
         "Nothing playing", false, "B", "Play"},
        {"station before device", R"({"MediaNowPlayingStation": {"v": "S"}, "MediaSourceDevice": {"v": "D"}})",
         "Nothing playing", false, "S", "Play"},
        {"a numeric source is skipped", R"({"MediaPlaybackSource": {"v": "12.5"}})", "Nothing playing", false,
         std::nullopt, "Play"},
        {"a named source", R"({"MediaPlaybackSource": {"v": "Spotify"}})", "Nothing playing", false, "Spotify", "Play"},
    };
    for (const Case& c : cases) {
        const Latest latest = latestWith(c.readings);
        const auto view = mediaCardView(&latest, true);
        EXPECT_EQ(view.title, c.title) << c.why;
        EXPECT_EQ(view.titleKnown, c.known) << c.why;
        EXPECT_EQ(view.subtitle, c.subtitle) << c.why;
        ASSERT_EQ(view.transport.size(), 5u) << c.why;
        EXPECT_EQ(view.transport[2].help, c.toggleHelp) << c.why;
        EXPECT_TRUE(view.transport[2].prominent) << c.why;
    }
}

TEST_F(MediaCardModel, ProgressClockAndVolume) {
    struct Case {
        const char* why;
        std::string readings;
        std::optional<double> progress;
        std::string clock;
        std::string volume;
        double volumeBar;
    };
    const Case cases[] = {
        {"no duration", R"({"MediaElapsedMs": {"v": 1000}, "MediaAudioVolume": {"v": 5}})", std::nullopt, "", "45%",
         5.0 / 11},
        {"duration 0",
         R"({"MediaDurationMs": {"v": 0}, "MediaAudioVolume": {"v": 5}, "MediaAudioVolumeMax": {"v": 10}})",
         std::nullopt, "", "50%", 0.5},
        {"elapsed past the end", R"({"MediaElapsedMs": {"v": 400000}, "MediaDurationMs": {"v": 185000},
           "MediaAudioVolume": {"v": 5}, "MediaAudioVolumeMax": {"v": 0}})",
         1.0, "6:40 / 3:05", "\u2014", 0},
        {"rounded seconds", R"({"MediaElapsedMs": {"v": 83500}, "MediaDurationMs": {"v": 3723000}})", 83500.0 / 3723000,
         "1:24 / 62:03", "\u2014", 0},
        {"negative elapsed", R"({"MediaElapsedMs": {"v": -5000}, "MediaDurationMs": {"v": 1000}})", 0.0, "0:00 / 0:01",
         "\u2014", 0},
        {"a volume over the top", R"({"MediaAudioVolume": {"v": 30}, "MediaAudioVolumeMax": {"v": 10}})", std::nullopt,
         "", "300%", 1},
    };
    for (const Case& c : cases) {
        const Latest latest = latestWith(c.readings);
        const auto view = mediaCardView(&latest, true);
        EXPECT_EQ(view.progress.has_value(), c.progress.has_value()) << c.why;
        if (c.progress && view.progress) {
            EXPECT_NEAR(*view.progress, *c.progress, 1e-9) << c.why;
        }
        EXPECT_EQ(view.clock, c.clock) << c.why;
        EXPECT_EQ(view.volumeText, c.volume) << c.why;
        EXPECT_NEAR(view.volumeFraction, c.volumeBar, 1e-9) << c.why;
    }
    // Values past any real track: never undefined, never negative.
    for (const double ms : {1e300, -1e300, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(mediaClockText(ms).starts_with("-")) << ms;
    EXPECT_EQ(mediaClockText(std::nan("")), "0:00");
}

TEST_F(MediaCardModel, ControlsNeedCommandsAndTheCarsPermission) {
    struct Case {
        const char* why;
        std::optional<std::string> readings;
        bool canSend;
        bool controls;
    };
    const Case cases[] = {
        {"allowed", R"({"MediaRemoteControlEnabled": {"v": true}})", true, true},
        {"absent allows", "{}", true, true},
        {"another type allows", R"({"MediaRemoteControlEnabled": {"v": "no"}})", true, true},
        {"the car forbids", R"({"MediaRemoteControlEnabled": {"v": false}})", true, false},
        {"no commands", R"({"MediaRemoteControlEnabled": {"v": true}})", false, false},
        {"no latest values", std::nullopt, true, true},
    };
    for (const Case& c : cases) {
        const std::optional<Latest> latest = c.readings ? std::optional(latestWith(*c.readings)) : std::nullopt;
        const auto view = mediaCardView(latest ? &*latest : nullptr, c.canSend);
        EXPECT_EQ(view.showsControls, c.controls) << c.why;
        EXPECT_EQ(view.transport.empty(), !c.controls) << c.why;
    }
}

}  // namespace
}  // namespace qv::app::pages
