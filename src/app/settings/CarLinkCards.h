#pragma once
// The settings' rows that lead to pages of their own about the cars: the
// driving view's readings (a page over the settings) and the Tesla accounts.

#include <QWidget>

namespace qv::app::pages::settings {
struct SettingsCardContext;
}

namespace qv::app::pages {

// "Full-screen drive view": opens the readings' layout over the settings.
QWidget* makeDrivingViewRow(settings::SettingsCardContext& context, QWidget* parent);
// "Tesla accounts": opens the car accounts page over the settings.
QWidget* makeTeslaAccountsRow(settings::SettingsCardContext& context, QWidget* parent);

}  // namespace qv::app::pages
