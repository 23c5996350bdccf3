#include "app/design/WidgetSkins.h"

#include <algorithm>

#include "app/design/Colors.h"
#include "app/design/Fonts.h"

namespace qv::design {

namespace {

QColor hex(std::string_view text, double opacity = 1.0) { return hexColor(text, opacity).light(); }

WidgetSkin lightSkin() {
    return {"light",        hex("#ffffff"), hex("#0a0a09"),       hex("#3d3c38"), hex("#85837b"), hex("#a8a69d"),
            hex("#2a78d6"), hex("#efeee9"), hex("#0a0a09", 0.10), hex("#006300"), hex("#855c00"), hex("#ac2020"),
            true,           false};
}

WidgetSkin darkSkin() {
    return {"dark",
            hex("#151514"),
            hex("#fafaf8"),
            hex("#b9b7ae"),
            hex("#807e77"),
            hex("#605e58"),
            hex("#4a91e8"),
            hex("#1e1e1c"),
            hex("#fafaf8", 0.11),
            hex("#3cc23c"),
            hex("#f0ae21"),
            hex("#f37070"),
            true,
            true};
}

WidgetSkin artSkin() {
    return {"art",          hex("#f2eee3"), hex("#141414"),       hex("#403d36"), hex("#6e6a61"), hex("#a09a86"),
            hex("#f2761b"), hex("#ece7d8"), hex("#141414", 0.12), hex("#006300"), hex("#855c00"), hex("#ac2020"),
            true,           false};
}

WidgetSkin spaceSkin() {
    return {"space",
            hex("#101b2f"),
            hex("#edf4ff"),
            hex("#c0cde2"),
            hex("#9aadc7"),
            hex("#899db9"),
            hex("#72ddf7"),
            hex("#17253d"),
            hex("#bfdaff", 0.16),
            hex("#6cdda8"),
            hex("#f3c674"),
            hex("#ff8b9c"),
            true,
            true};
}

}  // namespace

WidgetSkin WidgetSkin::named(std::string_view name) {
    if (name == "space") return spaceSkin();
    if (name == "art") return artSkin();
    if (name == "dark") return darkSkin();
    return lightSkin();
}

WidgetSkin WidgetSkin::automatic(Scheme system) {
    WidgetSkin skin = system == Scheme::Dark ? darkSkin() : lightSkin();
    skin.name = "auto";
    skin.forcesScheme = false;
    return skin;
}

WidgetSkin WidgetSkin::resolve(std::string_view option, Scheme system, Appearance appAppearance) {
    if (option == "app") {
        switch (appAppearance) {
            case Appearance::Space:
                return named("space");
            case Appearance::Art:
                return named("art");
            case Appearance::Dark:
                return named("dark");
            case Appearance::Light:
                return named("light");
            case Appearance::Auto:
                return automatic(system);
        }
    }
    if (option == "art" || option == "light" || option == "dark" || option == "space") return named(option);
    return automatic(system);
}

WidgetSkin WidgetSkin::resolve(std::string_view option, Scheme system) {
    return resolve(option, system, AppearancePreference::instance().value());
}

QFont WidgetSkin::figureFont(qreal size, QFont::Weight weight) const {
    if (space()) return brandFont(true, 0.9 * size, weight);
    if (art()) return systemFont(size, QFont::Black, FontDesign::Default, FontWidth::Compressed);
    return systemFont(size, weight, FontDesign::Rounded);
}

QFont WidgetSkin::captionFont(qreal size) const {
    if (space()) return brandFont(false, size, QFont::Medium);
    if (art()) return systemFont(size, QFont::DemiBold, FontDesign::Monospaced);
    return systemFont(size, QFont::Medium);
}

QFont WidgetSkin::nameFont(qreal size, QFont::Weight weight) const {
    if (space()) return brandFont(false, size, weight);
    if (art()) return systemFont(size, QFont::Bold, FontDesign::Default, FontWidth::Condensed);
    return systemFont(size, weight);
}

QColor widgetSentryRed() { return QColor::fromRgbF(0.94f, 0.25f, 0.27f); }
QColor widgetGlowInner() { return QColor::fromRgbF(1.0f, 1.0f, 0.92f); }
QColor widgetGlowOuter() { return QColor::fromRgbF(1.0f, 0.98f, 0.84f); }

double widgetScale(double offeredHeight, double designHeight) {
    if (!(designHeight > 0)) return 1;
    return std::min(std::max(offeredHeight / designHeight, 0.76), 1.0);
}

}  // namespace qv::design
