#include "app/shared/FieldRules.h"

#include <cmath>
#include <variant>

#include "app/kit/TypedNumber.h"
#include "core/text/Format.h"

namespace qv::app::formrules {
namespace {

constexpr std::size_t kLongestHost = 253;
constexpr std::size_t kLongestLabel = 63;

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string grouped(double value) { return formatGroupedInteger(value); }

std::string bounded(double value, double lowest, double highest, const std::string& lowestText,
                    const std::string& highestText) {
    if (value < lowest) return "At least " + lowestText + ".";
    if (value > highest) return "At most " + highestText + ".";
    return {};
}

bool isLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool isHostLabel(std::string_view label) {
    if (label.empty() || label.size() > kLongestLabel) return false;
    if (label.front() == '-' || label.back() == '-') return false;
    for (const char c : label)
        if (!isLetterOrDigit(c) && c != '-') return false;
    return true;
}

bool isIpv6(std::string_view text) {
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    if (text.find(':') == std::string_view::npos) return false;
    for (const char c : text)
        if (!(isLetterOrDigit(c) && (c <= '9' || (c | 0x20) <= 'f')) && c != ':' && c != '.') return false;
    return true;
}

bool isHostName(std::string_view text) {
    if (text.size() > kLongestHost) return false;
    if (text.back() == '.') text.remove_suffix(1);  // a fully qualified name
    std::size_t start = 0;
    while (true) {
        const auto dot = text.find('.', start);
        if (!isHostLabel(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start)))
            return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

}  // namespace

WholeNumber readWholeNumber(std::string_view text, std::int64_t lowest, std::int64_t highest, char decimalSeparator) {
    const design::BoxReading reading = design::readTypedNumber(text, decimalSeparator);
    if (std::holds_alternative<design::BoxEmpty>(reading)) return {};
    if (std::holds_alternative<design::BoxUnreadable>(reading)) return {std::nullopt, "Enter a whole number."};
    const double value = std::get<double>(reading);
    if (std::string problem =
            bounded(value, double(lowest), double(highest), grouped(double(lowest)), grouped(double(highest)));
        !problem.empty())
        return {std::nullopt, std::move(problem)};
    if (value != std::trunc(value)) return {std::nullopt, "Whole numbers only."};
    return {static_cast<std::int64_t>(value), {}};
}

Figure readFigure(std::string_view text, double lowest, double highest, char decimalSeparator) {
    const design::BoxReading reading = design::readTypedNumber(text, decimalSeparator);
    if (std::holds_alternative<design::BoxEmpty>(reading)) return {};
    if (std::holds_alternative<design::BoxUnreadable>(reading)) return {std::nullopt, "Enter a number."};
    const double value = std::get<double>(reading);
    const auto shown = [](double bound) { return formatNumber(bound, 4); };
    if (std::string problem = bounded(value, lowest, highest, shown(lowest), shown(highest)); !problem.empty())
        return {std::nullopt, std::move(problem)};
    return {value, {}};
}

std::string emailProblem(std::string_view text) {
    const std::string_view address = trimmed(text);
    if (address.empty()) return {};
    const auto at = address.find('@');
    const bool oneAt = at != std::string_view::npos && address.find('@', at + 1) == std::string_view::npos;
    const bool spaced = address.find_first_of(" \t<>,;") != std::string_view::npos;
    if (!oneAt || spaced || at == 0) return "Not an e-mail address \u2014 it looks like name@example.com.";
    const std::string_view domain = address.substr(at + 1);
    if (domain.find('.') == std::string_view::npos || !isHostName(domain))
        return "Not an e-mail address \u2014 it looks like name@example.com.";
    return {};
}

std::string hostProblem(std::string_view text) {
    const std::string_view host = trimmed(text);
    if (host.empty()) return {};
    if (host.find("://") != std::string_view::npos) return "Just the host name, without http:// or https://.";
    if (isIpv6(host) || isHostName(host)) return {};
    return "Not a host name \u2014 letters, digits, dots and hyphens, like mail.example.com.";
}

}  // namespace qv::app::formrules
