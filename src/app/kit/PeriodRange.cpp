#include "app/kit/PeriodRange.h"

#include <QDateTime>
#include <chrono>
#include <cmath>

#include "core/store/Preferences.h"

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

QString loadRangePreset(const prefs::Key<prefs::Text>& pageKey) {
    if (!prefs::get(prefs::rangePresetsMigrated)) {
        prefs::edit(prefs::Suite::shared, [](prefs::Edit& edit) {
            edit.remove(prefs::chargesRangePreset);
            edit.remove(prefs::drivesRangePreset);
            edit.set(prefs::rangePresetsMigrated, true);
        });
    }
    const auto stored = prefs::get(pageKey);
    if (!stored) return kDefaultPreset;
    const QString text = QString::fromStdString(*stored);
    if (text == kCustomRange) return text;
    for (const auto& preset : rangePresets())
        if (preset.id == text) return text;
    return kDefaultPreset;
}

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
