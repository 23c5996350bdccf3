#include "core/text/FormatContext.h"

#include <chrono>
#include <string_view>

#include "core/text/IcuText.h"

namespace qv {
namespace {

FormatContext& testingDefaults() {
    static FormatContext defaults;
    return defaults;
}

// The user's locale as language and territory, as the desktop names it. The C
// locale has no patterns of its own (ICU calls it en_US_POSIX); ICU's root
// would look foreign, so both read as en_US.
icu::Locale systemLocale() {
    const icu::Locale& system = icu::Locale::getDefault();
    const std::string_view language = system.getLanguage();
    if (language.empty() || std::string_view(system.getVariant()) == "POSIX") return icu::Locale("en_US");
    return icu::Locale(system.getLanguage(), system.getCountry());
}

}  // namespace

namespace icutext {

icu::Locale localeOf(const FormatContext& context) {
    if (!context.locale.empty()) return icu::Locale(context.locale.c_str());
    if (!testingDefaults().locale.empty()) return icu::Locale(testingDefaults().locale.c_str());
    return systemLocale();
}

std::unique_ptr<icu::TimeZone> zoneOf(const FormatContext& context) {
    const std::string& id = context.timeZone.empty() ? testingDefaults().timeZone : context.timeZone;
    if (id.empty()) return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault());
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(unicode(id)));
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}  // namespace icutext

void setDefaultFormatContextForTesting(const FormatContext& context) { testingDefaults() = context; }

std::string resolvedLocaleId(const FormatContext& context) { return icutext::localeOf(context).getName(); }

std::string resolvedTimeZoneId(const FormatContext& context) {
    icu::UnicodeString id;
    icutext::zoneOf(context)->getID(id);
    return icutext::utf8(id);
}

double resolvedNowMs(const FormatContext& context) {
    if (context.nowMs) return *context.nowMs;
    if (testingDefaults().nowMs) return *testingDefaults().nowMs;
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

}  // namespace qv
