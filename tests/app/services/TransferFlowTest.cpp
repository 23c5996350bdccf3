// Import and export runs against the local server: each road to its end,
// each step failing, a cancel at each stage, the size limit, the private
// files and saving over an existing file.

#include <QtGlobal>
#include <fstream>

#include "app/model/ModelFixture.h"
#include "app/services/transfer/TransferCenter.h"
#include "app/services/transfer/TransferFlow.h"
#include "app/services/transfer/TransferStagePlan.h"

namespace qv::app::test {
namespace transfer_flow_test {

using transfer::ImportSource;
using transfer::TransferCenter;
using transfer::TransferFlow;
using Step = TransferFlow::Step;

class TransferFlowTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        signIn();
        temp_ = home_.root() / "tmp";
        std::filesystem::create_directories(temp_);
        hadTemp_ = qEnvironmentVariableIsSet("TMPDIR");
        previousTemp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QByteArray::fromStdString(temp_.string()));
        server_.transferSwitches(Json{{"polls", 1}});
        archive_ = home_.root() / "picked.zip";
        writeArchive(archive_, 200'000);
        server_.clearRequests();
    }
    void TearDown() override {
        if (hadTemp_)
            qputenv("TMPDIR", previousTemp_);
        else
            qunsetenv("TMPDIR");
        ModelFixture::TearDown();
    }

    void writeArchive(const std::filesystem::path& path, std::size_t size) const {
        server_.writeSampleArchive(path, size);
    }

    std::unique_ptr<TransferFlow> importFlow() {
        auto flow = std::make_unique<TransferFlow>(TransferFlow::Kind::importData, Step::uploading);
        flow->setPollInterval(std::chrono::milliseconds(5));
        return flow;
    }
    std::unique_ptr<TransferFlow> exportFlow() {
        auto flow = std::make_unique<TransferFlow>(TransferFlow::Kind::exportData, Step::choosing);
        flow->setPollInterval(std::chrono::milliseconds(5));
        return flow;
    }
    void waitFor(const TransferFlow& flow, Step step) {
        ASSERT_TRUE(qv::test::waitUntil([&] { return flow.step() == step; }, 8000))
            << "stuck at step " << int(flow.step()) << ": " << flow.failure().value_or("");
    }
    // The files of the temporary folder whose names begin with `prefix`.
    int leftovers(const std::string& prefix) const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(temp_))
            count += entry.path().filename().string().starts_with(prefix);
        return count;
    }
    int requestsTo(const std::string& method, const std::string& prefix) const {
        int count = 0;
        for (const auto& path : paths()) count += path.starts_with(method + " " + prefix);
        return count;
    }

    std::filesystem::path temp_;
    std::filesystem::path archive_;
    QByteArray previousTemp_;
    bool hadTemp_ = false;
};

TEST_F(TransferFlowTest, TheImportRoadEndsWrittenWithTheCachesClearedAndTheOwnerTold) {
    auto flow = importFlow();
    int told = 0;
    flow->onChanged = [&] { ++told; };
    flow->startImport(archive_, ImportSource::tessie);
    EXPECT_EQ(flow->fileName(), "picked.zip");
    waitFor(*flow, Step::review);
    EXPECT_EQ(flow->fraction(), 1);
    EXPECT_FALSE(flow->canRetry());  // the copy went once the archive was read
    EXPECT_EQ(leftovers("qv-import-"), 0);
    ASSERT_TRUE(flow->job() && flow->job()->preview);
    EXPECT_EQ(flow->job()->preview->cars.size(), 2u);
    EXPECT_EQ(flow->resolvedSource(), ImportSource::tessie);

    flow->commit();
    EXPECT_EQ(flow->step(), Step::writing);
    EXPECT_EQ(flow->job()->phase, "preparing");
    EXPECT_EQ(flow->fraction(), 0);
    flow->commit();  // a second press sends nothing
    waitFor(*flow, Step::imported);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(flow->committed());
    EXPECT_EQ(requestsTo("POST", "/api/app/import/jobs/"), 1);
    EXPECT_EQ(server_.requestsTo("/api/app/import").size(), 1u);
}

TEST_F(TransferFlowTest, TheExportRoadDownloadsPrivatelyAndSavesOverAnExistingFile) {
    auto flow = exportFlow();
    flow->startExport({1'700'000'000'000.0, std::nullopt});
    waitFor(*flow, Step::exported);
    ASSERT_TRUE(flow->exportFile());
    EXPECT_EQ(flow->exportFile()->parent_path().parent_path(), temp_);
    EXPECT_EQ(std::filesystem::file_size(*flow->exportFile()), 3'000'000u);
    EXPECT_EQ(flow->bytesDone(), 3'000'000);

    const auto target = home_.root() / "saved.zip";
    std::ofstream(target) << "an older file";
    flow->saveExport(target);
    EXPECT_TRUE(flow->saving());
    flow->saveExport(home_.root() / "second.zip");  // one save at a time
    ASSERT_TRUE(qv::test::waitUntil([&] { return !flow->saving(); }, 8000));
    EXPECT_EQ(std::filesystem::file_size(target), 3'000'000u);
    EXPECT_EQ(flow->savedTo(), target);
    EXPECT_FALSE(std::filesystem::exists(home_.root() / "second.zip"));
    EXPECT_EQ(flow->failure(), std::nullopt);

    // A copy that cannot be written keeps the existing file and says why.
    const auto blocked = home_.root() / "no-such-folder" / "saved.zip";
    flow->saveExport(blocked);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !flow->saving(); }, 8000));
    ASSERT_TRUE(flow->failure());
    EXPECT_TRUE(flow->failure()->starts_with("Could not save: ")) << *flow->failure();
    EXPECT_EQ(flow->savedTo(), target);
    EXPECT_EQ(flow->step(), Step::exported);

    // A save stopped by closing leaves the old file whole or the new one
    // whole, and no half-written copy beside it.
    const auto again = home_.root() / "again.zip";
    std::ofstream(again) << "kept";
    flow->saveExport(again);
    flow->cancel();
    EXPECT_FALSE(flow->saving());
    const auto size = std::filesystem::file_size(again);
    EXPECT_TRUE(size == 4u || size == 3'000'000u) << size;
    for (const auto& entry : std::filesystem::directory_iterator(home_.root()))
        EXPECT_FALSE(entry.path().filename().string().ends_with(".part")) << entry.path();

    // The private folder goes with the run; the saved copy stays.
    const auto folder = flow->exportFolder();
    flow.reset();
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_TRUE(std::filesystem::exists(target));
}

TEST_F(TransferFlowTest, EachFailingStepEndsTheRunWithItsText) {
    struct Case {
        const char* step;
        bool import;
        bool commit;
        std::string text;
    };
    const Case cases[] = {
        {"upload", true, false, "The server could not take the file right now."},
        {"analyze", true, false, "The server could not finish it."},
        {"commit", true, true, "The server could not start writing the import right now."},
        {"write", true, true, "The server could not finish it."},
        {"export", false, false, "The server could not start the export right now."},
        {"build", false, false, "The server could not finish it."},
        {"download", false, false, "The server could not send the archive right now."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        server_.transferSwitches(Json{{"fail", Json::array()}});
        auto flow = c.import ? importFlow() : exportFlow();
        if (c.import) {
            if (c.commit) {
                flow->startImport(archive_, ImportSource::autoDetect);
                waitFor(*flow, Step::review);
            }
            server_.transferSwitches(Json{{"fail", Json::array({c.step})}});
            if (c.commit)
                flow->commit();
            else
                flow->startImport(archive_, ImportSource::autoDetect);
        } else {
            server_.transferSwitches(Json{{"fail", Json::array({c.step})}});
            flow->startExport({});
        }
        waitFor(*flow, Step::failed);
        EXPECT_EQ(flow->failure(), c.text);
    }
    server_.transferSwitches(Json{{"fail", Json::array()}});
}

TEST_F(TransferFlowTest, AJobTheServerGivesUpOnCanBeRetriedAsAnotherSource) {
    server_.transferSwitches(Json{{"fail", Json::array({"analyze"})}, {"error", "wrong_source"}});
    auto flow = importFlow();
    flow->startImport(archive_, ImportSource::tessie);
    waitFor(*flow, Step::failed);
    EXPECT_EQ(flow->failureCode(), "wrong_source");
    EXPECT_EQ(flow->failure(), "The server could not finish it.");
    EXPECT_GT(flow->fraction(), 0.2);  // the ring stays where the run stopped
    ASSERT_TRUE(flow->canRetry());
    EXPECT_EQ(std::filesystem::status(*flow->uploadCopy()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    server_.transferSwitches(Json{{"fail", Json::array()}});
    flow->retry(ImportSource::quorvel);
    EXPECT_FALSE(flow->failure());
    EXPECT_FALSE(flow->failureCode());
    waitFor(*flow, Step::review);
    EXPECT_EQ(flow->resolvedSource(), ImportSource::quorvel);
    const Json uploads = server_.requestsTo("/api/app/import");
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[1]["query"], "source=quorvel&name=picked.zip");
}

// A file that is no zip, whatever its name, is sent whole and refused where
// the server reads it: the run fails at reading the export, not at the
// upload, and the heading names the failure.
TEST_F(TransferFlowTest, AFileThatIsNoZipFailsWhereTheExportIsRead) {
    const auto text = home_.root() / "notes.zip";
    std::ofstream(text) << "Shopping: milk, bread, a new tyre.\n";
    auto flow = importFlow();
    flow->startImport(text, ImportSource::autoDetect);
    waitFor(*flow, Step::failed);
    EXPECT_EQ(flow->failureCode(), "unknown_format");
    const transfer::StagePlan plan = transfer::stagePlan(*flow, {}, 2);
    ASSERT_LT(plan.current, int(plan.stages.size()));
    EXPECT_EQ(plan.stages[std::size_t(plan.current)].id, "read");
    EXPECT_EQ(transfer::progressHeading(*flow).title, "Quorvel doesn't recognise this zip");
}

TEST_F(TransferFlowTest, AFileOverTheLimitIsNeverSent) {
    const auto large = home_.root() / "large.zip";
    std::ofstream(large, std::ios::binary) << "PK";
    std::filesystem::resize_file(large, 99'614'721);  // sparse: nothing is written
    auto flow = importFlow();
    flow->startImport(large, ImportSource::autoDetect);
    waitFor(*flow, Step::failed);
    EXPECT_EQ(flow->failure(), "That file is 100 MB; the most an import takes is 100 MB.");
    EXPECT_TRUE(server_.requestsTo("/api/app/import").empty());

    // The server's own smaller limit holds when it named one.
    auto limited = importFlow();
    limited->setMaxImportBytes(150'000.0);
    limited->startImport(archive_, ImportSource::autoDetect);
    waitFor(*limited, Step::failed);
    EXPECT_EQ(limited->failure(), "That file is 0.2 MB; the most an import takes is 0.2 MB.");
}

// A pick over the limit is refused before a byte of it is copied: a 2 GiB
// file was once copied whole into the temporary folder first.
TEST_F(TransferFlowTest, APickOverTheLimitIsNeverCopied) {
    const auto huge = home_.root() / "huge.zip";
    std::ofstream(huge, std::ios::binary) << "PK";
    std::filesystem::resize_file(huge, std::uintmax_t{2} << 30);  // sparse
    auto flow = importFlow();
    flow->startImport(huge, ImportSource::autoDetect);
    waitFor(*flow, Step::failed);
    EXPECT_EQ(flow->failure(), "That file is 2147 MB; the most an import takes is 100 MB.");
    EXPECT_EQ(leftovers("qv-import-"), 0);
    EXPECT_FALSE(flow->canRetry());

    // A pick whose size says nothing (a device, a pipe) stops once it passes the limit.
    auto endless = importFlow();
    endless->setMaxImportBytes(150'000.0);
    endless->startImport("/dev/zero", ImportSource::autoDetect);
    waitFor(*endless, Step::failed);
    ASSERT_TRUE(endless->failure());
    EXPECT_TRUE(endless->failure()->ends_with("the most an import takes is 0.2 MB.")) << *endless->failure();
    EXPECT_EQ(leftovers("qv-import-"), 0);
    EXPECT_TRUE(server_.requestsTo("/api/app/import").empty());
}

TEST_F(TransferFlowTest, ACancelDeletesTheServerJobOnlyWhileItIsAnalysedReviewedOrExported) {
    struct Case {
        const char* stage;
        Step step;
        bool import;
        int deletions;
    };
    const Case cases[] = {
        {"uploading", Step::uploading, true, 0},  {"analyzing", Step::analyzing, true, 1},
        {"review", Step::review, true, 1},        {"writing", Step::writing, true, 0},
        {"exporting", Step::exporting, false, 1}, {"downloading", Step::downloading, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        // Long enough stages to cancel in: many polls, a large archive.
        const bool slow = c.step != Step::review;
        server_.transferSwitches(Json{{"polls", slow ? 1000 : 1}, {"exportBytes", 400'000'000}});
        if (c.step == Step::downloading) server_.transferSwitches(Json{{"polls", 0}});
        server_.clearRequests();
        auto flow = c.import ? importFlow() : exportFlow();
        if (c.import) {
            if (c.step == Step::writing) {
                server_.transferSwitches(Json{{"polls", 1}});
                flow->startImport(archive_, ImportSource::autoDetect);
                waitFor(*flow, Step::review);
                server_.transferSwitches(Json{{"polls", 1000}});
                flow->commit();
            } else {
                flow->startImport(archive_, ImportSource::autoDetect);
            }
        } else {
            flow->startExport({});
        }
        waitFor(*flow, c.step);
        // Until the start call answers there is no server job to delete.
        ASSERT_TRUE(qv::test::waitUntil([&] { return c.step == Step::uploading || flow->job(); }, 5000));
        flow->cancel();
        flow->cancel();  // the sheet's close and its disappearance
        EXPECT_EQ(flow->step(), c.step);
        const std::string deletePath = c.import ? "/api/app/import/jobs/" : "/api/app/export/jobs/";
        if (c.deletions > 0) {
            ASSERT_TRUE(qv::test::waitUntil([&] { return requestsTo("DELETE", deletePath) > 0; }, 3000));
        }
        qv::test::settle(300);
        // Two cancels delete the job once.
        EXPECT_EQ(requestsTo("DELETE", deletePath), c.deletions);
        EXPECT_FALSE(flow->failure());
        const auto folder = flow->exportFolder();
        flow.reset();
        EXPECT_EQ(leftovers("qv-import-"), 0);
        if (!folder.empty()) {
            EXPECT_FALSE(std::filesystem::exists(folder));
        }
    }
}

TEST_F(TransferFlowTest, TheCenterListsImportsAndRemovesOneAtATime) {
    TransferCenter center;
    center.loadImports(true);
    EXPECT_TRUE(center.imports().empty());
    EXPECT_TRUE(server_.requestsTo("/api/app/imports").empty());  // the demo asks nothing

    center.loadImports(false);
    ASSERT_TRUE(qv::test::waitUntil([&] { return center.imports().size() == 2; }, 5000));
    EXPECT_EQ(center.maxBytes(), 99'614'720);

    const auto first = center.imports()[0];
    center.setRemoving(first);
    center.removeImport(first);
    center.removeImport(first);  // a second press while the first runs does nothing
    EXPECT_FALSE(center.removing());
    EXPECT_TRUE(center.removeBusy());
    ASSERT_TRUE(qv::test::waitUntil([&] { return !center.removeBusy(); }, 5000));
    EXPECT_EQ(center.imports().size(), 1u);
    EXPECT_FALSE(center.note());
    EXPECT_EQ(server_.requestsTo("/api/app/imports/201").size(), 1u);

    // A removal the server refuses keeps the row and says why.
    server_.transferSwitches(Json{{"fail", Json::array({"remove"})}});
    center.removeImport(center.imports()[0]);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !center.removeBusy(); }, 5000));
    EXPECT_EQ(center.imports().size(), 1u);
    EXPECT_EQ(center.note(), "Could not remove it: The server could not remove that import right now.");

    // A committed import reloads the list while its sheet is still open.
    server_.transferSwitches(Json{{"fail", Json::array()}});
    center.beginImport(archive_, ImportSource::autoDetect);
    ASSERT_TRUE(center.flow());
    center.flow()->setPollInterval(std::chrono::milliseconds(5));
    waitFor(*center.flow(), Step::review);
    center.flow()->commit();
    waitFor(*center.flow(), Step::imported);
    ASSERT_TRUE(qv::test::waitUntil([&] { return center.imports().size() == 3; }, 5000));
    center.endFlow(false);
    EXPECT_FALSE(center.flow());
}

}  // namespace transfer_flow_test
}  // namespace qv::app::test
