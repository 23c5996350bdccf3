#pragma once
// The light a car picture's headlights throw: a warm white core and a softer
// yellowish spill, the same in every appearance.

#include <QColor>

namespace qv::design::headlights {

inline QColor core() { return QColor::fromRgbF(1, 1, 0.92f); }
inline QColor spill() { return QColor::fromRgbF(1, 0.98f, 0.84f); }

}  // namespace qv::design::headlights
