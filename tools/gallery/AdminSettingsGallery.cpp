// The administrator's settings cards inside a card as the settings page
// shows them (made once the page has loaded, as a card made late fills at
// once): loaded from sample settings, people and a streaming report, and
// after a failed load (nothing filled, no report yet); narrow and wide.
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/design/CardStyle.h"
#include "app/design/PageFrame.h"
#include "app/design/TextStyles.h"
#include "app/model/AppModel.h"
#include "app/model/DelayClock.h"
#include "app/page/PageContext.h"
#include "app/services/CarCommandService.h"
#include "app/settings/AdminSettingsCards.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsGroups.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsSectionBox.h"
#include "app/settings/SettingsState.h"
#include "app/shell/Router.h"
#include "core/model/Account.h"

namespace {
using namespace qv::app;
using namespace qv::app::pages::settings;

constexpr const char* kAdminSettings = R"({
  "allow_signups": true, "poll_enabled": true, "poll_minutes": 10, "poll_driving_minutes": 0.5,
  "poll_alerts_hours": 6, "streaming_mode": "adaptive", "realtime_limit_week": 10, "realtime_minutes": 15,
  "smtp": {"host": "smtp.example.com", "port": 587, "user": "quorvel@example.com",
           "from": "Quorvel <quorvel@example.com>", "secure": false, "has_pass": true, "configured": true,
           "admin_notify_email": "alex@example.com", "support_email": "support@example.com"},
  "apns": {"team_id": "AB12CD34EF", "key_id": "XYZ987WVU6", "bundle_id": "com.quorvel.app", "has_key": true,
           "configured": true, "devices": 2}
})";

constexpr const char* kUsers = R"({"users": [
  {"id": 1, "email": "alex@example.com", "name": "Alex Morgan", "role": "admin", "created_at": 1762830000000,
   "calls_month": 1920, "usd_month": 2.84},
  {"id": 2, "email": "sam@example.com", "name": "Sam Rivera", "role": "user", "created_at": 1779246000000,
   "calls_month": 412, "usd_month": 0.61},
  {"id": 3, "email": "jo@example.com", "name": "Jo Becker", "role": "user", "created_at": 1794366000000,
   "deletion_requested_at": 1797217200000}
]})";

constexpr const char* kStreaming = R"({
  "mode": "adaptive", "profiles": {"charge": 10, "drive": 1, "idle": 30, "watch": 5},
  "cars": [
    {"vin": "5YJ3E7EB2NF000001", "name": "Nova", "streaming": true, "current": "watch", "desired": "drive",
     "watching": true, "pushes_today": 4, "last_switch": {"reason": "drive started"}},
    {"vin": "7SAYGDEE9PF000002", "name": "Comet", "streaming": false, "current": "idle", "pushes_today": 0}
  ]
})";

constexpr const char* kSummary = R"({
  "poller": {"last_run": 1797300000000, "last_result": {"polled": ["5YJ3E7EB2NF000001", "7SAYGDEE9PF000002"]}}
})";

class AdminCardSample : public QWidget {
public:
    AdminCardSample(const char* key, QWidget* (*maker)(SettingsCardContext&, QWidget*), bool loaded) {
        model_.setSummary(qv::decode<qv::Summary>(kSummary));
        if (loaded)
            state_.showLoaded(qv::decode<qv::ServerSettings>(kAdminSettings),
                              qv::decode<qv::AdminUsersResponse>(kUsers).users.value_or(std::vector<qv::AdminUser>{}),
                              qv::decode<qv::StreamingStatus>(kStreaming));
        else
            state_.showLoaded(std::nullopt);
        // In its section, with the heading, note and footer the page gives it.
        auto* column = qv::design::pageColumn(this);
        const auto* frame = qv::app::pages::findSettingsSectionFrame(QString::fromLatin1(key));
        auto* box = new qv::app::pages::SettingsSectionBox(*frame, maker(cardContext_, nullptr), this);
        if (QLatin1String(key) == QLatin1String("people"))
            box->setTitle(qv::app::pages::peopleTitle(state_.users().size()));
        column->addWidget(box);
        column->addStretch(1);
    }

private:
    AppModel model_;
    shell::Router router_;
    CarCommandService commands_{model_};
    PageContext context_{model_, router_.requests(), commands_};
    SettingsState state_{model_};
    TimerDelayClock clock_{this};
    SettingsSaver saver_{state_, clock_};
    SettingsCardContext cardContext_{context_, state_, saver_};
};

struct Scene {
    const char* name;
    const char* key;  // its section
    QWidget* (*maker)(SettingsCardContext&, QWidget*);
};
const Scene kScenes[] = {
    {"polling", "admin", makePollingCard},         {"streaming", "streaming", makeStreamingCard},
    {"people", "people", makePeopleCard},          {"mail", "email", makeMailCard},
    {"applepush", "applepush", makeApplePushCard}, {"tools", "tools", makeAdminToolsCard},
};

// Every card loaded and failed, at a narrow and a wide page.
const bool kRegistered = [] {
    for (const auto& scene : kScenes)
        for (const bool loaded : {true, false})
            for (const int width : {800, 1600}) {
                const std::string name = std::string("settings-admin-") + scene.name + (loaded ? "" : "-failed") + "-" +
                                         std::to_string(width);
                qv::gallery::pages().push_back(
                    {QString::fromStdString(name),
                     [key = scene.key, maker = scene.maker, loaded] { return new AdminCardSample(key, maker, loaded); },
                     QSize(width, 0)});
            }
    return true;
}();

}  // namespace
