#include "app/admin/StorageRules.h"

#include <algorithm>

#include "core/text/DateText.h"
#include "core/text/Format.h"

namespace qv::app::pages::storage {
namespace {

QString grouped(std::optional<double> value) { return QString::fromStdString(formatGroupedInteger(value.value_or(0))); }

QString labelOf(const std::array<KeyedLabel, 4>& choices, const std::string& key) {
    for (const auto& choice : choices)
        if (key == choice.key) return QString::fromUtf8(choice.label);
    return QString::fromStdString(key);
}

double numberOf(const StorageCar& car, const std::string& key) {
    const auto pick = [&]() -> std::optional<double> {
        if (key == "oldest") return car.oldest;
        if (key == "telemetry") return car.telemetry;
        if (key == "events") return car.events;
        if (key == "drives") return car.drives;
        if (key == "charges") return car.charges;
        return car.bytes;
    };
    return pick().value_or(0);
}

}  // namespace

const std::array<ResolutionChoice, 8>& resolutionChoices() {
    static const std::array<ResolutionChoice, 8> choices{{
        {0, "Every reading that arrives"},
        {1, "Every second"},
        {5, "Every 5 seconds"},
        {10, "Every 10 seconds"},
        {30, "Every 30 seconds"},
        {60, "Every minute"},
        {300, "Every 5 minutes"},
        {600, "Every 10 minutes"},
    }};
    return choices;
}

const std::array<KeyedLabel, 8>& sortChoices() {
    static const std::array<KeyedLabel, 8> choices{{
        {"name", "Car"},
        {"owner", "Owner"},
        {"oldest", "History since"},
        {"telemetry", "Readings"},
        {"events", "Events"},
        {"drives", "Drives"},
        {"charges", "Charges"},
        {"bytes", "Approx. size"},
    }};
    return choices;
}

const std::array<KeyedLabel, 4>& historyKeepChoices() {
    static const std::array<KeyedLabel, 4> choices{{
        {"year", "older than a year"},
        {"month", "older than a month"},
        {"week", "older than a week"},
        {"all", "all of it"},
    }};
    return choices;
}

const std::array<KeyedLabel, 4>& accessKeepChoices() {
    static const std::array<KeyedLabel, 4> choices{{
        {"quarter", "older than 90 days"},
        {"month", "older than a month"},
        {"week", "older than a week"},
        {"all", "all of it"},
    }};
    return choices;
}

Floors startingFloors(const std::optional<ServerSettings>& settings, const std::optional<StorageReport>& report) {
    Floors floors;
    if (settings) {
        floors.drive = settings->store_resolution_drive_seconds.value_or(floors.drive);
        floors.charge = settings->store_resolution_charge_seconds.value_or(floors.charge);
        floors.parked = settings->store_resolution_seconds.value_or(floors.parked);
    }
    if (report && report->retentionDays)
        floors.retention = *report->retentionDays;
    else if (settings && settings->retention_days)
        floors.retention = *settings->retention_days;
    if (settings && settings->access_log_days)
        floors.accessDays = *settings->access_log_days;
    else if (report && report->accessLog && report->accessLog->retentionDays)
        floors.accessDays = *report->accessLog->retentionDays;
    return floors;
}

bool carPrecedes(const StorageCar& a, const StorageCar& b, const std::string& sortKey, bool ascending) {
    int order = 0;
    if (sortKey == "name" || sortKey == "owner") {
        const auto text = [&](const StorageCar& car) {
            return sortKey == "name" ? carTitle(car) : QString::fromStdString(car.owner.value_or(""));
        };
        order = QString::localeAwareCompare(text(a), text(b));
    } else {
        const double x = numberOf(a, sortKey), y = numberOf(b, sortKey);
        order = x < y ? -1 : (x > y ? 1 : 0);
    }
    return ascending ? order < 0 : order > 0;
}

std::vector<StorageCar> visibleCars(const std::optional<StorageReport>& report, const QString& search,
                                    const std::string& sortKey, bool ascending) {
    std::vector<StorageCar> cars;
    if (!report || !report->cars) return cars;
    // Spaces and tabs only: a line break typed into the field stays part of it.
    qsizetype from = 0, to = search.size();
    while (from < to && (search[from] == u' ' || search[from] == u'\t')) ++from;
    while (to > from && (search[to - 1] == u' ' || search[to - 1] == u'\t')) --to;
    const std::string query = search.mid(from, to - from).toLower().toStdString();
    for (const auto& car : *report->cars)
        if (query.empty() || car.matchesSearch(query)) cars.push_back(car);
    std::stable_sort(cars.begin(), cars.end(),
                     [&](const StorageCar& a, const StorageCar& b) { return carPrecedes(a, b, sortKey, ascending); });
    return cars;
}

QString historyKeepPhrase(const std::string& keep) {
    if (keep == "all") return QStringLiteral("\u2014 all of it");
    return labelOf(historyKeepChoices(), keep);
}

QString historyTargetName(const std::optional<StorageReport>& report, const std::string& vin) {
    if (vin.empty()) return QStringLiteral("every car");
    if (report && report->cars)
        for (const auto& car : *report->cars)
            if (car.vin == vin) return carTitle(car);
    return QString::fromStdString(vin);
}

QString historyConfirmTitle(const std::string& keep) {
    return QStringLiteral("Delete history ") + historyKeepPhrase(keep) + QStringLiteral("?");
}

QString historyConfirmMessage(const std::optional<StorageReport>& report, const std::string& keep,
                              const std::string& vin) {
    const QString tail =
        keep == "all" ? QStringLiteral("will be erased entirely")
                      : QStringLiteral("that are ") + historyKeepPhrase(keep) + QStringLiteral(" will be erased");
    return QStringLiteral("Readings, events, drives and charges for ") + historyTargetName(report, vin) +
           QStringLiteral(" ") + tail + QStringLiteral(". This cannot be undone.");
}

std::optional<std::string> historyKeepArgument(const std::string& keep) {
    if (keep == "all") return std::nullopt;
    return keep;
}

QString accessKeepPhrase(const std::string& keep) {
    if (keep == "all") return QStringLiteral("\u2014 all of it");
    return labelOf(accessKeepChoices(), keep);
}

QString accessConfirmTitle(const std::string& keep) {
    return QStringLiteral("Delete access log rows ") + accessKeepPhrase(keep) + QStringLiteral("?");
}

QString accessConfirmMessage(const std::string& keep) {
    if (keep == "all") return QStringLiteral("Every access log row will be erased. This cannot be undone.");
    return QStringLiteral("Rows ") + accessKeepPhrase(keep) + QStringLiteral(" will be erased. This cannot be undone.");
}

QString carTitle(const StorageCar& car) {
    return QString::fromStdString(car.name && !car.name->empty() ? *car.name : car.vin);
}

QString ownerLine(const StorageCar& car) {
    if (!car.owner) return {};
    QString line = QString::fromStdString(*car.owner);
    if (car.account) line += QStringLiteral(" \u00b7 ") + QString::fromStdString(*car.account);
    return line;
}

QString storageDate(double ms) { return QString::fromStdString(formatMediumDate(ms)); }

QString historyLine(const StorageCar& car, double nowMs) {
    const auto days = car.historyDays(nowMs);
    if (!car.oldest || !days) return QStringLiteral("nothing stored");
    return storageDate(*car.oldest) + QStringLiteral(" \u00b7 ") + QString::number(*days) + QStringLiteral(" days");
}

QString countsLine(const StorageCar& car) {
    return grouped(car.telemetry) + QStringLiteral(" readings \u00b7 ") + grouped(car.events) +
           QStringLiteral(" events \u00b7 ") + grouped(car.drives) + QStringLiteral(" drives \u00b7 ") +
           grouped(car.charges) + QStringLiteral(" charges");
}

double totalRows(const std::optional<StorageReport>& report) {
    if (!report || !report->rows) return 0;
    const auto& rows = *report->rows;
    return rows.telemetry.value_or(0) + rows.events.value_or(0) + rows.drives.value_or(0) +
           rows.charge_sessions.value_or(0);
}

QString historyClearedNote(double removed, std::optional<double> bytes) {
    return grouped(removed) + QStringLiteral(" rows deleted \u2014 now ") + QString::fromStdString(formatBytes(bytes));
}

QString accessClearedNote(std::optional<double> removed, std::optional<double> bytes) {
    return grouped(removed) + QStringLiteral(" access log rows deleted \u2014 now ") +
           QString::fromStdString(formatBytes(bytes));
}

}  // namespace qv::app::pages::storage
