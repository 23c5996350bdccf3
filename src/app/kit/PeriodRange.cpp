#include "app/kit/PeriodRange.h"

#include <QDateTime>
#include <chrono>
#include <cmath>

#include "core/store/Store.h"

namespace qv::design {

namespace {
constexpr double kDayMs = 86'400'000;
constexpr int kFallbackDays = 30;
const QString kDefaultPreset = QStringLiteral("1d");
}  // namespace

const std::array<RangePreset, 5>& rangePresets() {
    static const std::array<RangePreset, 5> presets{{
        {QStringLiteral("1d"), 1, QStringLiteral("Today")},
        {QStringLiteral("7d"), 7, QStringLiteral("7d")},
        {QStringLiteral("30d"), 30, QStringLiteral("30d")},
        {QStringLiteral("1y"), 365, QStringLiteral("1y")},
        {QStringLiteral("All"), 3650, QStringLiteral("All")},
    }};
    return presets;
}

QString loadRangePreset(SharedDefaults& defaults, std::string_view pageKey) {
    if (!defaults.boolean(kRangeMigrationKey)) {
        defaults.update([](Json& root) {
            root.erase(std::string(kChargesPresetKey));
            root.erase(std::string(kDrivesPresetKey));
            root[std::string(kRangeMigrationKey)] = true;
        });
    }
    const auto stored = defaults.string(pageKey);
    if (!stored) return kDefaultPreset;
    const QString text = QString::fromStdString(*stored);
    if (text == kCustomRange) return text;
    for (const auto& preset : rangePresets())
        if (preset.id == text) return text;
    return kDefaultPreset;
}

QString loadRangePreset(std::string_view pageKey) { return loadRangePreset(Store::shared(), pageKey); }

RangeWindow rangePresetWindow(const QString& id, std::optional<double> nowMs, const QTimeZone& zone) {
    const double to =
        nowMs ? *nowMs
              : std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
    if (id == QStringLiteral("1d")) {
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(to)), zone);
        return {static_cast<double>(now.date().startOfDay(zone).toMSecsSinceEpoch()), to};
    }
    int days = kFallbackDays;
    for (const auto& preset : rangePresets())
        if (preset.id == id) days = preset.days;
    return {to - days * kDayMs, to};
}

}  // namespace qv::design
