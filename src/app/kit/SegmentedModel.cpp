#include "app/kit/SegmentedModel.h"

#include <numeric>

namespace qv::design {

namespace {}  // namespace

const std::array<ThemeOption, 5>& themeOptions() {
    static const std::array<ThemeOption, 5> options{{
        {QStringLiteral("space"), QStringLiteral("Space")},
        {QStringLiteral("art"), QStringLiteral("Art")},
        {QStringLiteral("light"), QStringLiteral("Light")},
        {QStringLiteral("dark"), QStringLiteral("Dark")},
        {QStringLiteral("auto"), QStringLiteral("Auto")},
    }};
    return options;
}

std::vector<bool> selectedFlags(const std::vector<QVariant>& values, const QVariant& selection) {
    std::vector<bool> flags;
    flags.reserve(values.size());
    for (const auto& value : values) flags.push_back(selection.isValid() && value == selection);
    return flags;
}

std::optional<QString> themeSwitchWrite(const QString& selection, const QString& clicked) {
    if (clicked == selection) return std::nullopt;
    return clicked;
}

qreal frameRadius(design::Appearance appearance) {
    switch (appearance) {
        case design::Appearance::Space:
            return 9;
        case design::Appearance::Art:
            return 7;
        default:
            return 11;
    }
}

qreal pillRadius(design::Appearance appearance) { return appearance == design::Appearance::Art ? 5 : 9; }

std::vector<qreal> rowWidths(const std::vector<qreal>& natural, qreal available, bool stretch) {
    if (!stretch || natural.empty()) return natural;
    const auto count = static_cast<qreal>(natural.size());
    const qreal inner = available - 2 * kSegmentTrackPadding - kSegmentGap * (count - 1);
    const qreal naturalSum = std::accumulate(natural.begin(), natural.end(), qreal(0));
    // Never narrower than the titles need: the row then overflows instead of clipping.
    const qreal each = std::max(inner, naturalSum) / count;
    return std::vector<qreal>(natural.size(), each);
}

}  // namespace qv::design
