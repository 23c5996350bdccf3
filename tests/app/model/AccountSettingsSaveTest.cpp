// Saving settings against the local server: the demo keeps its unit choices
// here and reads the server's settings again; anything else is posted; a
// change of units empties the cached answers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/model/AccountSettingsSave.h"
#include "core/cache/ResponseCache.h"
#include "core/model/ServerSettings.h"
#include "core/net/API.h"
#include "core/net/SessionCalls.h"
#include "core/store/Store.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"
#include "support/FaultyFiles.h"
#include "support/TestHome.h"

namespace qv::app {
namespace {

class AccountSettingsSaveTest : public ::testing::Test {
protected:
    void TearDown() override { closePooledConnections(); }
    Url server() const { return *Url::parse(server_.url()); }
    Json seen(std::string_view path) const { return server_.requestsTo(path); }
    static std::filesystem::path cachedFile() {
        std::filesystem::create_directories(ResponseCache::folder());
        auto file = ResponseCache::folder() / "probe.json";
        std::ofstream(file) << "{}";
        return file;
    }

    qv::test::TestHome home_;
    qv::test::DevServer server_;
};

TEST_F(AccountSettingsSaveTest, DemoUnitChoicesStayOnTheClient) {
    login(API::main(), server(), server_.email(), server_.password());
    Store::shared().set("isDemo", true);
    Store::shared().set("demoUnits", Json{{"units_distance", "km"}});
    const auto probe = cachedFile();
    server_.clearRequests();

    const auto settings = saveAccountSettings(API::main(), {{"units_temp", JSONValue::string("F")}});
    EXPECT_TRUE(settings.units_distance);  // the server's settings, read again
    EXPECT_EQ(seen("/api/app/settings").size(), 1u);
    const auto request = seen("/api/app/settings").at(0);
    EXPECT_EQ(request["method"], "GET");
    EXPECT_EQ(request["headers"]["X-Quorvel-Demo-Units"], R"({"units_distance":"km","units_temp":"F"})");
    EXPECT_FALSE(std::filesystem::exists(probe));

    // Anything else is the server's to decide.
    using Patch = std::map<std::string, JSONValue>;
    const Patch posted[] = {
        {{"units_temp", JSONValue::string("K")}},
        {{"units_temp", JSONValue::string("F")}, {"theme", JSONValue::string("art")}},
        {{"units_temp", JSONValue::number(1)}},
    };
    for (const auto& patch : posted) {
        server_.clearRequests();
        try {
            saveAccountSettings(API::main(), patch);
        } catch (const DecodeError&) {
            // The local server echoes the patch, and a number is no unit.
        }
        ASSERT_EQ(seen("/api/app/settings").size(), 1u);
        EXPECT_EQ(seen("/api/app/settings").at(0)["method"], "POST");
    }
}

// A demo unit choice the disk refuses is a failed save, with the reason,
// never the server's settings read back as if it had been kept.
TEST_F(AccountSettingsSaveTest, ADemoUnitChoiceTheDiskRefusesFails) {
    login(API::main(), server(), server_.email(), server_.password());
    Store::shared().set("isDemo", true);
    server_.clearRequests();
    std::string failure;
    {
        qv::test::FaultyFiles disk;
        disk.fail(qv::test::FaultyFiles::Call::write, ENOSPC);
        try {
            saveAccountSettings(API::main(), {{"units_temp", JSONValue::string("F")}});
        } catch (const std::exception& refused) {
            failure = refused.what();
        }
    }
    EXPECT_EQ(failure, "Couldn't save your settings: the disk is full");
    EXPECT_TRUE(seen("/api/app/settings").empty());
}

TEST_F(AccountSettingsSaveTest, UnitChangeEmptiesTheResponseCache) {
    login(API::main(), server(), server_.email(), server_.password());
    auto probe = cachedFile();
    saveAccountSettings(API::main(), {{"theme", JSONValue::string("art")}});
    EXPECT_TRUE(std::filesystem::exists(probe));
    saveAccountSettings(API::main(), {{"units_distance", JSONValue::string("km")}});
    EXPECT_FALSE(std::filesystem::exists(probe));
}

}  // namespace
}  // namespace qv::app
