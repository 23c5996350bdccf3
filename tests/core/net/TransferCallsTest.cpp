// The archive transfers against a real quorvel-devserver: the upload streams
// its file with progress, the download lands in the private folder, error
// answers read as the member's sentences, and no redirect is followed.

#include <gtest/gtest.h>

#include <fstream>

#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/SessionCalls.h"
#include "core/net/TransferCalls.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv {
namespace transfer_calls_test {

class TransferCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
        server_.transferSwitches(Json{{"polls", 0}});
        archive_ = home_.root() / "trip log.zip";
        server_.writeSampleArchive(archive_, 300'002);
        server_.clearRequests();
    }
    void TearDown() override { closePooledConnections(); }

    std::string errorOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const APIError& error) {
            return error.errorDescription();
        }
        return "no error";
    }

    test::TestHome home_;
    test::DevServer server_;
    std::filesystem::path archive_;
};

TEST_F(TransferCallsTest, TheUploadStreamsTheFileWithProgressAndReturnsTheJob) {
    std::int64_t lastDone = 0, lastTotal = 0;
    const auto job =
        uploadImportArchive(archive_, "trip log.zip", "tessie", [&](std::int64_t done, std::int64_t total) {
            lastDone = done;
            lastTotal = total;
        });
    EXPECT_EQ(job.status, "working");
    EXPECT_EQ(job.file_name, "trip log.zip");
    EXPECT_EQ(job.size, 300'002);
    EXPECT_EQ(lastDone, 300'002);
    EXPECT_EQ(lastTotal, 300'002);
    const Json seen = server_.requestsTo("/api/app/import");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]["query"], "source=tessie&name=trip%20log.zip");

    const auto ready = fetchTransferJob(transferAPI(), TransferKind::importData, job.id);
    EXPECT_EQ(ready.status, "ready");
    ASSERT_TRUE(ready.preview);
    EXPECT_EQ(ready.preview->cars.size(), 2u);
}

TEST_F(TransferCallsTest, ErrorAnswersReadAsTheMembersSentences) {
    struct Case {
        int status;
        std::string body;
        std::string text;
    };
    const Case cases[] = {
        {403, R"({"error":"demo"})", "This demo is read-only"},
        {403, R"({"error":"forbidden","message":"Not yours."})", "Not yours."},
        {401, R"({"error":"unauthorized"})", "Signed out \u2014 sign in again."},
        {502, "<html>bad gateway</html>", "Server error (HTTP 502)"},
        // A redirect is an answer of its own: the cookie never goes elsewhere.
        {302, "", "Server error (HTTP 302)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        server_.clearFaults();
        Json fault{{"path", "/api/app/import"},
                   {"mode", "status"},
                   {"status", c.status},
                   {"body", c.body.empty() ? " " : c.body}};
        if (c.status == 302) fault["headers"] = Json::array({Json::array({"Location", server_.url() + "/elsewhere"})});
        server_.fault(fault);
        EXPECT_EQ(errorOf([&] { uploadImportArchive(archive_, "a.zip", "auto", {}); }), c.text);
    }
    EXPECT_TRUE(server_.requestsTo("/elsewhere").empty());
}

TEST_F(TransferCallsTest, TheExportDownloadsIntoItsPrivateFolder) {
    server_.transferSwitches(Json{{"exportBytes", 1'000'000}});
    auto job = startExport(transferAPI(), {}, "UTC");
    job = fetchTransferJob(transferAPI(), TransferKind::exportData, job.id);
    ASSERT_EQ(job.status, "done");
    const auto folder = home_.root() / "qv-export-1";
    std::int64_t lastDone = 0;
    const auto file = downloadExportFile(job.id, std::string("../../escape.zip"), folder,
                                         [&](std::int64_t done, std::int64_t) { lastDone = done; });
    EXPECT_EQ(file.parent_path(), folder);
    EXPECT_EQ(file.filename(), *job.file_name);  // the job's name was refused, the server's suggestion taken
    EXPECT_EQ(std::filesystem::file_size(file), 1'000'000u);
    EXPECT_EQ(lastDone, 1'000'000);
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    // Only the archive is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(TransferCallsTest, AFailedDownloadLeavesNoFolder) {
    const auto folder = home_.root() / "qv-export-2";
    EXPECT_EQ(errorOf([&] { downloadExportFile("no-such-job", std::nullopt, folder, {}); }), "No such job.");
    EXPECT_FALSE(std::filesystem::exists(folder));
    // The id is one segment: it cannot reach another path.
    EXPECT_EQ(errorOf([&] { fetchTransferJob(transferAPI(), TransferKind::exportData, "../../imports"); }),
              "No such job.");
    EXPECT_EQ(server_.requestsTo("/api/app/imports").size(), 0u);
}

}  // namespace transfer_calls_test
}  // namespace qv
