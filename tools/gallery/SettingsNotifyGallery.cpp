// The settings' notification cards (the rules row, Live Activities, alert
// delivery with its push devices and lines, notification sounds) as a page
// shows them while its settings have not loaded: the gallery has no server,
// so the load fails and nothing is filled. At the content widths of an 800,
// 1000 and 1600 point window.
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/design/CardStyle.h"
#include "app/design/PageFrame.h"
#include "app/design/TextStyles.h"
#include "app/model/AppModel.h"
#include "app/model/DelayClock.h"
#include "app/page/PageContext.h"
#include "app/services/CarCommandService.h"
#include "app/services/notify/FakeNotifier.h"
#include "app/settings/DeliveryCard.h"
#include "app/settings/LiveActivitiesCard.h"
#include "app/settings/PhoneNotificationsRow.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "app/settings/SoundsCard.h"
#include "app/shell/Router.h"
#include "core/model/OnDemandReader.h"

namespace {
using namespace qv::app;
using namespace qv::app::pages::settings;

constexpr const char* kNotifySummary = R"({
  "settings": {"notify_min_severity": "warning", "notify_channel": "push"},
  "vehicles": [
    {"vin": "5YJ3E7EB2NF000001", "name": "Nova", "state": "online"},
    {"vin": "7SAYGDEE9PF000002", "name": "Comet", "state": "asleep"}
  ]
})";

class NotifyCardsSample : public QWidget {
public:
    explicit NotifyCardsSample(bool soundMissing = false) {
        probe_.answer = NotificationPermission::granted;
        notify::Notifier::install(&probe_);
        model_.setSummary(qv::decode<qv::Summary>(kNotifySummary));
        auto* column = qv::design::pageColumn(this);
        const auto section = [&](const QString& title, QWidget* content) {
            column->addWidget(new qv::design::SectionLabel(title, this));
            auto* card = new qv::design::Card(true);
            auto* inside = new QVBoxLayout(card);
            inside->setContentsMargins(0, 0, 0, 0);
            inside->addWidget(content);
            column->addWidget(card);
        };
        section(QStringLiteral("Notifications"), new PhoneNotificationsRow(cards_));
        section(QStringLiteral("Live Activities"), new LiveActivitiesCard(cards_));
        section(QStringLiteral("Delivery & automatic alerts"), new DeliveryCard(cards_));
        auto* sounds = new SoundsCard(cards_, [](auto&, auto&) {});
        if (soundMissing)
            sounds->showSoundProblem(
                QStringLiteral("Sound can\u2019t play here: its part of Quorvel is missing. "
                               "The module quorvel-sound is not installed."));
        section(QStringLiteral("Notification sounds"), sounds);
        column->addStretch(1);
    }
    ~NotifyCardsSample() override { notify::Notifier::install(nullptr); }

private:
    notify::FakeNotifier probe_;
    AppModel model_;
    shell::Router router_;
    CarCommandService commands_{model_};
    PageContext context_{model_, router_.requests(), commands_};
    TimerDelayClock clock_{this};
    SettingsState state_{model_};
    SettingsSaver saver_{state_, clock_};
    SettingsCardContext cards_{context_, state_, saver_};
};

}  // namespace

GALLERY_PAGE(
    "settings-notify-unloaded-560", [] { return new NotifyCardsSample; }, QSize(560, 0));
GALLERY_PAGE(
    "settings-notify-unloaded-760", [] { return new NotifyCardsSample; }, QSize(760, 0));
GALLERY_PAGE(
    "settings-notify-unloaded-1360", [] { return new NotifyCardsSample; }, QSize(1360, 0));
GALLERY_PAGE(
    "settings-notify-sound-missing-560", [] { return new NotifyCardsSample(true); }, QSize(560, 0));
GALLERY_PAGE(
    "settings-notify-sound-missing-1360", [] { return new NotifyCardsSample(true); }, QSize(1360, 0));
