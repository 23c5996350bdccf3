#include "app/design/Appearance.h"

#include <QCoreApplication>

#include "app/design/SystemPrefs.h"
#include "core/store/AppearanceSetting.h"

namespace qv::design {
namespace {
// Set by ScopedAppearance: wins over the stored preference.
std::optional<Appearance> forcedAppearance;
}  // namespace

Appearance parseAppearance(std::string_view text) {
    if (text == "auto") return Appearance::Auto;
    if (text == "light") return Appearance::Light;
    if (text == "dark") return Appearance::Dark;
    if (text == "art") return Appearance::Art;
    return Appearance::Space;
}

std::string_view appearanceName(Appearance appearance) {
    switch (appearance) {
        case Appearance::Auto:
            return "auto";
        case Appearance::Light:
            return "light";
        case Appearance::Dark:
            return "dark";
        case Appearance::Art:
            return "art";
        case Appearance::Space:
            return "space";
    }
    return "space";
}

AppearancePreference& AppearancePreference::instance() {
    static auto* preference = [] {
        auto* made = new AppearancePreference;  // lives until exit
        // Colours may be asked for on any thread; the preference belongs to the main one.
        if (auto* app = QCoreApplication::instance()) made->moveToThread(app->thread());
        return made;
    }();
    return *preference;
}

AppearancePreference::AppearancePreference() : value_(parseAppearance(qv::appearance::value())) {}

QString AppearancePreference::text() const {
    auto name = appearanceName(value());
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

void AppearancePreference::set(std::string_view text) {
    qv::appearance::setValue(text);
    apply(parseAppearance(qv::appearance::value()));
}

void AppearancePreference::reload() { apply(parseAppearance(qv::appearance::value())); }

void AppearancePreference::apply(Appearance next) {
    if (next == value()) return;
    value_.store(next, std::memory_order_relaxed);
    emit changed();
}

Appearance currentAppearance() {
    if (forcedAppearance) return *forcedAppearance;
    return AppearancePreference::instance().value();
}

Scheme schemeFor(Appearance appearance) {
    switch (appearance) {
        case Appearance::Light:
        case Appearance::Art:
            return Scheme::Light;
        case Appearance::Dark:
        case Appearance::Space:
            return Scheme::Dark;
        case Appearance::Auto:
            break;
    }
    return SystemPrefs::instance().darkScheme() ? Scheme::Dark : Scheme::Light;
}

Scheme currentScheme() { return schemeFor(currentAppearance()); }

ScopedAppearance::ScopedAppearance(Appearance appearance, std::optional<Scheme> autoScheme)
    : previousAppearance_(forcedAppearance) {
    auto& prefs = SystemPrefs::instance();
    if (auto dark = prefs.darkSchemeOverride()) previousScheme_ = *dark ? Scheme::Dark : Scheme::Light;
    forcedAppearance = appearance;
    if (autoScheme) prefs.setDarkSchemeForTesting(*autoScheme == Scheme::Dark);
    emit AppearancePreference::instance().changed();
}

ScopedAppearance::~ScopedAppearance() {
    forcedAppearance = previousAppearance_;
    auto& prefs = SystemPrefs::instance();
    if (previousScheme_) {
        prefs.setDarkSchemeForTesting(*previousScheme_ == Scheme::Dark);
    } else {
        prefs.setDarkSchemeForTesting(std::nullopt);
    }
    emit AppearancePreference::instance().changed();
}

}  // namespace qv::design
