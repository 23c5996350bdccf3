#pragma once
// The looks of the desktop widgets: one theme choice per widget resolves to
// a skin (its colours and fonts), so every part of a widget card draws with
// the skin it is given and reads no setting of its own. Only "app" reads the
// application's appearance.

#include <QColor>
#include <QFont>
#include <string>
#include <string_view>

#include "app/design/Appearance.h"

namespace qv::design {

struct WidgetSkin {
    std::string name;  // "auto", "art", "light", "dark", "space"
    QColor paper;
    QColor ink;
    QColor ink2;
    QColor muted;
    QColor faint;
    QColor accent;
    QColor chip;
    QColor hairline;
    QColor good;
    QColor warning;
    QColor critical;
    bool forcesScheme = false;  // the plate sets its own scheme (every skin but the automatic one)
    bool dark = false;

    bool operator==(const WidgetSkin&) const = default;

    // "auto": the automatic skin for `system`; "app": the skin the
    // application's appearance names (its "auto" the automatic one); the
    // other four by name; anything else reads as "auto".
    static WidgetSkin resolve(std::string_view option, Scheme system, Appearance appAppearance);
    static WidgetSkin resolve(std::string_view option, Scheme system);  // the stored appearance
    static WidgetSkin named(std::string_view name);                     // space, art, dark; else light
    static WidgetSkin automatic(Scheme system);

    QFont figureFont(qreal size, QFont::Weight weight) const;
    QFont captionFont(qreal size) const;
    QFont nameFont(qreal size, QFont::Weight weight) const;
    bool art() const { return name == "art"; }
    bool space() const { return name == "space"; }
};

// The symbol colour of a sentry tile that is on, in every skin.
QColor widgetSentryRed();
// The headlight glow's two warm whites.
QColor widgetGlowInner();
QColor widgetGlowOuter();

// The scale a card of `designHeight` is built at in `offeredHeight`: never
// above 1, never below 0.76.
double widgetScale(double offeredHeight, double designHeight);

}  // namespace qv::design
