#pragma once
// The intro's own colours and corner radii: its paper, ink and accent roles,
// which follow the appearance, and the fixed colours of the four theme
// previews, which look the same under every appearance.

#include <QColor>
#include <QString>
#include <vector>

#include "app/design/Appearance.h"
#include "app/design/Colors.h"

namespace qv::design::intro {

Color paper();
Color ink();
Color muted();
Color accent();
Color deepAccent();
Color card();
Color hairline();  // button borders, chips, streets
Color dot();       // the dots of the pages not in view (drawn at 0.4)
Color chipText();
Color surface();  // the map panel and the alert row
Color warning();
Color batteryGlow();
Color route();
Color startDot();
Color endDot();

// 9 in "space", 7 in "art", 11 otherwise: the rounded buttons, the map panel.
qreal buttonRadius(Appearance appearance);
// 6 in "space", 4 in "art", 7 otherwise: the alert row.
qreal alertRowRadius(Appearance appearance);
// The title's letter spacing: 0 in "space", 0.2 in "art", −1 otherwise.
qreal titleTracking(Appearance appearance);

// One theme of the theme page, in its own colours.
struct ThemeChoice {
    QString id;
    QString name;
    QString detail;
    QColor paper;
    QColor ink;
    QColor accent;
    QString car;
};
const std::vector<ThemeChoice>& themeChoices();

}  // namespace qv::design::intro
