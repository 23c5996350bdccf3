// The job records read strictly: a required key missing or a value of the
// wrong type fails the whole answer; null and absent optional keys read as absent.

#include <gtest/gtest.h>

#include "core/model/Transfer.h"

namespace qv {
namespace transfer_records_test {

TEST(TransferRecordsTest, AJobNeedsItsIdAndStatusAndNothingElse) {
    const auto job = decode<TransferJobEnvelope>(R"({"job":{"id":"j1","status":"working","extra":1}})").job;
    EXPECT_EQ(job.id, "j1");
    EXPECT_EQ(job.status, "working");
    EXPECT_FALSE(job.progress || job.preview || job.result || job.size || job.range);

    for (const char* body :
         {R"({"job":{"status":"working"}})", R"({"job":{"id":"j1"}})", R"({"job":{"id":"j1","status":null}})",
          R"({"job":{"id":"j1","status":"x","progress":"0.5"}})", R"({})"}) {
        SCOPED_TRACE(body);
        EXPECT_THROW(decode<TransferJobEnvelope>(body), DecodeError);
    }
    EXPECT_FALSE(decode<TransferJob>(R"({"id":"j1","status":"x","progress":null})").progress);
}

TEST(TransferRecordsTest, APreviewReadsWithItsCarsAndTheirCounts) {
    const auto job = decode<TransferJob>(R"({"id":"j","status":"ready","preview":{"source":"tessie","cars":[
        {"vin":"V1","drives":3,"charges":1,"readings":10,"duplicates":{"drives":2,"events":null},
         "skipped":{"open_drives":1},"replaces":[{"id":7,"from":1}]}],"not_yours":["V9"]}})");
    ASSERT_TRUE(job.preview);
    ASSERT_EQ(job.preview->cars.size(), 1u);
    const auto& car = job.preview->cars[0];
    EXPECT_EQ(car.duplicates->drives, 2);
    EXPECT_FALSE(car.duplicates->events);
    EXPECT_EQ(car.skipped->open_drives, 1);
    EXPECT_EQ((*car.replaces)[0].id, 7);
    // A car without the counts it must carry fails the whole answer.
    EXPECT_THROW(decode<TransferJob>(R"({"id":"j","status":"ready","preview":{"cars":[{"vin":"V1"}]}})"), DecodeError);
}

TEST(TransferRecordsTest, ThePastImportsFailAsAWholeOnOneBadEntry) {
    const auto list =
        decode<DataImportsResponse>(R"({"imports":[{"id":1,"vin":"V","can_remove":null}],"max_bytes":1000})");
    EXPECT_FALSE(list.imports[0].can_remove);
    EXPECT_EQ(list.max_bytes, 1000);
    EXPECT_THROW(decode<DataImportsResponse>(R"({"imports":[{"id":"1","vin":"V"}]})"), DecodeError);
    EXPECT_THROW(decode<DataImportsResponse>(R"({"max_bytes":1})"), DecodeError);
}

TEST(TransferRecordsTest, NothingToImportCountsEveryKindAndNeverWrapsAround) {
    const auto carWith = [](std::int64_t drives, std::int64_t charges, std::int64_t readings,
                            std::optional<std::int64_t> events) {
        ImportPreviewCar car;
        car.vin = "V";
        car.drives = drives;
        car.charges = charges;
        car.readings = readings;
        car.events = events;
        return car;
    };
    EXPECT_TRUE(ImportPreview{}.nothingToImport());
    EXPECT_TRUE((ImportPreview{{}, {}, {carWith(0, 0, 0, std::nullopt), carWith(0, 0, 0, 0)}, {}}).nothingToImport());
    EXPECT_FALSE((ImportPreview{{}, {}, {carWith(0, 0, 0, 3)}, {}}).nothingToImport());
    // Two halves of the 64-bit range would wrap to zero without saturation.
    const std::int64_t big = std::numeric_limits<std::int64_t>::max();
    EXPECT_FALSE((ImportPreview{{}, {}, {carWith(big, big, 2, 0)}, {}}).nothingToImport());
}

TEST(TransferRecordsTest, FiguresBecomeWholeNumbersWithinRange) {
    EXPECT_EQ(clampedWhole(1234.9), 1234);
    EXPECT_EQ(clampedWhole(std::nullopt), 0);
    EXPECT_EQ(clampedWhole(std::nan("")), 0);
    EXPECT_EQ(clampedWhole(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(clampedWhole(-std::numeric_limits<double>::infinity()), std::numeric_limits<std::int64_t>::min());
}

}  // namespace transfer_records_test
}  // namespace qv
