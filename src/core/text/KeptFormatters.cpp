#include "core/text/KeptFormatters.h"

#include <unicode/dtptngen.h>

#include <map>
#include <memory>

#include "core/text/IcuText.h"

namespace qv::icutext {

const icu::number::LocalizedNumberFormatter& keptFormatter(
    const std::string& key, const std::function<icu::number::LocalizedNumberFormatter()>& make) {
    // A formatter is not shared across threads; the keys are few (locales
    // times options), so the map never needs trimming.
    thread_local std::map<std::string, icu::number::LocalizedNumberFormatter, std::less<>> kept;
    auto found = kept.find(key);
    if (found == kept.end()) found = kept.emplace(key, make()).first;
    return found->second;
}

const icu::SimpleDateFormat* keptDateFormat(std::string_view skeleton, const FormatContext& context,
                                            bool exactHourDigits) {
    const icu::Locale locale = localeOf(context);
    const std::string zone = resolvedTimeZoneId(context);
    const std::string key = std::string(skeleton) + (exactHourDigits ? "|hh|" : "|") + locale.getName() + "|" + zone;
    // Lists format thousands of times in a row; the keys are few (skeletons
    // times locales times zones).
    thread_local std::map<std::string, std::unique_ptr<icu::SimpleDateFormat>, std::less<>> kept;
    auto found = kept.find(key);
    if (found != kept.end()) return found->second.get();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status)) return nullptr;
    const icu::UnicodeString best = generator->getBestPattern(
        unicode(skeleton), exactHourDigits ? UDATPG_MATCH_HOUR_FIELD_LENGTH : UDATPG_MATCH_NO_OPTIONS, status);
    if (U_FAILURE(status)) return nullptr;
    auto format = std::make_unique<icu::SimpleDateFormat>(best, locale, status);
    if (U_FAILURE(status)) return nullptr;
    format->adoptTimeZone(icu::TimeZone::createTimeZone(unicode(zone)));
    return kept.emplace(key, std::move(format)).first->second.get();
}

}  // namespace qv::icutext
