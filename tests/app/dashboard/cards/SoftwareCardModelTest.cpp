// The software card's update rows, progress, buttons, release note and the
// question asked before an install.

#include "CardTestSupport.h"
#include "app/dashboard/cards/SoftwareCardModel.h"

namespace qv::app::pages {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

class SoftwareCardModel : public EnglishCardTest {};

TEST_F(SoftwareCardModel, UpdateRowsProgressAndButtonsFollowTheStatus) {
    struct Case {
        const char* why;
        std::string readings;
        bool canSend;
        Rows rows;
        std::vector<UpdateProgress> progress;
        bool install, cancel, buttonRow;
    };
    const Case cases[] = {
        {"blank update, no status",
         R"({"SoftwareUpdateVersion": {"v": "  \t "}})",
         true,
         {{"Status", "Up to date"}},
         {},
         false,
         false,
         false},
        {"any case of available",
         R"({"SoftwareUpdateVersion": {"v": " 2026.44 "}, "SoftwareUpdateStatus": {"v": "AvAiLaBle"}})",
         true,
         {{"Update available", "2026.44"}, {"Status", "Available"}},
         {},
         true,
         false,
         true},
        {"scheduled with its installation",
         R"({"SoftwareUpdateStatus": {"v": "scheduled"},
           "SoftwareUpdateInstallationPercentComplete": {"v": 40}})",
         true,
         {{"Status", "Scheduled"}},
         {{"Installing", "40%", 0.4}},
         false,
         true,
         true},
        {"downloading without a percent",
         R"({"SoftwareUpdateStatus": {"v": "downloading_wifi_wait"}})",
         true,
         {{"Status", "Downloading wifi wait"}},
         {},
         false,
         false,
         true},
        {"over 100 shows as received, full bar",
         R"({"SoftwareUpdateStatus": {"v": "downloading"},
           "SoftwareUpdateDownloadPercentComplete": {"v": 120}})",
         true,
         {{"Status", "Downloading"}},
         {{"Downloading", "120%", 1}},
         false,
         false,
         true},
        {"below 0 shows as received, empty bar",
         R"({"SoftwareUpdateStatus": {"v": "installing"},
           "SoftwareUpdateInstallationPercentComplete": {"v": -5}})",
         true,
         {{"Status", "Installing"}},
         {{"Installing", "-5%", 0}},
         false,
         false,
         true},
        {"a download percent outside downloading is ignored",
         R"({"SoftwareUpdateStatus": {"v": "available"},
           "SoftwareUpdateDownloadPercentComplete": {"v": 50}})",
         false,
         {{"Status", "Available"}},
         {},
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        const Latest latest = latestWith(c.readings);
        const auto view = softwareCardView(&latest, nullptr, c.canSend);
        EXPECT_EQ(view.rows, c.rows) << c.why;
        EXPECT_EQ(view.progress, c.progress) << c.why;
        EXPECT_EQ(view.offersInstall, c.install) << c.why;
        EXPECT_EQ(view.offersCancel, c.cancel) << c.why;
        EXPECT_EQ(view.showsButtons, c.buttonRow) << c.why;
    }
}

TEST_F(SoftwareCardModel, InstalledVersionIsTheTextUpToItsFirstSpace) {
    const Latest latest = latestWith(R"({"Version": {"v": "2026.44.25 7f3a9c"}})");
    EXPECT_EQ(softwareCardView(&latest, nullptr, false).installed, "2026.44.25");
    const Latest numeric = latestWith(R"({"Version": {"v": 2026}})");
    EXPECT_EQ(softwareCardView(&numeric, nullptr, false).installed, "\u2014");
    EXPECT_EQ(softwareCardView(nullptr, nullptr, false).installed, "\u2014");
}

TEST_F(SoftwareCardModel, ReleaseNoteIsTheFirstDescriptionElseTitleCutAt400Characters) {
    auto extrasWith = [](const std::string& notes) {
        return recordOf<Extras>(R"({"release_notes": {"data": {"release_notes": )" + notes + "}}}");
    };
    const std::string exact(400, 'a');
    // "é" is two bytes: the cut counts characters, never splitting one.
    const std::string accented = std::string(399, 'a') + "\u00E9\u00E9";
    // A flag is two code points and a combined accent two as well: each is one character.
    const std::string flagged = std::string(399, 'a') + "\U0001F1E9\U0001F1EA";
    const std::string combined = std::string(399, 'a') + "e\u0301";
    struct Case {
        const char* why;
        std::string notes;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"description first", R"([{"description": "Faster", "title": "T"}])", "Faster"},
        {"title when no description", R"([{"title": "Trip Planner"}])", "Trip Planner"},
        {"a description of another type", R"([{"description": 5, "title": "T"}])", "T"},
        {"an object instead of an array", R"({"description": "x"})", std::nullopt},
        {"an empty array", "[]", std::nullopt},
        {"exactly 400 characters", "[{\"description\": \"" + exact + "\"}]", exact},
        {"401 characters", "[{\"description\": \"" + exact + "b\"}]", exact + "\u2026"},
        {"multi-byte characters", "[{\"description\": \"" + accented + "\"}]", std::string(399, 'a') + "\u00E9\u2026"},
        {"a flag as the 400th character", "[{\"description\": \"" + flagged + "\"}]", flagged},
        {"a flag after the 400th", "[{\"description\": \"" + flagged + "x\"}]", flagged + "\u2026"},
        {"a combined accent as the 400th", "[{\"description\": \"" + combined + "\"}]", combined},
    };
    for (const Case& c : cases) {
        const Extras extras = extrasWith(c.notes);
        EXPECT_EQ(softwareCardView(nullptr, &extras, false).releaseNote, c.text) << c.why;
    }
}

TEST_F(SoftwareCardModel, TheInstallQuestionNamesTheCarAndTheVersion) {
    const auto question = installQuestion("Nova", "2026.44.25");
    EXPECT_EQ(question.title, "Install the update on Nova now?");
    EXPECT_NE(question.message.find("Nova starts installing version 2026.44.25"), std::string::npos);
    EXPECT_NE(question.message.find("can't be driven"), std::string::npos);
    EXPECT_EQ(question.confirm, "Install now");
    EXPECT_NE(installQuestion("Nova", "").message.find("installing the update"), std::string::npos);
}

}  // namespace
}  // namespace qv::app::pages
