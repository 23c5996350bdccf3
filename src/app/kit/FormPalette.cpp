#include "app/kit/FormPalette.h"

#include <QPalette>

#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"

namespace qv::design {

namespace {
using namespace qv::design;

void applyPalette(QWidget* widget) {
    QPalette colors = widget->palette();
    const QColor ink = titleInk();
    const QColor well = design::wellFill();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        colors.setColor(group, QPalette::Base, well);
        colors.setColor(group, QPalette::AlternateBase, well);
        colors.setColor(group, QPalette::Text, ink);
        colors.setColor(group, QPalette::WindowText, ink);
        colors.setColor(group, QPalette::Button, cardFill());
        colors.setColor(group, QPalette::ButtonText, ink);
        colors.setColor(group, QPalette::PlaceholderText, idleGrey());
        colors.setColor(group, QPalette::Highlight, accent());
        colors.setColor(group, QPalette::HighlightedText, design::pureWhite());
    }
    colors.setColor(QPalette::Disabled, QPalette::Text, idleGrey());
    colors.setColor(QPalette::Disabled, QPalette::ButtonText, idleGrey());
    colors.setColor(QPalette::Disabled, QPalette::WindowText, idleGrey());
    colors.setColor(QPalette::Disabled, QPalette::Base, well);
    colors.setColor(QPalette::Disabled, QPalette::Button, cardFill());
    widget->setPalette(colors);
}
}  // namespace

void followKitFormPalette(QWidget* widget) {
    applyPalette(widget);
    QObject::connect(&AppearancePreference::instance(), &AppearancePreference::changed, widget,
                     [widget] { applyPalette(widget); });
    QObject::connect(&SystemPrefs::instance(), &SystemPrefs::darkSchemeChanged, widget,
                     [widget] { applyPalette(widget); });
}

}  // namespace qv::design
