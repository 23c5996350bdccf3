// The alerts page with many and few events, empty, filtered and failing; the
// event detail sheet; the rules page with the desktop's notifications on and
// blocked; at 800 and 1000 points wide.
#include <QAbstractButton>
#include <QDateTime>
#include <QLineEdit>
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/alerts/AlertFilterBar.h"
#include "app/alerts/AlertsPage.h"
#include "app/alerts/EventDetailSheet.h"
#include "app/alerts/RuleRows.h"
#include "app/alerts/RulesPage.h"
#include "app/kit/Chips.h"
#include "app/kit/SearchField.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/services/CarCommandService.h"
#include "app/services/notify/FakeNotifier.h"
#include "app/shell/Router.h"
#include "core/model/OnDemandReader.h"

namespace {
using namespace qv::app;

constexpr const char* kSummary = R"({
  "settings": {"units_distance": "km", "units_pressure": "bar", "notify_plan": "balanced",
    "notify_min_severity": "serious", "notify_channel": "push",
    "notify_cars": {"5YJ3E7EB2NF000001": true, "7SAYGDEE9PF000002": false},
    "notify_snooze": {"7SAYGDEE9PF000002": 4102444800000}},
  "vehicles": [
    {"vin": "5YJ3E7EB2NF000001", "name": "Nova", "state": "online"},
    {"vin": "7SAYGDEE9PF000002", "name": "Comet", "state": "asleep"}
  ]
})";

constexpr const char* kRules = R"({
  "defs": [
    {"key": "lowBattery", "label": "Battery low", "group": "Battery", "type": "number", "unit": "%", "suggest": 20},
    {"key": "chargeComplete", "label": "Charging complete", "group": "Charging", "type": "bool"},
    {"key": "chargeFault", "label": "Charging stopped with a fault", "group": "Charging", "type": "bool"},
    {"key": "speeding", "label": "Speed above", "group": "Driving", "type": "number", "unit": "mph", "suggest": 75},
    {"key": "tirePressure", "label": "Tyre pressure low", "group": "Tyres", "type": "number", "unit": "press",
     "suggest": 2.6},
    {"key": "sentryAlert", "label": "Sentry event", "group": "Security", "type": "bool"},
    {"key": "automationRan", "label": "Automation ran", "type": "bool"}
  ],
  "values": {"lowBattery": 15, "chargeComplete": true, "chargeFault": true, "speeding": 0, "tirePressure": 2.4,
             "sentryAlert": true, "automationRan": false},
  "plans": [
    {"key": "essential", "label": "Essential", "summary": "Only what needs you now.",
     "rules": {"lowBattery": 10, "chargeFault": true, "sentryAlert": true, "tirePressure": 2.4}},
    {"key": "balanced", "label": "Balanced", "summary": "The everyday mix.",
     "rules": {"lowBattery": 15, "chargeComplete": true, "chargeFault": true, "tirePressure": 2.4,
               "sentryAlert": true}},
    {"key": "everything", "label": "Everything", "summary": "Every alert the server raises.",
     "rules": {"lowBattery": 20, "chargeComplete": true, "chargeFault": true, "speeding": 75, "tirePressure": 2.6,
               "sentryAlert": true, "automationRan": true}}
  ]
})";

// Events of the last hours, newest first, across kinds, severities and cars.
qv::FeedPage sampleEvents(int count, std::int64_t total) {
    struct Sample {
        const char* kind;
        const char* severity;
        const char* name;
        const char* detail;
    };
    const Sample samples[] = {
        {"alert", "critical", "sentryAlert", "Sentry recorded an event near the rear bumper."},
        {"state", "info", "chargingStarted", "Charging started at Home."},
        {"alert", "warning", "tyrePressure", "Front left tyre pressure is low (2.5 bar)."},
        {"command", "info", "door_lock", "Locked from the app."},
        {"alert", "serious", "lowBattery", "Battery is at 12 %, below the 15 % you set."},
        {"state", "info", "wentToSleep", nullptr},
        {"command", "warning", "honk_horn", "The horn could not sound: the car is asleep."},
        {"alert", "info", "softwareUpdate", "Software update 2026.44.7 is ready to install."},
    };
    const double now = double(QDateTime::currentMSecsSinceEpoch());
    qv::FeedPage page;
    page.total = total;
    page.events.emplace();
    for (int i = 0; i < count; ++i) {
        const auto& sample = samples[i % std::size(samples)];
        qv::FeedEvent event;
        event.id = 5000 - i;
        event.vin = i % 3 == 2 ? "7SAYGDEE9PF000002" : "5YJ3E7EB2NF000001";
        event.kind = sample.kind;
        event.severity = sample.severity;
        event.name = sample.name;
        if (sample.detail) event.detail = sample.detail;
        event.ts = now - (i + 1) * 47 * 60'000.0;
        page.events->push_back(event);
    }
    return page;
}

enum class Show { many, few, empty, filtered, failing };

class AlertsSample : public QWidget {
public:
    explicit AlertsSample(Show show) {
        model_.setSummary(qv::decode<qv::Summary>(kSummary));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* page = new pages::AlertsPage(context_, this);
        layout->addWidget(page);
        switch (show) {
            case Show::many:
                page->present(sampleEvents(12, 412), 75);
                break;
            case Show::few:
                page->present(sampleEvents(3, 3), std::nullopt);
                break;
            case Show::empty:
                page->present(sampleEvents(0, 0), std::nullopt);
                break;
            case Show::filtered:
                page->filterBar()->severityChips()[3]->click();
                page->filterBar()->kindChips()[0]->click();
                page->filterBar()->searchField()->setText(QStringLiteral("sentry"));
                page->present(sampleEvents(1, 1), std::nullopt);
                break;
            case Show::failing:
                page->presentError(QStringLiteral("The server could not be reached. Check the address and your "
                                                  "connection."),
                                   QStringLiteral("Failed to connect to 127.0.0.1 port 8080: Connection refused"));
                break;
        }
    }

private:
    AppModel model_;
    shell::Router router_;
    CarCommandService commands_{model_};
    PageContext context_{model_, router_.requests(), commands_};
};

class RulesSample : public QWidget {
public:
    // `refused`: a figure outside its rule's range typed into "Battery low".
    explicit RulesSample(NotificationPermission permission, bool refused = false) {
        probe_.answer = permission;
        notify::Notifier::install(&probe_);
        model_.setSummary(qv::decode<qv::Summary>(kSummary));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* page = new pages::RulesPage(context_, this);
        page->applyRules(qv::decode<qv::RulesResponse>(kRules));
        page->checkPermission();
        layout->addWidget(page);
        for (auto* row : page->ruleRows())
            if (refused && row->field() && row->def().key == "lowBattery") {
                row->field()->setText(QStringLiteral("99999"));
                emit row->field()->textEdited(row->field()->text());
            }
    }
    ~RulesSample() override { notify::Notifier::install(nullptr); }

private:
    notify::FakeNotifier probe_;
    AppModel model_;
    shell::Router router_;
    CarCommandService commands_{model_};
    PageContext context_{model_, router_.requests(), commands_};
};

qv::FeedEvent detailSample() {
    auto event = sampleEvents(1, 1).events->front();
    event.data = qv::JSONValue::fromJson(qv::parseJson(
        R"({"camera": "rear", "clip": true, "location": {"lat": 52.5163, "lon": 13.3777},
            "note": "a long line of recorded data that runs past the edge of the sheet and scrolls sideways"})"));
    return event;
}

GALLERY_PAGE(
    "alerts-many-1000", [] { return new AlertsSample(Show::many); }, QSize(1000, 1500));
GALLERY_PAGE(
    "alerts-many-800", [] { return new AlertsSample(Show::many); }, QSize(800, 1000));
GALLERY_PAGE(
    "alerts-few-1000", [] { return new AlertsSample(Show::few); }, QSize(1000, 1000));
GALLERY_PAGE(
    "alerts-empty-800", [] { return new AlertsSample(Show::empty); }, QSize(800, 900));
GALLERY_PAGE(
    "alerts-filtered-800", [] { return new AlertsSample(Show::filtered); }, QSize(800, 900));
GALLERY_PAGE(
    "alerts-failing-800", [] { return new AlertsSample(Show::failing); }, QSize(800, 900));
GALLERY_PAGE(
    "alerts-detail", [] { return new pages::EventDetailSheet(detailSample(), {}); }, QSize(460, 420));
GALLERY_PAGE(
    "alerts-detail-open",
    [] {
        auto* sheet = new pages::EventDetailSheet(detailSample(), {});
        sheet->detailsLink()->click();
        return sheet;
    },
    QSize(460, 420));
GALLERY_PAGE(
    "rules-refused-800", [] { return new RulesSample(NotificationPermission::granted, true); }, QSize(800, 1400));
GALLERY_PAGE(
    "rules-enabled-1000", [] { return new RulesSample(NotificationPermission::granted); }, QSize(1000, 1700));
GALLERY_PAGE(
    "rules-blocked-800", [] { return new RulesSample(NotificationPermission::denied); }, QSize(800, 1000));
GALLERY_PAGE(
    "rules-not-enabled-800", [] { return new RulesSample(NotificationPermission::notDetermined); }, QSize(800, 700));

}  // namespace
