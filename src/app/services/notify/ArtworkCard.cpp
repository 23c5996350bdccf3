#include "app/services/notify/ArtworkCard.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <map>

#include "core/text/Graphemes.h"

namespace qv::app::notify {
namespace {

QString cleaned(const std::string& text, std::size_t limit) {
    return QString::fromStdString(firstGraphemes(QString::fromStdString(text).simplified().toStdString(), limit));
}

// The characters of `text` after its first `count`, as people count them.
QString afterCharacters(const QString& text, std::size_t count) {
    return text.mid(QString::fromStdString(firstGraphemes(text.toStdString(), count)).size());
}

std::string categoryOf(const std::optional<std::string>& rule, const std::optional<std::string>& severity) {
    static const std::map<std::string, std::string> byRule = [] {
        std::map<std::string, std::string> table;
        const std::vector<std::pair<const char*, std::vector<const char*>>> groups{
            {"Driving", {"driveStart", "driveEnd", "speedAbove", "odometerMilestone"}},
            {"Navigation", {"destinationChanged", "arrivalLow"}},
            {"Charging",
             {"chargeStart", "chargeStop", "chargeComplete", "pluggedIn", "chargeAlmostDone", "notPluggedHome",
              "fastChargeIdle", "portOpen"}},
            {"Battery", {"batteryBelow", "batteryAbove", "rangeBelow", "awakeDrain", "drainToday"}},
            {"Security",
             {"unlocked", "leftUnlocked", "doorOpened", "leftOpen", "sentryTrigger", "userPresent", "carMoved",
              "windowsOpen", "sentryOffAway"}},
            {"Climate", {"climateOn", "antiMold", "cabinHot"}},
            {"Software", {"softwareUpdate", "updateInstalled"}},
            {"Car care", {"tpms", "tyrePressureBelow", "rainWindows", "tyreLeak"}},
            {"Summary", {"dailySummary", "weeklySummary"}},
            {"Connection", {"offlineFor"}},
        };
        for (const auto& [category, rules] : groups)
            for (const char* one : rules) table[one] = category;
        return table;
    }();
    if (rule) {
        auto found = byRule.find(*rule);
        if (found != byRule.end()) return found->second;
    }
    const std::string level = severity.value_or("");
    return level == "warning" || level == "serious" || level == "critical" ? "Alert" : "Update";
}

// The groups of the first match anywhere in `text`.
std::optional<QStringList> captures(const QString& pattern, const QString& text) {
    const QRegularExpression expression(pattern);
    const auto match = expression.match(text);
    if (!expression.isValid() || !match.hasMatch()) return std::nullopt;
    QStringList groups;
    for (int i = 1; i <= expression.captureCount(); ++i) groups << match.captured(i);
    return groups;
}

const QString kNumber = QStringLiteral("\\d+(?:[.,]\\d+)?");

QString titleWithoutCar(const QString& title, const QString& carName) {
    if (carName.isEmpty() || !title.toLower().startsWith(carName.toLower())) return title;
    const QString rest = afterCharacters(title, graphemeCount(carName.toStdString()));
    if (rest.isEmpty() || !(rest.front().isSpace() || rest.front() == u':')) return title;
    const QString trim = QStringLiteral(" :\u2013\u2014");
    int start = 0, end = int(rest.size());
    while (start < end && trim.contains(rest[start])) ++start;
    while (end > start && trim.contains(rest[end - 1])) --end;
    return rest.mid(start, end - start);
}

struct Reading {
    std::vector<Metric> metrics;
    QStringList details;
    void metric(const QString& label, const QString& value) {
        metrics.push_back({label.toStdString(), value.toStdString()});
    }
};

// One body segment, by the first rule that reads it.
void readSegment(const QString& segment, const std::optional<std::string>& rule, Reading& reading) {
    const std::string key = rule.value_or("");
    if (key == "driveEnd") {
        if (auto g = captures("^(" + kNumber + " (?:km|mi)) in (.+)$", segment)) {
            reading.metric("Distance", (*g)[0]);
            reading.metric("Duration", (*g)[1]);
            return;
        }
        if (auto g = captures("^Parked after (.+)$", segment)) return reading.metric("Duration", (*g)[0]);
    }
    if (key == "driveStart" || key == "destinationChanged") {
        if (auto g = captures("^(" + kNumber + " (?:km|mi)) remaining$", segment))
            return reading.metric("Remaining", (*g)[0]);
        // "arrives around 18:40 Berlin (25 min)": the clock time as the tile,
        // where it is headed in the label, the time to go as detail.
        if (auto g = captures(QStringLiteral("^arrives around (.+) \\((.+)\\)$"), segment)) {
            if (auto at = captures(QStringLiteral("^(\\d{1,2}:\\d{2}(?:\\s?[AP]M)?)\\s+(.+)$"), (*g)[0]))
                reading.metric(QStringLiteral("Est. arrival \u00b7 ") + (*at)[1], (*at)[0]);
            else
                reading.metric(QStringLiteral("Est. arrival"), (*g)[0]);
            reading.details << QStringLiteral("About ") + (*g)[1] + QStringLiteral(" to go");
            return;
        }
    }
    if (auto g = captures(QStringLiteral("^(\\d+%) battery on arrival$"), segment))
        return reading.metric("Arrival battery", (*g)[0]);
    if (auto g = captures("^(?:At|Now at|Battery at) (" + kNumber + "%)$", segment))
        return reading.metric("Battery", (*g)[0]);
    if (auto g = captures("^(" + kNumber + " kWh) added in (.+)$", segment)) {
        reading.metric("Energy added", (*g)[0]);
        reading.metric("Duration", (*g)[1]);
        return;
    }
    if (!rule) {
        if (!segment.isEmpty()) reading.details << segment;
        return;
    }
    if (key == "driveEnd")
        if (auto g = captures("^(" + kNumber + " kWh)$", segment)) return reading.metric("Energy used", (*g)[0]);
    if (key == "rangeBelow")
        if (auto g = captures("^(" + kNumber + " (?:km|mi)) left(?: at (\\d+%))?$", segment)) {
            reading.metric("Range", (*g)[0]);
            if (!(*g)[1].isEmpty()) reading.metric("Battery", (*g)[1]);
            return;
        }
    if (key == "speedAbove")
        if (auto g = captures(QStringLiteral("^Travelling at (.+)$"), segment)) return reading.metric("Speed", (*g)[0]);
    if (key == "chargeAlmostDone")
        if (auto g = captures(QStringLiteral("^Reaching (\\d+%)(?: \u2014 at (\\d+%) now)?$"), segment)) {
            if (!(*g)[1].isEmpty()) reading.metric("Battery", (*g)[1]);
            reading.metric("Charge limit", (*g)[0]);
            return;
        }
    if (key == "chargeStart") {
        if (auto g = captures("^(" + kNumber + " kW)$", segment)) return reading.metric("Charging power", (*g)[0]);
        if (auto g = captures(QStringLiteral("^Limit (\\d+%)$"), segment))
            return reading.metric("Charge limit", (*g)[0]);
    }
    if (key == "climateOn")
        if (auto g = captures("^(Cabin|Outside) (-?" + kNumber + "\\s?\u00b0[CF])$", segment))
            return reading.metric((*g)[0], (*g)[1]);
    if (key == "tyrePressureBelow")
        if (auto g = captures("^(front left|front right|rear left|rear right) (" + kNumber + " (?:bar|psi|kPa))$",
                              segment)) {
            QStringList words = (*g)[0].split(u' ');
            for (QString& word : words) word[0] = word[0].toUpper();
            return reading.metric(words.join(u' '), (*g)[1]);
        }
    if (key == "driveEnd")
        if (auto g = captures(QStringLiteral("^(\\d+ Wh/(?:km|mi))$"), segment))
            return void(reading.details << (*g)[0] + QStringLiteral(" efficiency"));
    if (!segment.isEmpty()) reading.details << segment;
}

// A temperature from the event's data takes the place of the body's reading
// under the same label, or a free tile.
void addPayloadTemperatures(const std::string& category, const std::vector<Metric>& payload,
                            std::vector<Metric>& metrics) {
    const bool energy = category == "Charging" || category == "Battery";
    const std::vector<std::string> preferred = energy ? std::vector<std::string>{"Battery max", "Outside", "Cabin"}
                                                      : std::vector<std::string>{"Cabin", "Outside", "Battery max"};
    static const QRegularExpression temperature(QStringLiteral("^(-?\\d+(?:[.,]\\d+)?\u00b0[CF])$"));
    for (const std::string& label : preferred) {
        auto found = std::find_if(payload.begin(), payload.end(), [&](const Metric& m) { return m.label == label; });
        if (found == payload.end()) continue;
        const QString value = QString::fromStdString(found->value);
        if (graphemeCount(found->value) >= 17 || !temperature.match(value).hasMatch()) continue;
        auto same = std::find_if(metrics.begin(), metrics.end(), [&](const Metric& m) { return m.label == label; });
        if (same != metrics.end())
            same->value = found->value;
        else if (metrics.size() < 3)
            metrics.push_back(*found);
    }
}

}  // namespace

ArtworkCard buildArtworkCard(const ArtworkInput& input) {
    ArtworkCard card;
    const QString carName = cleaned(input.carName.value_or(""), 120);
    QString heading = titleWithoutCar(cleaned(input.title, 240), carName);
    if (!heading.isEmpty()) {
        const QString rest = afterCharacters(heading, 1);
        heading = heading.left(heading.size() - rest.size()).toUpper() + rest;
    }
    card.carName = carName.toStdString();
    card.category = categoryOf(input.rule, input.severity);
    const std::string level = input.severity.value_or("");
    card.eligible = input.rule || !carName.isEmpty() || level == "warning" || level == "serious" || level == "critical";
    card.timestamp = input.timestamp;

    Reading reading;
    const QString body = cleaned(input.body, 1200);
    if (!body.isEmpty()) {
        const QString separator = input.rule == "tyrePressureBelow" ? QStringLiteral(", ") : QStringLiteral(" \u00b7 ");
        for (QString segment : body.split(separator)) {
            if (segment.endsWith(u'.')) segment.chop(1);
            readSegment(segment, input.rule, reading);
        }
    }
    if (input.rule == "chargeAlmostDone")
        if (auto g = captures(QStringLiteral("charge done in about (\\d+) min"), heading.toLower())) {
            reading.metric(QStringLiteral("Est. remaining"), (*g)[0] + QStringLiteral(" min"));
            heading = QStringLiteral("Nearly charged");
        }
    while (reading.metrics.size() > 3) {
        const Metric extra = reading.metrics[3];
        reading.details << QString::fromStdString(extra.label + ": " + extra.value);
        reading.metrics.erase(reading.metrics.begin() + 3);
    }
    addPayloadTemperatures(card.category, input.payloadMetrics, reading.metrics);
    card.heading = heading.toStdString();
    card.metrics = reading.metrics;
    card.detail = reading.details.join(QStringLiteral(" \u00b7 ")).toStdString();
    return card;
}

}  // namespace qv::app::notify
