#include "core/text/Format.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "core/text/IcuText.h"
#include "core/text/KeptFormatters.h"

namespace qv {
namespace {

constexpr double kLn1024 = 6.931471805599453;
constexpr std::string_view kHyphenMinus = "-";
constexpr std::string_view kTrueMinus = "\u2212";
constexpr std::array<const char*, 5> kByteUnits = {"B", "KB", "MB", "GB", "TB"};

using icutext::unicode;
using icutext::utf8;

// Float to whole number, held at the ends of the 64-bit range instead of
// overflowing (undefined behaviour); NaN gives 0.
std::int64_t clampToInt64(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; every double below it fits.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (value < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::vector<icu::UnicodeString> graphemes(const icu::UnicodeString& text) {
    std::vector<icu::UnicodeString> out;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) out.emplace_back(text.char32At(i));
        return out;
    }
    it->setText(text);
    int32_t start = it->first();
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next())
        out.emplace_back(text, start, end - start);  // a copy: the text may be a temporary
    return out;
}

bool singleScalar(const icu::UnicodeString& g) { return g.countChar32() == 1; }

bool isCased(const icu::UnicodeString& g) {
    for (int32_t i = 0; i < g.length(); i = g.moveIndex32(i, 1))
        if (u_hasBinaryProperty(g.char32At(i), UCHAR_CASED)) return true;
    return false;
}

bool isUpper(const icu::UnicodeString& g) {
    if (singleScalar(g) && u_hasBinaryProperty(g.char32At(0), UCHAR_UPPERCASE)) return true;
    icu::UnicodeString upper(g);
    return isCased(g) && upper.toUpper(icu::Locale::getRoot()) == g;
}

bool isLower(const icu::UnicodeString& g) {
    if (singleScalar(g) && u_hasBinaryProperty(g.char32At(0), UCHAR_LOWERCASE)) return true;
    icu::UnicodeString lower(g);
    return isCased(g) && lower.toLower(icu::Locale::getRoot()) == g;
}

bool isNumber(const icu::UnicodeString& g) {
    return !g.isEmpty() && u_getNumericValue(g.char32At(0)) != U_NO_NUMERIC_VALUE;
}

}  // namespace

std::string formatNumber(double value, std::optional<int> fractionDigits, const FormatContext& context) {
    if (!std::isfinite(value)) return std::string(kMissing);
    const bool whole = std::round(value) == value;  // std::round takes halves away from zero
    const int digits = fractionDigits ? std::max(0, *fractionDigits) : ((std::fabs(value) >= 100 || whole) ? 0 : 1);
    // Formatters are built once per locale and digit count: paint code asks on every frame.
    thread_local std::map<std::pair<std::string, int>, icu::number::LocalizedNumberFormatter> formatters;
    const std::string locale = resolvedLocaleId(context);
    const auto key = std::make_pair(locale, digits);
    auto it = formatters.find(key);
    if (it == formatters.end()) {
        it = formatters
                 .emplace(key, icu::number::NumberFormatter::withLocale(icu::Locale(locale.c_str()))
                                   .precision(icu::number::Precision::maxFraction(digits))
                                   .roundingMode(UNUM_ROUND_HALFEVEN))
                 .first;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString out = it->second.formatDouble(value, status).toString(status);
    if (U_FAILURE(status)) return std::string(kMissing);
    return utf8(out);
}

std::string withTrueMinus(std::string figure) {
    const std::string_view text(figure);
    const std::size_t sign = text.starts_with(kHyphenMinus) ? kHyphenMinus.size()
                             : text.starts_with(kTrueMinus) ? kTrueMinus.size()
                                                            : 0;
    if (sign == 0) return figure;
    const std::string_view digits = text.substr(sign);
    // Only ASCII zeros count as zero: a figure in other digits keeps its sign.
    const bool zero =
        digits.find('0') != std::string_view::npos && digits.find_first_of("123456789") == std::string_view::npos;
    return zero ? std::string(digits) : std::string(kTrueMinus) + std::string(digits);
}

std::string formatGroupedInteger(std::optional<double> value, const FormatContext& context) {
    const std::int64_t whole = clampToInt64(std::trunc(value.value_or(0)));
    const std::string locale = resolvedLocaleId(context);
    const auto& formatter = icutext::keptFormatter("grouped|" + locale, [&] {
        return icu::number::NumberFormatter::withLocale(icu::Locale(locale.c_str()))
            .precision(icu::number::Precision::integer());
    });
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString out = formatter.formatInt(whole, status).toString(status);
    if (U_FAILURE(status) || out.isEmpty()) return "0";
    return utf8(out);
}

std::string formatAgo(std::optional<double> ms, const FormatContext& context) {
    if (!ms || !(*ms > 0)) return std::string(kMissing);
    const double age = resolvedNowMs(context) - *ms;
    if (age < 0) return "now";
    struct Unit {
        double below;
        double divisor;
        const char* suffix;
    };
    static constexpr std::array<Unit, 4> kUnits = {{{60'000, 1'000, "s ago"},
                                                    {3'600'000, 60'000, "m ago"},
                                                    {86'400'000, 3'600'000, "h ago"},
                                                    {std::numeric_limits<double>::infinity(), 86'400'000, "d ago"}}};
    for (const Unit& unit : kUnits)
        if (age < unit.below) return std::to_string(clampToInt64(std::trunc(age / unit.divisor))) + unit.suffix;
    return std::string(kMissing);  // NaN age: the clock itself is broken
}

namespace {

// A time in the locale's own arrangement of the fields a skeleton names.

}  // namespace

std::string splitCamelCase(std::string_view identifier) {
    const std::vector<icu::UnicodeString> chars = graphemes(unicode(identifier));
    icu::UnicodeString out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const icu::UnicodeString& c = chars[i];
        if (i > 0 && isUpper(c)) {
            const icu::UnicodeString& previous = chars[i - 1];
            const bool afterWord = isLower(previous) || isNumber(previous);
            const bool endsAcronym = isUpper(previous) && i + 1 < chars.size() && isLower(chars[i + 1]);
            if (afterWord || endsAcronym) out.append(u' ');
        }
        out.append(c);
    }
    return utf8(out);
}

std::string formatBytes(std::optional<double> count) {
    if (!count || !(*count > 0)) return "0 B";
    // Fractions of a byte have a negative index: count them as bytes.
    const int index = static_cast<int>(std::clamp(std::trunc(std::log(*count) / kLn1024), 0.0, 4.0));
    const double scaled = *count / std::ldexp(1.0, 10 * index);
    const std::string unit = kByteUnits[static_cast<std::size_t>(index)];
    if (index == 0 || scaled >= 100) return std::to_string(clampToInt64(std::round(scaled))) + " " + unit;
    // Not printf: the application's C locale may use a decimal comma.
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), scaled, std::chars_format::fixed, 1);
    return std::string(buffer.data(), result.ptr) + " " + unit;
}

std::optional<std::string> carModelName(std::optional<std::string_view> code) {
    if (!code || code->empty()) return std::nullopt;
    icu::UnicodeString lowered = unicode(*code);
    lowered.toLower(icu::Locale::getRoot());
    const std::string lower = utf8(lowered);
    if (lower == "lychee") return "Model S";
    if (lower == "tamarind") return "Model X";
    if (lower == "cybertruck") return "Cybertruck";
    if (lower.size() == 6 && lower.starts_with("model") &&
        std::string_view("3sxy").find(lower[5]) != std::string_view::npos)
        return std::string("Model ") + static_cast<char>(std::toupper(static_cast<unsigned char>(lower[5])));

    std::string spaced(*code);
    for (char& c : spaced)
        if (c == '_') c = ' ';
    std::string words = splitCamelCase(spaced);
    const auto first = words.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    words = words.substr(first, words.find_last_not_of(" \t") - first + 1);
    std::vector<icu::UnicodeString> chars = graphemes(unicode(words));
    icu::UnicodeString out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (i == 0) chars[i].toUpper(icu::Locale::getRoot());
        out.append(chars[i]);
    }
    return utf8(out);
}

std::string chargingStateText(std::string_view state) {
    if (state.empty()) return std::string(kMissing);
    if (state == "NoPower") return "No power";
    if (state == "Disconnected") return "Unplugged";
    return std::string(state);
}

}  // namespace qv
