#include "app/automations/ComposerText.h"

#include <algorithm>

#include "core/fields/ReadingText.h"
#include "core/model/TemplateVariables.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

constexpr std::size_t kMostMatches = 30;

std::string lowered(std::string text) {
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

}  // namespace

// An offset inside a surrogate pair moves to the pair's start, so that a
// token never splits a character beyond the first plane.
static int characterStart(const QString& text, int offset) {
    if (offset > 0 && offset < text.size() && text.at(offset).isLowSurrogate() && text.at(offset - 1).isHighSurrogate())
        return offset - 1;
    return offset;
}

Insertion insertAtCaret(const QString& text, std::optional<TextSelection> selection, const QString& token) {
    const int length = int(text.size());
    int start = length;
    int end = length;
    if (selection) {
        start = characterStart(text, std::clamp(selection->start, 0, length));
        end = std::clamp(selection->end, start, length);
        // A span that ends inside a pair takes the whole character; a caret takes none.
        if (selection->end > selection->start && end > start && end < length && text.at(end).isLowSurrogate())
            ++end;
        else if (selection->end <= selection->start)
            end = start;
    }
    QString out = text;
    out.replace(start, end - start, token);
    return {out, start + int(token.size())};
}

std::string renderPreview(const std::string& text, const ValueLookup& value,
                          const std::optional<ServerSettings>& settings) {
    if (text.find('{') == std::string::npos) return text;
    auto out = text;
    const auto tokens = findTemplatePlaceholders(text);
    // From the last to the first, so that a replacement never moves one still to come.
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        const auto field = templateFieldFor(it->name).value_or(it->name);
        const auto current = value ? value(field) : std::nullopt;
        if (!current || current->isNull()) continue;
        out.replace(it->offset, it->length, fields::formatTelemetryValue(field, *current, settings));
    }
    return out;
}

const std::vector<QuickVariable>& quickVariables() {
    static const std::vector<QuickVariable> table{
        {"name", "VehicleName", "Car"},
        {"battery", "BatteryLevel", "Battery"},
        {"range", "RatedRange", "Range"},
        {"speed", "VehicleSpeed", "Speed"},
        {"inside", "InsideTemp", "Inside"},
        {"outside", "OutsideTemp", "Outside"},
        {"charge", "DetailedChargeState", "Charging"},
        {"limit", "ChargeLimitSoc", "Limit"},
        {"odometer", "Odometer", "Odometer"},
        {"weather", "Weather", "Weather"},
        {"sun", "SunPercent", "Sun now"},
        {"solar", "SolarRadiation", "Solar"},
        {"sunshine", "SunshineToday", "Sunshine today"},
        {"rain", "RainInMinutes", "Rain in"},
        {"rainat", "RainStartsAt", "Rain at"},
        {"sunrise", "Sunrise", "Sunrise"},
        {"sunset", "Sunset", "Sunset"},
        {"drain", "DrainToday", "Drain today"},
        {"idledrain", "IdleDrainW", "Idle drain"},
    };
    return table;
}

std::vector<QuickVariable> offeredQuickVariables(const FieldGroups& groups) {
    std::vector<QuickVariable> offered;
    for (const auto& quick : quickVariables())
        if (std::string_view(quick.field) == "VehicleName" || groupsHold(groups, quick.field)) offered.push_back(quick);
    return offered;
}

std::vector<std::string> matchingFields(const FieldGroups& groups, const std::string& query) {
    const auto first = query.find_first_not_of(" \t");
    const auto needle = first == std::string::npos
                            ? std::string()
                            : lowered(query.substr(first, query.find_last_not_of(" \t") - first + 1));
    std::vector<std::string> found;
    for (const auto& group : groups) {
        const auto groupName = lowered(group.name);
        for (const auto& key : group.fields) {
            if (needle.empty() || lowered(key).find(needle) != std::string::npos ||
                lowered(splitCamelCase(key)).find(needle) != std::string::npos ||
                groupName.find(needle) != std::string::npos)
                found.push_back(key);
        }
    }
    std::sort(found.begin(), found.end());
    if (found.size() > kMostMatches) found.resize(kMostMatches);
    return found;
}

}  // namespace qv::app::pages
