#pragma once
// The rules of the readout rows, apart from their widgets: how a value is
// split into a main and a trailing part, which of the three row layouts a
// width allows, and how far a bar fills.

#include <QString>
#include <optional>

namespace qv::design {

// The separator between a value's main and extra part.
inline const QString kValueSeparator = QStringLiteral(" \u00B7 ");

struct KeyValueParts {
    QString head;
    std::optional<QString> tail;
    bool tailIsNote = false;
    QString whole;
    bool operator==(const KeyValueParts&) const = default;
};

// A present, non-empty note wins; else the first " · " splits the value and
// the dot moves to the start of the tail ("· 86 %").
KeyValueParts splitKeyValue(const QString& value, const std::optional<QString>& note);

enum class KeyValueLayout {
    OneLine,  // label … value on one line
    Stacked,  // label … head over tail
    Column,   // label, then the value right-aligned under it
};

// Gap after the label, the only space between label and value.
inline constexpr qreal kKeyValueLabelGap = 32;

// The first layout whose ideal width fits the offered width, else the last.
KeyValueLayout chooseKeyValueLayout(qreal offered, qreal labelWidth, qreal oneLineWidth, qreal stackedWidth);

// Width of a bar's fill: the fraction clamped to 0…1.
qreal barFillWidth(qreal width, double fraction);

}  // namespace qv::design
