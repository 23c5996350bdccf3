// A past import is listed by the car's name, as the member calls it, and its
// counts take their noun's singular for one.

#include <gtest/gtest.h>

#include "app/services/transfer/TransferTexts.h"
#include "core/text/FormatContext.h"

namespace qv::app::test {
namespace {

constexpr const char* kVin = "5YJ3E7EB2NF000001";

DataImport importOf(std::optional<std::string> name) {
    DataImport entry;
    entry.vin = kVin;
    entry.name = std::move(name);
    entry.source = "quorvel";
    return entry;
}

TEST(ImportRowTexts, AnImportIsListedByTheCarsName) {
    struct Case {
        const char* why;
        std::optional<std::string> name, listed;
        std::string title;
    };
    const Case cases[] = {
        {"its own name", "Nova", "Comet", "Quorvel export \u00b7 Nova"},
        {"named by its VIN: the car list's name", kVin, "Nova", "Quorvel export \u00b7 Nova"},
        {"no name: the car list's name", std::nullopt, "Nova", "Quorvel export \u00b7 Nova"},
        {"an empty name", "", "Nova", "Quorvel export \u00b7 Nova"},
        {"a car no longer listed", std::nullopt, std::nullopt, std::string("Quorvel export \u00b7 ") + kVin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(transfer::importRowTitle(importOf(c.name), c.listed), c.title);
        EXPECT_EQ(transfer::removalTitle(importOf(c.name), c.listed),
                  "Remove the import of " + c.title.substr(c.title.find("\u00b7 ") + 3) + "?");
    }
}

TEST(ImportRowTexts, CountsTakeTheSingularForOne) {
    DataImport entry = importOf("Nova");
    entry.drives = 1;
    entry.charges = 1204;
    EXPECT_EQ(transfer::importRowCounts(entry, {"en_US", "UTC", std::nullopt}), "1 drive \u00b7 1,204 charges");
}

}  // namespace
}  // namespace qv::app::test
