#pragma once
// The assistant's motion as plain functions of time: the pill and the panel
// come and go with a fade and a scale from 0.85 about their centres, the
// field's border turns to the accent, and the log glides to its end. Each
// runs only while `design::MotionGate` is live; otherwise the change is at
// once.

#include <QColor>

namespace qv::app::pages::assistant {

inline constexpr double kPopSeconds = 0.18;
inline constexpr double kPopFromScale = 0.85;
inline constexpr double kFocusSeconds = 0.15;
inline constexpr double kScrollSeconds = 0.2;

struct PopFrame {
    double opacity = 1;
    double scale = 1;
    bool operator==(const PopFrame&) const = default;
};

// `fraction` (0 … 1) of the way through the pop, eased out: coming, from
// clear and small to whole; going, the reverse.
PopFrame popFrame(double fraction, bool entering);

// Ease-in-out (cubic) over 0 … 1; 0 before and 1 after.
double easeInOut(double fraction);

// The field's border `focus` (0 … 1) of the way to focused: from 1 point in
// `rest` to 1.5 points in `accent`.
struct FieldBorder {
    double width = 1;
    QColor color;
};
FieldBorder fieldBorder(double focus, const QColor& rest, const QColor& accent);

// The log's scroll position `fraction` of the way from `from` to `to`,
// eased out.
int glidePosition(int from, int to, double fraction);

}  // namespace qv::app::pages::assistant
