#pragma once
// Amounts of money and numbers with a fixed count of fraction digits, in the
// format context's locale. Safe from any thread.

#include <string>
#include <string_view>

#include "core/text/FormatContext.h"

namespace qv {

// `amount` in `currency` (an ISO code, "USD") with exactly `fractionDigits`
// fraction digits, the locale's symbol and grouping; "—" when not finite.
std::string formatMoney(double amount, std::string_view currency, int fractionDigits,
                        const FormatContext& context = {});

// `amount` with `minDigits` to `maxDigits` fraction digits, the zeros past
// the least dropped ("$0.10", "$0.125"); "—" when not finite.
std::string formatMoneyUpTo(double amount, std::string_view currency, int minDigits, int maxDigits,
                            const FormatContext& context = {});

// `value` with exactly `fractionDigits` fraction digits, trailing zeros kept
// ("25.0"), half to even; "—" when not finite.
std::string formatFixed(double value, int fractionDigits, const FormatContext& context = {});

}  // namespace qv
