#include "core/text/CountText.h"

#include <unicode/plurrule.h>

#include <cmath>
#include <memory>

#include "core/text/Format.h"
#include "core/text/IcuText.h"

namespace qv {
namespace {

bool takesSingular(double whole) {
    UErrorCode status = U_ZERO_ERROR;
    thread_local std::unique_ptr<icu::PluralRules> rules(
        icu::PluralRules::forLocale(icu::Locale::getEnglish(), status));
    if (!rules || !std::isfinite(whole)) return whole == 1;
    return rules->select(whole) == icu::UnicodeString(u"one");
}

}  // namespace

std::string formatCount(double count, std::string_view one, std::string_view other, const FormatContext& context) {
    const double whole = std::isnan(count) ? 0 : std::trunc(count);
    return formatGroupedInteger(whole, context) + " " + std::string(takesSingular(whole) ? one : other);
}

}  // namespace qv
