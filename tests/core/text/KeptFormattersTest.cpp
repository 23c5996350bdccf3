// Number formatters are kept per thread under what they were made with: an
// answer never depends on what was formatted before it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/model/Derived.h"
#include "core/text/Format.h"
#include "core/text/MoneyText.h"
#include "core/text/TransferText.h"

namespace qv {
namespace kept_formatters_test {

const FormatContext kEnglish{"en_US", "UTC", std::nullopt};
const FormatContext kGerman{"de_DE", "UTC", std::nullopt};

// Calls that differ only in what a kept formatter is keyed by: the locale,
// the currency, the digits and the kind of formatter.
std::vector<std::function<std::string()>> calls() {
    return {
        [] { return formatMoney(1234.56, "EUR", 2, kGerman); },
        [] { return formatMoney(1234.56, "EUR", 2, kEnglish); },
        [] { return formatMoney(1234.56, "USD", 2, kEnglish); },
        [] { return formatMoney(1234.56, "USD", 0, kEnglish); },
        [] { return formatFixed(1234.56, 1, kGerman); },
        [] { return formatFixed(1234.56, 3, kGerman); },
        [] { return formatFixed(1234.56, 1, kEnglish); },
        [] { return formatGroupedInteger(1234567.0, kGerman); },
        [] { return formatGroupedInteger(1234567.0, kEnglish); },
        [] { return formatNumber(1234.56, 1, kGerman); },
        [] { return formatNumber(1234.56, 0, kEnglish); },
        [] { return formatCompactCount(2'500'000, kGerman); },
        [] { return formatCompactCount(2'500'000, kEnglish); },
        [] { return formatMegabytes(2'500'000, kGerman); },
        [] { return formatMegabytes(2'500'000, kEnglish); },
        [] { return formatCurrency(12.5, std::string("EUR"), "de_DE"); },
        [] { return formatCurrency(12.5, std::string("JPY"), "en_US"); },
    };
}

// Each call's answer on a thread of its own, where nothing is kept yet.
std::vector<std::string> freshAnswers() {
    std::vector<std::string> answers;
    for (const auto& call : calls()) std::thread([&] { answers.push_back(call()); }).join();
    return answers;
}

TEST(KeptFormattersTest, AnAnswerDoesNotDependOnWhatWasFormattedBefore) {
    const std::vector<std::string> fresh = freshAnswers();
    const auto all = calls();
    // Forwards, backwards, then forwards again, all on this thread.
    for (int round = 0; round < 3; ++round)
        for (std::size_t n = 0; n < all.size(); ++n) {
            const std::size_t i = round == 1 ? all.size() - 1 - n : n;
            EXPECT_EQ(all[i](), fresh[i]) << "call " << i << ", round " << round;
        }
    // The answers are those of their locales, not all one locale's.
    EXPECT_EQ(fresh[7], "1.234.567");
    EXPECT_EQ(fresh[8], "1,234,567");
    EXPECT_NE(fresh[0], fresh[1]);
    EXPECT_NE(fresh[2], fresh[3]);
}

}  // namespace kept_formatters_test
}  // namespace qv
