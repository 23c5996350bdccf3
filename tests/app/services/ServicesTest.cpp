// The shell's and the pages' server work, against the local server.

#include <gtest/gtest.h>

#include "app/model/ModelFixture.h"
#include "app/services/CarCommandService.h"
#include "app/services/CarDataService.h"
#include "app/services/SearchService.h"
#include "core/net/APIError.h"

namespace qv::app::test {
namespace {

CommandSpec named(const std::string& name) {
    CommandSpec spec;
    spec.name = name;
    return spec;
}

class ServicesTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        signIn();
        refreshAndWait();
        server_.clearRequests();
    }
    // Sends and waits for the send to end.
    void send(const std::string& command) {
        bool done = false;
        CarCommandService(*model_).runner().run(commands::carCommand(kNova, command, {}, "Door lock"),
                                                commands::CommandCaller::palette, nullptr,
                                                [&](const commands::CommandOutcome&) { done = true; });
        ASSERT_TRUE(qv::test::waitUntil([&] { return done; }, 5000));
    }
};

TEST_F(ServicesTest, ACommandIsSentToTheCarAndAFailureSaysWhy) {
    send("door_lock");
    EXPECT_EQ(paths(), std::vector<std::string>{std::string("POST /api/app/command/") + kNova + "/door_lock"});
    EXPECT_FALSE(model_->lastError());

    std::vector<Notice> notices;
    QObject::connect(model_.get(), &AppModel::noticePosted, [&](const Notice& notice) { notices.push_back(notice); });
    answer("/api/app/command/*", R"({"ok":false,"error":"asleep","message":"The car is asleep"})", 503);
    send("door_lock");
    EXPECT_EQ(model_->lastError(), std::optional<std::string>("The car is asleep"));
    // The palette that sent it is gone: a notice names the command and says why.
    std::string posted;
    for (const Notice& notice : notices) posted += notice.text + "\n";
    ASSERT_EQ(notices.size(), 1u) << posted;
    EXPECT_EQ(notices[0].kind, Notice::Kind::failure);
    EXPECT_EQ(notices[0].text, "Door lock wasn\u2019t sent. The car is asleep");
    EXPECT_EQ(notices[0].detail, "HTTP 503");
}

TEST_F(ServicesTest, TheCatalogueDecidesWhichCommandsExist) {
    const std::vector<CommandSpec> catalogue = CarCommandService::fetchCatalogue();
    ASSERT_FALSE(catalogue.empty());
    const CommandSpec* known = CarCommandService::catalogueEntry(catalogue, named("door_lock"));
    ASSERT_TRUE(known);
    EXPECT_EQ(known, &*std::find_if(catalogue.begin(), catalogue.end(),
                                    [](const CommandSpec& spec) { return spec.name == "door_lock"; }));
    EXPECT_FALSE(CarCommandService::catalogueEntry(catalogue, named("remote_boombox")));
    // A listed name that is no valid command name is not offered either.
    EXPECT_FALSE(CarCommandService::catalogueEntry({named("../admin")}, named("../admin")));
}

TEST_F(ServicesTest, WakeAndServerRefreshReloadTheModelOrReportTheFailure) {
    QObject owner;
    CarDataService data(*model_, &owner);
    std::optional<bool> reloaded;
    data.wakeAndRead(kNova, [&](bool ok) { reloaded = ok; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return reloaded.has_value(); }, 5000));
    EXPECT_TRUE(*reloaded);
    ASSERT_GE(paths().size(), 2u);
    EXPECT_EQ(paths()[0], std::string("POST /api/app/wake/") + kNova);
    EXPECT_EQ(paths()[1], "GET /api/auth");  // the reload follows the wake

    server_.clearRequests();
    reloaded.reset();
    answer("/api/app/refresh", R"({"ok":false})", 503);
    data.requestServerRefresh([&](bool ok) { reloaded = ok; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return reloaded.has_value(); }, 5000));
    EXPECT_FALSE(*reloaded);
    EXPECT_EQ(paths(), std::vector<std::string>{"POST /api/app/refresh"});  // no reload after a failure
    EXPECT_EQ(model_->lastError(), std::optional<std::string>("Server error (HTTP 503)"));
}

TEST_F(ServicesTest, TheSearchAnswersOncePerTextAndCarFromTheCache) {
    EXPECT_EQ(remoteSearchKey("Battery", std::string(kNova)), std::string("search|") + kNova + "|Battery");
    EXPECT_EQ(remoteSearchKey("Battery", std::nullopt), "search||Battery");

    int answers = 0;
    searchServer("Battery", std::string(kNova), 60, [&](const SearchResponse&) { ++answers; });
    EXPECT_GE(answers, 1);
    server_.clearRequests();
    searchServer("Battery", std::string(kNova), 60, [&](const SearchResponse&) { ++answers; });
    EXPECT_TRUE(paths().empty());  // a fresh answer is reused

    // A failed search says why when there is nothing to show, and stays quiet
    // behind an answer already on screen.
    answer("/api/app/search", R"({"ok":false,"error":"down"})", 500);
    EXPECT_THROW(searchServer("Nothing known", std::string(kNova), 60, [&](const SearchResponse&) { ++answers; }),
                 APIError);
    const int before = answers;
    EXPECT_NO_THROW(searchServer("Battery", std::string(kNova), 0, [&](const SearchResponse&) { ++answers; }));
    EXPECT_EQ(answers, before + 1);  // the known answer, once
}

}  // namespace
}  // namespace qv::app::test
