// The member's appearance as the model changes it. The design system's
// preference is its one owner; the model writes through it and keeps the car
// list's copy and the server in step.

#include "app/design/Appearance.h"
#include "app/model/AppModel.h"
#include "app/model/AppModelRecords.h"
#include "app/model/ServerCalls.h"
#include "core/store/AppearanceSetting.h"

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
    if (records_->summary && records_->summary->settings)
        modifySummary([&](std::optional<Summary>& summary) { summary->settings->theme = value; });
    reloadWidgets();
    if (!authed_ || isDemo()) return;
    // The local choice stands whatever the server answers.
    themeRunner_.start([value] { server::saveSettings(Json{{"theme", value}}); }, [] {}, [](std::exception_ptr) {});
}

void AppModel::adoptServerTheme() {
    if (!records_->summary || !records_->summary->settings || !records_->summary->settings->theme) return;
    const std::string theme = *records_->summary->settings->theme;
    if (!changesAppearance(theme)) return;
    design::AppearancePreference::instance().set(theme);
    reloadWidgets();
}

}  // namespace qv::app
