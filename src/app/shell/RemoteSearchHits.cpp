#include "app/shell/RemoteSearchHits.h"

#include <cmath>
#include <string>

#include "app/model/ReadableText.h"
#include "app/services/Units.h"
#include "core/fields/FieldUnits.h"
#include "core/fields/FieldWords.h"
#include "core/model/Account.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"
#include "core/text/NumberText.h"
#include "core/text/RelativeDate.h"

namespace qv::app::shell {

namespace {

constexpr const char* kEnDash = "\u2014";
constexpr const char* kJoin = " \u00b7 ";

// A key's value when it has the asked type; absent otherwise.
const std::string* textOf(const JSONObject& item, const char* key) {
    const auto found = item.find(key);
    return found == item.end() ? nullptr : found->second.asString();
}
std::optional<QString> optionalText(const JSONObject& item, const char* key) {
    const std::string* text = textOf(item, key);
    return text ? std::optional<QString>(QString::fromStdString(*text)) : std::nullopt;
}
// Present and not empty.
std::optional<QString> filledText(const JSONObject& item, const char* key) {
    const std::string* text = textOf(item, key);
    return text && !text->empty() ? std::optional<QString>(QString::fromStdString(*text)) : std::nullopt;
}
std::optional<double> numberOf(const JSONObject& item, const char* key) {
    const auto found = item.find(key);
    if (found == item.end()) return std::nullopt;
    const double* number = found->second.asNumber();
    return number ? std::optional<double>(*number) : std::nullopt;
}
const JSONValue* valueOf(const JSONObject& item, const char* key) {
    const auto found = item.find(key);
    return found == item.end() ? nullptr : &found->second;
}

// Each word's first letter upper-case, the others lower-case ("home charger"
// gives "Home Charger").
QString capitalized(const QString& text) {
    QString out = text.toLower();
    bool startOfWord = true;
    for (QChar& c : out) {
        if (c.isLetterOrNumber()) {
            if (startOfWord) c = c.toUpper();
            startOfWord = false;
        } else {
            startOfWord = true;
        }
    }
    return out;
}

QString number(double value, const qv::FormatContext& format) {
    return QString::fromStdString(qv::formatNumber(value, std::nullopt, format));
}

QString joined(const std::optional<QString>& address, const QString& when) {
    return address ? *address + QString::fromUtf8(kJoin) + when : when;
}

}  // namespace

QString routeText(const std::optional<QString>& start, const std::optional<QString>& end) {
    const bool hasStart = start && !start->isEmpty();
    const bool hasEnd = end && !end->isEmpty();
    if (!hasStart && hasEnd) return QStringLiteral("→ ") + *end;
    if (hasStart && hasEnd) return *start == *end ? *start : *start + QStringLiteral(" → ") + *end;
    if (hasStart) return *start;
    return QStringLiteral("Drive");
}

QString agoText(std::optional<double> ms, const qv::FormatContext& format) {
    return QString::fromStdString(qv::formatRelativeDateInWindowWords(ms, format));
}

QString whenText(std::optional<double> ms, const qv::FormatContext& format) {
    if (!ms) return {};
    return QString::fromStdString(qv::formatDateTime(ms, format));
}

QString valueText(const AppModel& model, const QString& field, const JSONValue* value,
                  const qv::FormatContext& format) {
    if (!value) return QString::fromUtf8(kEnDash);
    if (const double* figure = value->asNumber()) {
        const auto& summary = model.summary();
        const std::optional<ServerSettings> none;
        const auto converted =
            fields::serverValueToUserUnits(field.toStdString(), summary ? summary->settings : none, *figure);
        QString text = number(converted.value, format);
        if (!converted.unit.empty()) text += QLatin1Char(' ') + QString::fromStdString(converted.unit);
        return text;
    }
    if (const std::string* text = value->asString())
        return QString::fromStdString(readableValue(field.toStdString(), *text));
    if (const bool* flag = value->asBool()) return *flag ? QStringLiteral("Yes") : QStringLiteral("No");
    if (const JSONObject* object = value->asObject()) {
        const auto latitude = numberOf(*object, "latitude");
        const auto longitude = numberOf(*object, "longitude");
        if (!latitude || !longitude) return QStringLiteral("…");
        return QString::fromStdString(fixedNumberText(*latitude, 4) + ", " + fixedNumberText(*longitude, 4));
    }
    return QString::fromUtf8(kEnDash);
}

Hit fieldHit(const AppModel& model, const JSONObject& item, std::size_t position, const qv::FormatContext& format) {
    const QString name = optionalText(item, "field").value_or(QString());
    const QString title = QString::fromStdString(fields::fieldWords(name.toStdString())) + QStringLiteral(" — ") +
                          valueText(model, name, valueOf(item, "value"), format);
    return {QStringLiteral("field.%1.%2").arg(name).arg(position), title, agoText(numberOf(item, "ts"), format),
            QStringLiteral("number"), hit::OpenWithQuery{Dest::data, name}};
}

Hit eventHit(const JSONObject& item, std::size_t position, const qv::FormatContext& format) {
    const QString name = optionalText(item, "name").value_or(QStringLiteral("Event"));
    return {QStringLiteral("event.%1.%2").arg(name).arg(position),
            QString::fromStdString(readableText(name.toStdString())), whenText(numberOf(item, "ts"), format),
            QStringLiteral("exclamationmark.triangle"), hit::OpenWithQuery{Dest::alerts, name}};
}

Hit chargeHit(const JSONObject& item, std::size_t position, const qv::FormatContext& format) {
    std::optional<QString> place = filledText(item, "location");
    if (!place) place = filledText(item, "place");
    const QString label =
        place ? *place : capitalized(optionalText(item, "site_type").value_or(QStringLiteral("Charge")));
    QString title = label;
    if (const auto kwh = numberOf(item, "kwh"))
        title += QStringLiteral(" — ") + number(*kwh, format) + QStringLiteral(" kWh");
    std::optional<QString> address = filledText(item, "address");
    if (address && place && *address == *place) address.reset();
    return {QStringLiteral("charge.%1").arg(position), title,
            joined(address, whenText(numberOf(item, "started_at"), format)), QStringLiteral("powerplug.fill"),
            hit::OpenCharges{place}};
}

Hit driveHit(const AppModel& model, const JSONObject& item, std::size_t position, const qv::FormatContext& format) {
    std::optional<QString> start = optionalText(item, "start_place");
    if (!start) start = optionalText(item, "start_addr");
    std::optional<QString> end = optionalText(item, "end_place");
    if (!end) end = optionalText(item, "end_addr");

    QString title = routeText(start, end);
    if (const auto miles = numberOf(item, "distance")) {
        const QString distance = QString::fromStdString(Units(model).formatDistance(*miles));
        if (!distance.isEmpty()) title += QStringLiteral(" — ") + distance;
    }
    std::optional<QString> address;
    for (const char* key : {"start_addr", "end_addr"}) {
        const auto candidate = filledText(item, key);
        if (!candidate || (start && *candidate == *start) || (end && *candidate == *end)) continue;
        address = candidate;
        break;
    }
    return {QStringLiteral("drive.%1").arg(position), title,
            joined(address, whenText(numberOf(item, "started_at"), format)), QStringLiteral("road.lanes"),
            hit::OpenDrives{start, end}};
}

std::optional<HitGroup> remoteGroup(const AppModel& model, const SearchGroup& group, const qv::FormatContext& format) {
    const std::string kind = group.kind.value_or("");
    HitGroup out;
    if (group.items) {
        for (std::size_t position = 0; position < group.items->size(); ++position) {
            const JSONObject* item = (*group.items)[position].asObject();
            if (!item) continue;
            if (kind == "field")
                out.hits.push_back(fieldHit(model, *item, position, format));
            else if (kind == "event")
                out.hits.push_back(eventHit(*item, position, format));
            else if (kind == "charge")
                out.hits.push_back(chargeHit(*item, position, format));
            else
                out.hits.push_back(driveHit(model, *item, position, format));
        }
    }
    if (out.hits.empty()) return std::nullopt;
    out.title = group.title ? QString::fromStdString(*group.title) : capitalized(QString::fromStdString(kind));
    return out;
}

std::vector<HitGroup> remoteGroups(const AppModel& model, const std::optional<SearchResponse>& remote,
                                   const qv::FormatContext& format) {
    std::vector<HitGroup> groups;
    if (!remote || !remote->groups) return groups;
    for (const SearchGroup& group : *remote->groups)
        if (auto built = remoteGroup(model, group, format)) groups.push_back(std::move(*built));
    return groups;
}

}  // namespace qv::app::shell
