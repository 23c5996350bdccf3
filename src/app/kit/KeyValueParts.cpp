#include "app/kit/KeyValueParts.h"

#include <algorithm>
#include <cmath>

namespace qv::design {

KeyValueParts splitKeyValue(const QString& value, const std::optional<QString>& note) {
    if (note && !note->isEmpty()) return {value, *note, true, value};
    const qsizetype at = value.indexOf(kValueSeparator);
    if (at < 0) return {value, std::nullopt, false, value};
    const QString rest = value.mid(at + kValueSeparator.size());
    return {value.left(at), QStringLiteral("\u00B7 ") + rest, false, value};
}

KeyValueLayout chooseKeyValueLayout(qreal offered, qreal labelWidth, qreal oneLineWidth, qreal stackedWidth) {
    if (labelWidth + kKeyValueLabelGap + oneLineWidth <= offered) return KeyValueLayout::OneLine;
    if (labelWidth + kKeyValueLabelGap + stackedWidth <= offered) return KeyValueLayout::Stacked;
    return KeyValueLayout::Column;
}

qreal barFillWidth(qreal width, double fraction) {
    // NaN reads as empty rather than poisoning the geometry.
    if (std::isnan(fraction)) return 0;
    return std::max<qreal>(0, width) * std::clamp(fraction, 0.0, 1.0);
}

}  // namespace qv::design
