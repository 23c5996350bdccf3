#pragma once
// The period presets of the history pages: the table, a page's saved preset
// and the time window of a preset. The bar that chooses one is `RangeBar`.

#include <QString>
#include <QTimeZone>
#include <array>
#include <optional>
#include <string_view>

#include "core/store/PreferenceKeys.h"

namespace qv::design {

struct RangePreset {
    QString id;
    int days;
    QString title;
};

// "1d" "7d" "30d" "1y" "All", in the bar's order.
const std::array<RangePreset, 5>& rangePresets();

inline const QString kCustomRange = QStringLiteral("custom");

// The page's saved preset: one of the five ids or "custom", "1d" for
// anything else. The first call of an installation forgets both pages'
// presets once, so both start again from the default.
// `pageKey`: prefs::chargesRangePreset or prefs::drivesRangePreset.
QString loadRangePreset(const prefs::Key<prefs::Text>& pageKey);

struct RangeWindow {
    double from = 0;  // ms since 1970
    double to = 0;    // now
};

// "1d" runs from the start of today; other ids go back their days, and an id
// without a row ("custom" included) 30 days.
RangeWindow rangePresetWindow(const QString& id, std::optional<double> nowMs = std::nullopt,
                              const QTimeZone& zone = QTimeZone::systemTimeZone());

}  // namespace qv::design
