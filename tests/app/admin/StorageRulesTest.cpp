// The storage page's rules: where the floors start, which cars show in which
// order, and the words of the two deletions.

#include <gtest/gtest.h>

#include "app/admin/StorageRules.h"
#include "core/text/Format.h"

namespace qv::app::pages::storage {
namespace {

StorageCar car(std::string vin, std::optional<std::string> name, std::optional<double> bytes,
               std::optional<std::string> owner = std::nullopt) {
    StorageCar made;
    made.vin = std::move(vin);
    made.name = std::move(name);
    made.bytes = bytes;
    made.owner = std::move(owner);
    return made;
}

StorageReport reportOf(std::vector<StorageCar> cars) {
    StorageReport report;
    report.cars = std::move(cars);
    return report;
}

TEST(StorageRules, FloorsStartFromTheSettingsTheReportOrTheDefaults) {
    ServerSettings settings;
    settings.store_resolution_drive_seconds = 15;  // not one of the choices: kept as it is
    settings.retention_days = 30;
    settings.access_log_days = 60;
    StorageReport report;
    report.retentionDays = 730;
    report.accessLog = AccessLogSize{};
    report.accessLog->retentionDays = 14;

    const Floors both = startingFloors(settings, report);
    EXPECT_EQ(both.drive, 15);
    EXPECT_EQ(both.charge, 30);
    EXPECT_EQ(both.parked, 60);
    EXPECT_EQ(both.retention, 730);  // the report's wins
    EXPECT_EQ(both.accessDays, 60);  // the settings' win

    const Floors reportOnly = startingFloors(std::nullopt, report);
    EXPECT_EQ(reportOnly.retention, 730);
    EXPECT_EQ(reportOnly.accessDays, 14);

    const Floors none = startingFloors(std::nullopt, std::nullopt);
    EXPECT_EQ(none.drive, 5);
    EXPECT_EQ(none.retention, 90);
    EXPECT_EQ(none.accessDays, 90);
}

TEST(StorageRules, CarsAreSearchedAndSortedStably) {
    const auto report = reportOf({car("VIN1", "Nova", 300, "Alex"), car("VIN2", std::nullopt, 100),
                                  car("VIN3", "Comet", 300, "sam"), car("VIN4", "Atlas", std::nullopt, "Alex")});
    const auto names = [&](const QString& search, const std::string& key, bool ascending) {
        QStringList listed;
        for (const auto& shown : visibleCars(report, search, key, ascending)) listed << carTitle(shown);
        return listed.join(QStringLiteral(","));
    };
    struct Case {
        const char* search;
        const char* key;
        bool ascending;
        const char* expected;
    };
    const Case cases[] = {
        // Largest first; equal sizes keep the report's order either way.
        {"", "bytes", false, "Nova,Comet,VIN2,Atlas"},
        {"", "bytes", true, "Atlas,VIN2,Nova,Comet"},
        {"", "name", true, "Atlas,Comet,Nova,VIN2"},
        {"", "owner", true, "VIN2,Nova,Atlas,Comet"},
        {"", "unknown", false, "Nova,Comet,VIN2,Atlas"},  // any other key sorts by size
        {"  ALEX\t", "name", true, "Atlas,Nova"},         // trimmed, case-blind
        {"vin2", "bytes", false, "VIN2"},
        {"nobody", "bytes", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.search) + "/" + c.key);
        EXPECT_EQ(names(QString::fromUtf8(c.search), c.key, c.ascending), QString::fromUtf8(c.expected));
    }
    EXPECT_TRUE(visibleCars(std::nullopt, {}, "bytes", false).empty());
}

TEST(StorageRules, TheDeletionsSayWhatGoes) {
    const auto report = reportOf({car("VIN1", "Nova", 1), car("VIN2", std::nullopt, 1)});
    struct Case {
        const char* keep;
        const char* vin;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {"month", "", "Delete history older than a month?",
         "Readings, events, drives and charges for every car that are older than a month will be erased. This "
         "cannot be undone."},
        {"all", "", "Delete history \u2014 all of it?",
         "Readings, events, drives and charges for every car will be erased entirely. This cannot be undone."},
        {"year", "VIN1", "Delete history older than a year?",
         "Readings, events, drives and charges for Nova that are older than a year will be erased. This cannot be "
         "undone."},
        {"week", "VIN2", "Delete history older than a week?",
         "Readings, events, drives and charges for VIN2 that are older than a week will be erased. This cannot be "
         "undone."},
        {"decade", "GONE", "Delete history decade?",
         "Readings, events, drives and charges for GONE that are decade will be erased. This cannot be undone."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keep);
        EXPECT_EQ(historyConfirmTitle(c.keep), QString::fromUtf8(c.title));
        EXPECT_EQ(historyConfirmMessage(report, c.keep, c.vin), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(historyKeepArgument("all"), std::nullopt);
    EXPECT_EQ(historyKeepArgument("week"), "week");

    EXPECT_EQ(accessConfirmTitle("all"), QStringLiteral("Delete access log rows \u2014 all of it?"));
    EXPECT_EQ(accessConfirmMessage("all"),
              QStringLiteral("Every access log row will be erased. This cannot be undone."));
    EXPECT_EQ(accessConfirmTitle("quarter"), QStringLiteral("Delete access log rows older than 90 days?"));
    EXPECT_EQ(accessConfirmMessage("quarter"),
              QStringLiteral("Rows older than 90 days will be erased. This cannot be undone."));
}

TEST(StorageRules, ACarsLinesAndTheNotes) {
    StorageCar nameless = car("VIN9", std::nullopt, 2048);
    EXPECT_EQ(carTitle(nameless), QStringLiteral("VIN9"));
    EXPECT_EQ(ownerLine(nameless), QString());  // "unassigned"
    nameless.account = "family@example.com";
    EXPECT_EQ(ownerLine(nameless), QString());  // whatever the account holds
    StorageCar owned = car("VIN1", "Nova", 1, "Alex");
    EXPECT_EQ(ownerLine(owned), QStringLiteral("Alex"));
    owned.account = "family@example.com";
    EXPECT_EQ(ownerLine(owned), QStringLiteral("Alex \u00b7 family@example.com"));

    const double now = 1'800'000'000'000;
    EXPECT_EQ(historyLine(nameless, now), QStringLiteral("nothing stored"));
    nameless.oldest = now - 36 * 3600 * 1000.0;  // a day and a half
    EXPECT_TRUE(historyLine(nameless, now).endsWith(QStringLiteral(" \u00b7 1 days")));
    EXPECT_EQ(countsLine(nameless), QStringLiteral("0 readings \u00b7 0 events \u00b7 0 drives \u00b7 0 charges"));

    EXPECT_EQ(historyClearedNote(1290, 1024), QString::fromStdString(formatGroupedInteger(1290)) +
                                                  QStringLiteral(" rows deleted \u2014 now ") +
                                                  QString::fromStdString(formatBytes(1024)));
    EXPECT_TRUE(accessClearedNote(std::nullopt, 0).startsWith(QStringLiteral("0 access log rows deleted \u2014 now ")));
}

}  // namespace
}  // namespace qv::app::pages::storage
