#pragma once
// The type sizes of the Diagnosis page's figures: its title, the health
// index, the motor chips, the thermal map's plates (scaled with the drawing) and the tyre
// pills' pressures.

#include <QtGlobal>

namespace qv::design::type {

inline constexpr qreal kDiagnosisTitle = 26;
inline constexpr qreal kHealthIndex = 30;
inline constexpr qreal kPackPlateCaption = 11;
inline constexpr qreal kMotorPlateCaption = 9;
inline constexpr qreal kPackPlateFigure = 22;
inline constexpr qreal kMotorPlateFigure = 14;
inline constexpr qreal kPlateNote = 8.5;
inline constexpr qreal kTyreFigure = 20;
inline constexpr qreal kDiagnosisChipFigure = 13;

}  // namespace qv::design::type
