// The member's account cards of the settings page, loaded and not loaded
// (the first read failed): account with deletion, display, virtual key, the
// watch row and the desktop links; the own-password sheet; and the watch pairing page with no code,
// a live one, an expired one with a failed renewal, and in the demo. At
// 800, 1000 and 1600 points wide.

#include <QVBoxLayout>

#include "Gallery.h"
#include "app/design/CardStyle.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/model/AppModel.h"
#include "app/model/DelayClock.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/services/CarCommandService.h"
#include "app/settings/OwnPasswordSheet.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "app/settings/WatchPairingPage.h"
#include "app/shell/Router.h"
#include "core/model/OnDemandReader.h"

namespace {
using namespace qv::app;

constexpr const char* kAccountSummary = R"({
  "settings": {"units_distance": "km", "units_temp": "C", "units_pressure": "kPa", "has_password": false,
    "user": {"id": 7, "email": "driver@quorvel.test", "role": "member"}},
  "tesla_setup": {"state": "key", "can_connect": true, "connected_accounts": 1, "cars": [],
    "key_url": "https://www.tesla.com/_ak/cars.example.net"},
  "vehicles": [
    {"vin": "5YJ3E7EB2NF000001", "name": "Nova", "state": "online", "key_paired": true},
    {"vin": "7SAYGDEE9PF000002", "name": "Comet", "state": "asleep", "key_paired": false},
    {"vin": "LRW3E7FA1NC000003", "name": "", "state": "offline"}
  ]
})";

// The cards as the page's frame would show them: a heading over each.
class AccountCardsSample : public QWidget {
public:
    explicit AccountCardsSample(bool loaded) {
        if (loaded) {
            model_.setSummary(qv::decode<qv::Summary>(kAccountSummary));
            model_.setUser(model_.summary()->settings->user);
        }
        auto* content = new QWidget;
        auto* column = qv::design::pageColumn(content);
        column->setSpacing(qv::design::spacing::kMedium);
        const std::pair<const char*, const char*> sections[] = {{anchor::account, "Account"},
                                                                {anchor::display, "Display"},
                                                                {anchor::virtualKey, "Virtual key"},
                                                                {anchor::watch, "Apple Watch"},
                                                                {anchor::siri, "Links & shortcuts"}};
        for (const auto& [anchor, title] : sections) {
            column->addWidget(new qv::design::SectionLabel(QString::fromUtf8(title), content));
            auto* card = new qv::design::Card(true);
            auto* inside = new QVBoxLayout(card);
            inside->setContentsMargins(0, 0, 0, 0);
            inside->addWidget(pages::settings::settingsCardMaker(QLatin1String(anchor))(cards_, card));
            column->addWidget(card);
        }
        column->addStretch(1);
        // What the page's first load tells the cards, from the car list's settings.
        if (loaded) emit state_.filled();
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new qv::design::QuietScrollArea(content, this));
    }

private:
    AppModel model_;
    shell::Router router_;
    CarCommandService commands_{model_};
    PageContext context_{model_, router_.requests(), commands_};
    TimerDelayClock clock_{this};
    pages::settings::SettingsState state_{model_};
    pages::settings::SettingsSaver saver_{state_, clock_};
    pages::settings::SettingsCardContext cards_{context_, state_, saver_};
};

// The intents and links card alone, with the selected car's VIN in the links.
class LinksCardSample : public QWidget {
public:
    explicit LinksCardSample(bool loaded) {
        if (loaded) model_.setSummary(qv::decode<qv::Summary>(kAccountSummary));
        auto* content = new QWidget;
        auto* column = qv::design::pageColumn(content);
        column->addWidget(new qv::design::SectionLabel(QStringLiteral("Links & shortcuts"), content));
        auto* card = new qv::design::Card(true);
        auto* inside = new QVBoxLayout(card);
        inside->setContentsMargins(0, 0, 0, 0);
        inside->addWidget(pages::settings::settingsCardMaker(QLatin1String(anchor::siri))(cards_, card));
        column->addWidget(card);
        column->addStretch(1);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new qv::design::QuietScrollArea(content, this));
    }

private:
    AppModel model_;
    shell::Router router_;
    CarCommandService commands_{model_};
    PageContext context_{model_, router_.requests(), commands_};
    TimerDelayClock clock_{this};
    pages::settings::SettingsState state_{model_};
    pages::settings::SettingsSaver saver_{state_, clock_};
    pages::settings::SettingsCardContext cards_{context_, state_, saver_};
};

enum class Watch { none, live, expired, demo };

class WatchSample : public QWidget {
public:
    explicit WatchSample(Watch show) {
        if (show == Watch::demo)
            model_.setSummary(qv::decode<qv::Summary>(R"({"settings": {"user": {"id": 1, "demo": true}}})"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* page = new pages::WatchPairingPage(context_, this);
        page->setClock([] { return 1000.0; });
        if (show == Watch::live)
            page->showState(pages::WatchCodeHeld::received(QStringLiteral("482913"), 300, 1000 - 283), {});
        if (show == Watch::expired)
            page->showState(pages::WatchCodeHeld::received(QStringLiteral("482913"), 300, 1000 - 400),
                            QStringLiteral("Server error (HTTP 503)"));
        layout->addWidget(page);
    }

private:
    AppModel model_;
    shell::Router router_;
    CarCommandService commands_{model_};
    PageContext context_{model_, router_.requests(), commands_};
};

GALLERY_PAGE(
    "settings-account-loaded-800", [] { return new AccountCardsSample(true); }, QSize(800, 600));
GALLERY_PAGE(
    "settings-account-loaded-1000", [] { return new AccountCardsSample(true); }, QSize(1000, 700));
GALLERY_PAGE(
    "settings-account-loaded-1600", [] { return new AccountCardsSample(true); }, QSize(1600, 1000));
GALLERY_PAGE(
    "settings-account-failing-800", [] { return new AccountCardsSample(false); }, QSize(800, 600));
GALLERY_PAGE(
    "settings-account-failing-1600", [] { return new AccountCardsSample(false); }, QSize(1600, 1000));
GALLERY_PAGE(
    "settings-links-intents-800", [] { return new LinksCardSample(true); }, QSize(800, 600));
GALLERY_PAGE(
    "settings-links-intents-1000", [] { return new LinksCardSample(false); }, QSize(1000, 700));
GALLERY_PAGE(
    "settings-links-intents-1600", [] { return new LinksCardSample(true); }, QSize(1600, 1000));
GALLERY_PAGE(
    "settings-own-password", [] { return new pages::OwnPasswordSheet(false, {}); }, QSize(400, 300));
GALLERY_PAGE(
    "settings-watch-none-800", [] { return new WatchSample(Watch::none); }, QSize(800, 600));
GALLERY_PAGE(
    "settings-watch-live-1000", [] { return new WatchSample(Watch::live); }, QSize(1000, 700));
GALLERY_PAGE(
    "settings-watch-expired-1600", [] { return new WatchSample(Watch::expired); }, QSize(1600, 1000));
GALLERY_PAGE(
    "settings-watch-demo-800", [] { return new WatchSample(Watch::demo); }, QSize(800, 600));

}  // namespace
