// The settings' car cards as the page shows them, in the page's column:
// loaded (two cars, rates, Anti Mold on for one of them) and failing (the
// Anti Mold list and the settings did not load; no cars yet).

#include <QScrollArea>
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/design/CardStyle.h"
#include "app/design/PageFrame.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/TextStyles.h"
#include "app/model/AppModel.h"
#include "app/model/DelayClock.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/services/CarCommandService.h"
#include "app/settings/DrivingLayoutPage.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "app/shell/Router.h"
#include "core/model/OnDemandReader.h"

namespace qv::gallery {
namespace {

using namespace qv::app;

constexpr const char* kCarsSummary = R"({
  "tesla": {"connected": true, "scopes": ["vehicle_cmds"]},
  "settings": {"is_admin": false, "units_distance": "km", "rate_currency": "EUR", "rate_home": 0.31,
               "rate_ac": 0.4925, "rate_dc": 0.59},
  "vehicles": [
    {"vin": "5YJ3E7EB2NF000001", "name": "Nova", "state": "online", "can_control": true, "can_manage": true,
     "model": "model3", "firmware": "2025.14.9 a1b2c3d4", "last_seen": 1797381120000, "streaming": true},
    {"vin": "7SAYGDEE9PF000002", "name": "Comet", "state": "asleep", "can_control": false, "model": "modely",
     "firmware": "2025.8.3"}
  ]
})";

constexpr const char* kAntiMold = R"({"cars": [
  {"vin": "5YJ3E7EB2NF000001", "name": "Nova", "can_control": true, "enabled": true, "minutes": 8,
   "delayMinutes": 10, "mode": "fan", "running": true, "minutes_left": 6.4, "last_run_at": 1797381120000,
   "last_run_reason": "after_drive"},
  {"vin": "7SAYGDEE9PF000002", "name": "Comet", "can_control": false, "enabled": false}
]})";

// Never fires: the gallery saves nothing.
class StillClock : public DelayClock {
public:
    std::uint64_t after(double, std::function<void()>) override { return 0; }
    void cancel(std::uint64_t) override {}
};

class CarCardsSample : public QWidget {
public:
    explicit CarCardsSample(bool loaded) {
        if (loaded) {
            model_.setSummary(qv::decode<qv::Summary>(kCarsSummary));
            state_.setAntiMold(*qv::decode<qv::AntiMoldList>(kAntiMold).cars);
        }
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* content = new QWidget;
        auto* column = design::pageColumn(content);
        column->setSpacing(design::spacing::kMedium);
        const std::pair<const char*, const char*> sections[] = {
            {anchor::driving, "Driving"},   {anchor::antiMold, "Anti Mold"}, {anchor::rates, "Electricity rates"},
            {anchor::vehicles, "Vehicles"}, {anchor::tesla, "Tesla"},
        };
        for (const auto& [anchor, title] : sections) {
            auto* card = new design::Card(true);
            auto* inside = new QVBoxLayout(card);
            inside->setContentsMargins(0, 0, 0, 0);
            inside->setSpacing(design::spacing::kCompact);
            inside->addWidget(new design::SectionLabel(QString::fromUtf8(title), card));
            inside->addWidget(pages::settings::settingsCardMaker(QLatin1String(anchor))(cardContext_, card));
            column->addWidget(card);
        }
        column->addStretch(1);
        outer->addWidget(new design::QuietScrollArea(content, this));
        // The filling a load ends with: the rates take the car list's settings.
        emit state_.filled();
    }

private:
    AppModel model_;
    shell::Router router_;
    CarCommandService commands_{model_};
    PageContext context_{model_, router_.requests(), commands_};
    StillClock clock_;
    pages::settings::SettingsState state_{model_};
    pages::settings::SettingsSaver saver_{state_, clock_};
    pages::settings::SettingsCardContext cardContext_{context_, state_, saver_};
};

GALLERY_PAGE(
    "settings-cars-loaded-800", [] { return new CarCardsSample(true); }, QSize(800, 600));
GALLERY_PAGE(
    "settings-cars-loaded-1000", [] { return new CarCardsSample(true); }, QSize(1000, 700));
GALLERY_PAGE(
    "settings-cars-loaded-1600", [] { return new CarCardsSample(true); }, QSize(1600, 1000));
GALLERY_PAGE(
    "settings-cars-failing-800", [] { return new CarCardsSample(false); }, QSize(800, 600));
GALLERY_PAGE(
    "settings-cars-failing-1000", [] { return new CarCardsSample(false); }, QSize(1000, 700));
GALLERY_PAGE(
    "settings-cars-failing-1600", [] { return new CarCardsSample(false); }, QSize(1600, 1000));
GALLERY_PAGE(
    "settings-drivinglayout-800", [] { return new pages::DrivingLayoutPage; }, QSize(800, 600));
GALLERY_PAGE(
    "settings-drivinglayout-1600", [] { return new pages::DrivingLayoutPage; }, QSize(1600, 1000));

}  // namespace
}  // namespace qv::gallery
