// The local server's export is a real zip that an import takes back:
// exported, downloaded, uploaded and written again over real HTTP with the
// client's own transfer calls, counting what the server has already as left
// out; it packs every charge the charging history lists for its period; an
// upload that is no readable zip, or an export with a damaged part, is
// refused at the analysis with its code.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "core/model/Charge.h"
#include "core/net/API.h"
#include "core/net/HistoryCalls.h"
#include "core/net/SessionCalls.h"
#include "core/net/TransferCalls.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"
#include "support/ScopedEnv.h"
#include "support/TestHome.h"

namespace qv {
namespace transfer_archive_test {

// Each poll moves a job one stage on (the server runs with no working polls).
constexpr int kMostPolls = 20;

class TransferArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
        server_.transferSwitches(Json{{"polls", 0}});
    }
    void TearDown() override { closePooledConnections(); }

    // Polls the job until its status leaves `from`.
    TransferJob pollPast(TransferKind kind, TransferJob job, const std::string& from) {
        for (int i = 0; i < kMostPolls && job.status == from; ++i) job = fetchTransferJob(transferAPI(), kind, job.id);
        return job;
    }
    std::filesystem::path exportedFile(const ExportRange& range = {}) {
        const TransferJob started = startExport(transferAPI(), range, "UTC");
        exported_ = pollPast(TransferKind::exportData, started, "working");
        EXPECT_EQ(exported_.status, "done");
        return downloadExportFile(exported_.id, std::nullopt, home_.root() / "export", {});
    }
    TransferJob analysed(const std::filesystem::path& file, const std::string& source = "auto") {
        return pollPast(TransferKind::importData, uploadImportArchive(file, file.filename().string(), source, {}),
                        "working");
    }
    static std::string bytesOf(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    test::TestHome home_;
    test::DevServer server_;
    TransferJob exported_;
};

// The server's own fresh export holds nothing it lacks: the analysis counts
// every drive, charge and reading as already here and offers nothing.
TEST_F(TransferArchiveTest, AnExportOfThisServerBringsNothingItHasAlready) {
    const auto file = exportedFile();
    ASSERT_TRUE(exported_.result && exported_.result->cars);
    const auto& exportedCars = *exported_.result->cars;
    const TransferJob ready = analysed(file);
    ASSERT_EQ(ready.status, "ready") << ready.error.value_or("") << " " << ready.message.value_or("");
    ASSERT_TRUE(ready.preview);
    ASSERT_EQ(ready.preview->cars.size(), exportedCars.size());
    for (std::size_t i = 0; i < exportedCars.size(); ++i) {
        SCOPED_TRACE(exportedCars[i].vin);
        const ImportPreviewCar& car = ready.preview->cars[i];
        EXPECT_EQ(car.drives, 0);
        EXPECT_EQ(car.charges, 0);
        EXPECT_EQ(car.readings, 0);
        ASSERT_TRUE(car.duplicates);
        EXPECT_EQ(car.duplicates->drives, exportedCars[i].drives);
        EXPECT_EQ(car.duplicates->charges, exportedCars[i].charges);
        EXPECT_GT(car.duplicates->readings.value_or(0), 0);
        // The readings lie inside the period the drives and charges span.
        ASSERT_TRUE(car.from && car.to && car.readings_from);
        EXPECT_GE(*car.readings_from, *car.from);
        EXPECT_LE(*car.readings_from, *car.to);
    }
    EXPECT_TRUE(ready.preview->nothingToImport());
}

// Another server's export with drives this one lacks: those are new, what it
// has already is left out, and the import writes one entry per car.
TEST_F(TransferArchiveTest, AnExportIsImportedAgainWithTheCarsItHolds) {
    test::DevServer other({"--drive-year"});
    ASSERT_TRUE(login(API::main(), *Url::parse(other.url()), other.email(), other.password()));
    other.transferSwitches(Json{{"polls", 0}});
    const auto file = exportedFile();
    EXPECT_EQ(std::filesystem::file_size(file), 3'000'000u) << "the size the switches ask for";
    ASSERT_TRUE(exported_.result && exported_.result->cars);
    const auto& exportedCars = *exported_.result->cars;
    ASSERT_EQ(exportedCars.size(), 2u);
    ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));

    const TransferJob ready = analysed(file);
    ASSERT_EQ(ready.status, "ready") << ready.error.value_or("") << " " << ready.message.value_or("");
    EXPECT_EQ(ready.detected, "quorvel") << "read from the archive, whatever its name";
    ASSERT_TRUE(ready.preview);
    EXPECT_EQ(ready.preview->source, "quorvel");
    EXPECT_TRUE(ready.preview->exported_at.has_value());
    ASSERT_EQ(ready.preview->cars.size(), exportedCars.size());
    for (std::size_t i = 0; i < exportedCars.size(); ++i) {
        SCOPED_TRACE(exportedCars[i].vin);
        const ImportPreviewCar& car = ready.preview->cars[i];
        EXPECT_EQ(car.vin, exportedCars[i].vin);
        EXPECT_EQ(car.name, exportedCars[i].name);
        ASSERT_TRUE(car.duplicates);
        // What the export says it packed is what is new plus what is here already.
        EXPECT_EQ(car.drives + car.duplicates->drives.value_or(0), exportedCars[i].drives.value_or(-1));
        EXPECT_EQ(car.charges + car.duplicates->charges.value_or(0), exportedCars[i].charges.value_or(-1));
        EXPECT_GT(car.drives, 0) << "the year of drives this server lacks";
    }
    EXPECT_FALSE(ready.preview->nothingToImport());

    const TransferJob written = pollPast(TransferKind::importData, commitImportJob(transferAPI(), ready.id), "writing");
    ASSERT_EQ(written.status, "done");
    ASSERT_TRUE(written.result && written.result->cars);
    EXPECT_EQ(written.result->cars->size(), exportedCars.size());
    int listed = 0;
    for (const auto& entry : fetchDataImports(transferAPI()).imports)
        listed += entry.file_name == file.filename().string();
    EXPECT_EQ(listed, 2) << "one import per car of the archive";
}

// With a year of charging (as `make run` starts the server), the export of a
// period holds every charge the charging history lists for it: the result
// counts them, and the archive holds them, as an import on another server
// reads it.
TEST_F(TransferArchiveTest, AnExportHoldsEveryChargeTheChargingHistoryLists) {
    const test::ScopedEnv yearOfCharging("QUORVEL_SAMPLE_CHARGING_YEAR", "1");
    test::DevServer yearly({"--drive-year"});
    ASSERT_TRUE(login(API::main(), *Url::parse(yearly.url()), yearly.email(), yearly.password()));
    yearly.transferSwitches(Json{{"polls", 0}});
    const double now = double(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    constexpr double kDay = 86'400'000;
    const struct {
        const char* period;
        ExportRange range;
    } periods[] = {
        {"all history", {}},
        {"the last 30 days", {now - 30 * kDay, now}},
    };
    for (const auto& period : periods) {
        SCOPED_TRACE(period.period);
        ASSERT_TRUE(login(API::main(), *Url::parse(yearly.url()), yearly.email(), yearly.password()));
        const auto file = exportedFile(period.range);
        ASSERT_TRUE(exported_.result && exported_.result->cars);
        const auto& exportedCars = *exported_.result->cars;
        ASSERT_EQ(exportedCars.size(), 2u);
        std::vector<std::int64_t> listed;
        for (const auto& car : exportedCars) {
            // The far end stands for "up to now" (and the sample's sessions of today).
            const auto charges =
                fetchCharges(API::main(), car.vin, period.range.from.value_or(0), period.range.to.value_or(now + kDay));
            listed.push_back(std::int64_t(charges.size()));
            EXPECT_EQ(car.charges, listed.back()) << car.vin << ": the export's own count";
        }
        EXPECT_GT(listed[0], 20) << "most days of the period have a charge";

        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
        const TransferJob ready = analysed(file);
        ASSERT_EQ(ready.status, "ready") << ready.error.value_or("") << " " << ready.message.value_or("");
        ASSERT_TRUE(ready.preview);
        ASSERT_EQ(ready.preview->cars.size(), exportedCars.size());
        for (std::size_t i = 0; i < exportedCars.size(); ++i) {
            const ImportPreviewCar& car = ready.preview->cars[i];
            const std::int64_t inArchive = car.charges + (car.duplicates ? car.duplicates->charges.value_or(0) : 0);
            EXPECT_EQ(inArchive, listed[i]) << car.vin << ": the archive's charges";
        }
        const API api = transferAPI();
        deleteImportJob(api, ready.id);
    }
}

TEST_F(TransferArchiveTest, AnUploadThatIsNoReadableExportIsRefused) {
    const std::string whole = bytesOf(exportedFile());
    std::string damaged = whole;
    // The middle of the file lies in the first car's readings: the checksum no longer matches.
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == '1' ? '2' : '1';
    const struct {
        const char* what;
        std::string bytes;
        std::string error;
    } cases[] = {
        {"a zip's first bytes and nothing of one", "PK" + std::string(50'000, 'z'), "unknown_format"},
        {"a text named .zip", "Shopping: milk, bread, a new tyre.\n", "unknown_format"},
        {"an export cut in half", whole.substr(0, whole.size() / 2), "unknown_format"},
        {"an export with a changed byte", damaged, "bad_export"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = home_.root() / "upload.zip";
        write(file, c.bytes);
        const TransferJob job = analysed(file);
        EXPECT_EQ(job.status, "failed");
        EXPECT_EQ(job.error, c.error);
        EXPECT_TRUE(job.message.has_value() && !job.message->empty());
    }

    // Another program's zip is previewed from the server's samples.
    const auto other = home_.root() / "other.zip";
    server_.writeSampleArchive(other, 40'000);
    EXPECT_EQ(std::filesystem::file_size(other), 40'000u);
    const TransferJob foreign = analysed(other);
    EXPECT_EQ(foreign.status, "ready");
    EXPECT_EQ(foreign.detected, "tessie");
}

}  // namespace transfer_archive_test
}  // namespace qv
