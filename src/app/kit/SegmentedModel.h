#pragma once
// Selection rules and measures shared by the segmented controls and the theme
// switch; no widgets here, so the rules can be tested on their own.

#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

#include "app/design/Appearance.h"

namespace qv::design {

// The track's inset around the segments and the gap between two of them.
inline constexpr qreal kSegmentTrackPadding = 2;
inline constexpr qreal kSegmentGap = 1;

struct ThemeOption {
    QString id;
    QString title;
};

// The five appearances, in the order the switch shows them.
const std::array<ThemeOption, 5>& themeOptions();

// Options are told apart by position: every option whose value equals the
// selection is drawn selected, and a value that matches none selects nothing.
std::vector<bool> selectedFlags(const std::vector<QVariant>& values, const QVariant& selection);

// What a click on a theme option writes: nothing when it is already chosen.
std::optional<QString> themeSwitchWrite(const QString& selection, const QString& clicked);

// Corner radius of the track (and of other framed controls).
qreal frameRadius(design::Appearance appearance);
// Corner radius of the raised pill behind the chosen option.
qreal pillRadius(design::Appearance appearance);

// Option rectangles of a row of options: 2 pt padding, 1 pt gaps. With
// `stretch` the options share the inner width equally; otherwise each keeps
// its natural width, from the left.
std::vector<qreal> rowWidths(const std::vector<qreal>& natural, qreal available, bool stretch);

}  // namespace qv::design
