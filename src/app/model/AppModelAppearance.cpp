// The member's appearance as the model changes it. The design system's
// preference is its one owner; the model writes through it and keeps the car
// list's copy and the server in step.
//
// The local choice stands: a theme picked here is kept as "awaiting the
// server" until a summary shows it back. Meanwhile a refresh, a wake or a
// sign-in brings the server's older theme, which must not undo the choice;
// the save is sent again instead. Once the server agrees, a theme chosen on
// another device is taken over as before.

#include "app/design/Appearance.h"
#include "app/model/AppModel.h"
#include "app/model/AppModelRecords.h"
#include "core/model/ServerSettings.h"
#include "core/net/API.h"
#include "core/net/SessionCalls.h"
#include "core/store/AppearanceSetting.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"

namespace qv::app {

namespace {
// A known appearance other than the one in force: the only kind worth writing.
bool changesAppearance(const std::string& value) {
    return appearance::isKnown(value) &&
           design::AppearancePreference::instance().text() != QString::fromStdString(value);
}
}  // namespace

void AppModel::applyAppearance(const std::string& value) {
    if (!changesAppearance(value)) return;
    design::AppearancePreference::instance().set(value);
    prefs::set(prefs::appearanceAwaitingServer, value);
    if (records_->summary && records_->summary->settings)
        modifySummary([&](std::optional<Summary>& summary) { summary->settings->theme = value; });
    reloadWidgets();
    saveThemeToServer(value);
}

void AppModel::saveThemeToServer(const std::string& value) {
    if (!authed_ || isDemo()) return;
    // The local choice stands whatever the server answers; a failed save is
    // sent again by the next refresh that finds the server still disagreeing.
    themeRunner_.start(
        [value] {
            saveSettings(API::main(), {{"theme", JSONValue::string(value)}});
        },
        [] {}, [](std::exception_ptr) {});
}

void AppModel::adoptServerTheme() {
    if (!records_->summary || !records_->summary->settings || !records_->summary->settings->theme) return;
    const std::string theme = *records_->summary->settings->theme;
    if (const auto awaiting = prefs::get(prefs::appearanceAwaitingServer)) {
        if (*awaiting == theme || !appearance::isKnown(*awaiting)) {
            prefs::remove(prefs::appearanceAwaitingServer);
        } else {
            if (!themeRunner_.isRunning()) saveThemeToServer(*awaiting);
            return;
        }
    }
    if (!changesAppearance(theme)) return;
    design::AppearancePreference::instance().set(theme);
    reloadWidgets();
}

}  // namespace qv::app
