#pragma once
// Status tones: the legible text colour and the fill colour of each, the tone
// of an alert's severity, and the stable colour of a graph series. Colours,
// no widgets.

#include <QString>
#include <optional>
#include <string_view>

#include "app/design/Colors.h"

namespace qv::design {

enum class QVTone { Good, Warning, Serious, Critical, Info, Neutral, Antimold };

// Text on the page background: themed per appearance.
design::Color toneTextColor(QVTone tone);
// Bars, dots and rings: the four status tones are fixed colours, the others
// their text colour.
design::Color toneColor(QVTone tone);

// Case-blind: "critical", "serious", "warning"; "info" is neutral (an
// informational alert is not highlighted); anything else warns.
QVTone toneForSeverity(std::optional<std::string_view> severity);

// One of twelve fixed colours, chosen by a hash of the UTF-16 units of the
// name, so a series keeps its colour across runs and machines.
int seriesColorIndex(const QString& name);
design::Color seriesColor(const QString& name);

}  // namespace qv::design
