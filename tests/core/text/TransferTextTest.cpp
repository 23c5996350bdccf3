// Sizes, counts and dates on the transfer screens, in two locales.

#include <gtest/gtest.h>

#include "core/text/TransferText.h"

namespace qv {
namespace transfer_text_test {

const FormatContext kEnglish{"en_US", "UTC", std::nullopt};
const FormatContext kGerman{"de_DE", "UTC", std::nullopt};

TEST(TransferTextTest, MegabytesAreDecimalAndRoundHalfAway) {
    struct Case {
        std::int64_t bytes;
        std::string english;
    };
    const Case cases[] = {{0, "0 MB"},           {1'000'000, "1 MB"},        {2'500'000, "2.5 MB"},
                          {9'990'000, "10 MB"},  {10'500'000, "11 MB"},      {99'614'720, "100 MB"},
                          {7'500'000, "7.5 MB"}, {1'234'567'890, "1235 MB"}, {150'000'000, "150 MB"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(formatMegabytes(c.bytes, kEnglish), c.english);
    }
    EXPECT_EQ(formatMegabytes(2'500'000, kGerman), "2,5 MB");
}

TEST(TransferTextTest, CountsTurnCompactFromAMillion) {
    EXPECT_EQ(formatCompactCount(1'200, kEnglish), "1,200");
    EXPECT_EQ(formatCompactCount(999'999, kEnglish), "999,999");
    EXPECT_EQ(formatCompactCount(2'500'000, kEnglish), "2.5M");
    EXPECT_EQ(formatCompactCount(1'000'000, kEnglish), "1M");
}

TEST(TransferTextTest, DatesShowDayMonthAndYear) {
    EXPECT_EQ(formatMediumDate(1'709'510'400'000, kEnglish), "Mar 4, 2024");
    EXPECT_EQ(formatMediumDate(std::nullopt, kEnglish), "\u2014");
}

}  // namespace transfer_text_test
}  // namespace qv
