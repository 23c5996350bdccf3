// The review screen's words: the variant, the source chip, the import
// button's title by what is new, the cars left out and the already-here lines.

#include <gtest/gtest.h>

#include "app/services/transfer/ReviewTexts.h"

namespace qv::app::test {
namespace review_texts_test {

using namespace qv::app::transfer;

const FormatContext kUS{"en_US", "UTC", std::nullopt};

ImportPreviewCar car(std::int64_t drives, std::int64_t charges, std::int64_t readings,
                     std::optional<std::int64_t> alerts) {
    ImportPreviewCar out;
    out.vin = "5YJ3E1EA7KF000001";
    out.drives = drives;
    out.charges = charges;
    out.readings = readings;
    out.events = alerts;
    return out;
}

ImportPreview previewOf(std::vector<ImportPreviewCar> cars, std::optional<std::string> source = "tessie") {
    ImportPreview preview;
    preview.source = std::move(source);
    preview.cars = std::move(cars);
    return preview;
}

TEST(ReviewTextsTest, TheImportButtonNamesWhatIsNew) {
    struct Case {
        std::optional<ImportPreview> preview;
        std::string title;
    };
    const Case cases[] = {
        {std::nullopt, "Import 0 alerts"},
        {previewOf({car(0, 0, 0, 3)}), "Import 3 alerts"},
        {previewOf({car(0, 0, 40, 3)}), "Import 40 readings"},
        {previewOf({car(0, 3, 40, 0)}), "Import 0 drives & 3 charges"},
        {previewOf({car(12'000, 24, 0, std::nullopt), car(345, 1'000, 9, 1)}), "Import 12,345 drives & 1,024 charges"},
        // Sums that would pass the 64-bit range stay at its top.
        {previewOf({car(INT64_MAX, 0, 0, 0), car(5, 0, 0, 0)}), "Import 9,223,372,036,854,775,807 drives & 0 charges"},
    };
    for (const auto& c : cases) EXPECT_EQ(importButtonTitle(c.preview, kUS), c.title);
}

TEST(ReviewTextsTest, TheVariantSourceAndExplanationFollowThePreview) {
    struct Case {
        std::optional<ImportPreview> preview;
        bool alreadyHere;
        bool quorvel;
        std::string label;
    };
    auto dated = previewOf({car(1, 0, 0, 0)}, "quorvel");
    dated.exported_at = 1'741'046'400'000.0;  // 2025-03-04
    const Case cases[] = {
        {std::nullopt, false, false, "From Tessie"},
        {previewOf({}), true, false, "From Tessie"},
        {previewOf({car(0, 0, 0, 0), car(0, 0, 0, std::nullopt)}), true, false, "From Tessie"},
        {previewOf({car(0, 0, 0, 1)}), false, false, "From Tessie"},
        {previewOf({car(1, 0, 0, 0)}, "quorvel"), false, true, "From a Quorvel export"},
        {dated, false, true, "From a Quorvel export of Mar 4, 2025"},
        {previewOf({car(1, 0, 0, 0)}, "auto"), false, false, "From Tessie"},
        {previewOf({car(1, 0, 0, 0)}, ""), false, false, "From Tessie"},
        {previewOf({car(1, 0, 0, 0)}, std::nullopt), false, false, "From Tessie"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(showsAlreadyHere(c.preview), c.alreadyHere) << c.label;
        EXPECT_EQ(quorvelArchive(c.preview), c.quorvel) << c.label;
        EXPECT_EQ(sourceLabel(c.preview, kUS), c.label);
        EXPECT_EQ(reviewExplanation(c.preview).find("Anything Quorvel already has") != std::string::npos, c.quorvel);
    }
}

TEST(ReviewTextsTest, CarsLeftOutAndAlreadyHereLines) {
    auto preview = previewOf({car(1, 0, 0, 0)});
    EXPECT_EQ(notYoursText(preview), std::nullopt);
    preview.not_yours = std::vector<std::string>{};
    EXPECT_EQ(notYoursText(preview), std::nullopt);
    preview.not_yours = std::vector<std::string>{"Model S", "5YJ3E1EA7KF000002"};
    EXPECT_EQ(notYoursText(preview), "Left out \u2014 not a car you can import into here: Model S, 5YJ3E1EA7KF000002.");
    EXPECT_EQ(notYoursText(std::nullopt), std::nullopt);

    auto named = car(0, 0, 0, 0);
    named.name = "Nova";
    named.duplicates = ImportDuplicates{};
    named.duplicates->drives = 3;
    named.duplicates->readings = 1'200'000;
    EXPECT_EQ(alreadyHereLine(named, kUS), "Nova: 3 drives \u00B7 1.2M readings");
    auto bare = car(0, 0, 0, 0);
    EXPECT_EQ(alreadyHereLine(bare, kUS), "5YJ3E1EA7KF000001: nothing in the export");
    bare.duplicates = ImportDuplicates{};
    bare.duplicates->charges = 0;
    EXPECT_EQ(alreadyHereLine(bare, kUS), "5YJ3E1EA7KF000001: nothing in the export");
}

}  // namespace review_texts_test
}  // namespace qv::app::test
