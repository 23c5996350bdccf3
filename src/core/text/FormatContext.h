#pragma once
// Where texts are formatted: the locale, the time zone and the clock that the
// number and date texts read, and the testing defaults that pin them.

#include <optional>
#include <string>

namespace qv {

// Empty fields mean the user's current locale, the current time zone and the
// current time, read at each call; tests pin them.
struct FormatContext {
    std::string locale;    // ICU locale id, "en_US"
    std::string timeZone;  // IANA zone id, "Europe/Berlin"
    std::optional<double> nowMs;
};

// Tests and the gallery: fills the empty fields of every context from this
// one until reset with an empty context.
void setDefaultFormatContextForTesting(const FormatContext& context);

// The context's fields with the empty ones filled: the testing defaults, else
// the user's locale and time zone and the current time.
std::string resolvedLocaleId(const FormatContext& context);
std::string resolvedTimeZoneId(const FormatContext& context);
double resolvedNowMs(const FormatContext& context);

}  // namespace qv
