// The automations page with automations and places, empty, without a car and
// failing; the automation editor (new and existing), the condition editor,
// the action picker with the message composer, and the place editor.
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/automations/ActionPicker.h"
#include "app/automations/AutomationEditor.h"
#include "app/automations/AutomationsPage.h"
#include "app/automations/ConditionEditor.h"
#include "app/automations/PlaceEditor.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/services/AutomationsService.h"
#include "app/services/CarCommandService.h"
#include "app/shell/Router.h"
#include "core/model/OnDemandReader.h"

namespace {
using namespace qv::app;

constexpr const char* kSummary = R"({
  "settings": {"units_distance": "km", "units_temp": "C", "units_pressure": "bar"},
  "vehicles": [
    {"vin": "5YJ3E7EB2NF000001", "name": "Nova", "state": "online"},
    {"vin": "7SAYGDEE9PF000002", "name": "Comet", "state": "asleep"}
  ]
})";

constexpr const char* kAnswer = R"({
  "automations": [
    {"id": 21, "vin": "5YJ3E7EB2NF000001", "name": "Warm the cabin before work", "enabled": true,
     "trigger": {"type": "time", "at": "07:30", "days": [1, 2, 3, 4, 5]},
     "conditions": [{"kind": "location", "geofence": 1, "op": "inside"},
                    {"kind": "field", "field": "BatteryLevel", "op": ">", "value": 30}],
     "actions": [{"command": "set_temps", "args": {"driver_temp": 21.5, "passenger_temp": 21.5}},
                 {"command": "auto_conditioning_start"}],
     "cooldown": 60, "match_mode": "all", "last_run": 1797288000000, "run_count": 42},
    {"id": 22, "vin": "5YJ3E7EB2NF000001", "name": "Plug-in reminder <b>now</b>", "enabled": false,
     "trigger": {"type": "field", "field": "BatteryLevel", "op": "<=", "value": 20, "forMinutes": 10},
     "conditions": [{"kind": "time", "from": "18:00", "to": "23:00"}],
     "actions": [{"command": "notify", "args": {"message": "Battery at {battery} \u2014 plug me in"}}],
     "cooldown": 120, "match_mode": "any", "run_count": 3},
    {"id": 23, "vin": "5YJ3E7EB2NF000001", "name": "Lock when I leave the office",
     "trigger": {"type": "location", "geofence": 4, "on": "leave"},
     "actions": [{"command": "door_lock"}]}
  ],
  "commands": [
    {"name": "door_lock", "label": "Lock", "group": "Security", "args": []},
    {"name": "auto_conditioning_start", "label": "Start climate", "group": "Climate", "args": []},
    {"name": "set_temps", "label": "Set temperature", "group": "Climate", "args": ["driver_temp", "passenger_temp"]},
    {"name": "notify", "label": "Send me an alert", "group": "Automation", "args": ["message"]},
    {"name": "wait", "label": "Wait", "group": "Automation", "args": ["seconds"]}
  ],
  "rules": [{"key": "lowBattery", "label": "Battery low"}],
  "places": [
    {"id": 1, "name": "Home", "lat": 52.5218, "lon": 13.3862, "radius": 120, "address": "Luisenstra\u00dfe 12, 10117 Berlin"},
    {"id": 4, "name": "Office", "lat": 52.5074, "lon": 13.3904, "radius": 200},
    {"id": 7, "name": "Supercharger Sch\u00f6nefeld", "radius": 150}
  ]
})";

constexpr const char* kCatalog = R"({
  "catalog": {"BatteryLevel": {"category": "Charging"}, "InsideTemp": {"category": "Climate"},
              "VehicleSpeed": {"category": "Driving"}, "ChargeLimitSoc": {"category": "Charging"}},
  "have": ["BatteryLevel", "InsideTemp", "VehicleSpeed", "ChargeLimitSoc"]
})";

enum class Show { data, empty, noCar, failing };

// A model with the sample cars, the first one chosen unless `withCar` is false.
struct SampleModel {
    explicit SampleModel(bool withCar = true) {
        model.setSummary(qv::decode<qv::Summary>(kSummary));
        if (withCar) model.selectCar("5YJ3E7EB2NF000001");
    }
    AppModel model;
    shell::Router router;
    CarCommandService commands{model};
    PageContext context{model, router.requests(), commands};
};

class AutomationsSample : public QWidget {
public:
    explicit AutomationsSample(Show show) : sample_(show != Show::noCar) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* page = new pages::AutomationsPage(sample_.context, this);
        layout->addWidget(page);
        switch (show) {
            case Show::data:
                page->present(qv::decode<qv::AutomationsResponse>(kAnswer), qv::decode<qv::FieldsCatalog>(kCatalog));
                page->showToast(QStringLiteral("Ran it \u2014 check Alerts for the result"), false);
                break;
            case Show::empty:
            case Show::noCar:
                page->present(qv::AutomationsResponse{});
                break;
            case Show::failing:
                page->presentError(QStringLiteral("Server error (HTTP 500)"));
                break;
        }
    }

private:
    SampleModel sample_;
};

pages::RuleContext sampleContext() {
    pages::RuleContext context;
    const auto answer = qv::decode<qv::AutomationsResponse>(kAnswer);
    const auto catalog = qv::decode<qv::FieldsCatalog>(kCatalog);
    context.groups = pages::groupFieldKeys(*catalog.have, catalog.catalog);
    context.places = *answer.places;
    context.rules = *answer.rules;
    context.now = {12, 0};
    return context;
}

// Keeps the model alive as long as the sheet.
template <class Sheet>
class SheetSample : public QWidget {
public:
    explicit SheetSample(std::function<Sheet*(AppModel&)> make) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(make(sample_.model));
    }

private:
    SampleModel sample_;
};

QWidget* editorSample(bool existing, const QString& catalogProblem = {}) {
    return new SheetSample<pages::AutomationEditor>([existing, catalogProblem](AppModel& model) {
        const auto answer = qv::decode<qv::AutomationsResponse>(kAnswer);
        const auto catalog = qv::decode<qv::FieldsCatalog>(kCatalog);
        qv::Automation record;
        if (existing) {
            record = answer.automations->front();
        } else {
            record.vin = "5YJ3E7EB2NF000001";
            record.enabled = true;
        }
        auto* editor = new pages::AutomationEditor(model, {answer,
                                                           pages::groupFieldKeys(*catalog.have, catalog.catalog),
                                                           AutomationsService::commandArgs(*answer.commands),
                                                           record,
                                                           {}});
        editor->setCatalogProblem(catalogProblem, false);
        return editor;
    });
}

GALLERY_PAGE(
    "automations-data-1000", [] { return new AutomationsSample(Show::data); }, QSize(1000, 1500));
GALLERY_PAGE(
    "automations-data-800", [] { return new AutomationsSample(Show::data); }, QSize(800, 1500));
GALLERY_PAGE(
    "automations-empty-800", [] { return new AutomationsSample(Show::empty); }, QSize(800, 800));
GALLERY_PAGE(
    "automations-nocar-800", [] { return new AutomationsSample(Show::noCar); }, QSize(800, 700));
GALLERY_PAGE(
    "automations-failing-800", [] { return new AutomationsSample(Show::failing); }, QSize(800, 700));
GALLERY_PAGE(
    "automations-editor-new", [] { return editorSample(false); }, QSize(760, 1100));
GALLERY_PAGE(
    "automations-editor-existing", [] { return editorSample(true); }, QSize(760, 1200));
GALLERY_PAGE(
    "automations-editor-nocatalog", [] { return editorSample(true, QStringLiteral("Server error (HTTP 503).")); },
    QSize(760, 1200));
GALLERY_PAGE(
    "automations-condition-time",
    [] {
        return new pages::ConditionEditor(
            sampleContext(),
            *qv::JSONValue::fromJson(qv::parseJson(R"({"kind":"time","from":"22:07","to":"06:00"})")).asObject());
    },
    QSize(460, 420));
GALLERY_PAGE(
    "automations-condition",
    [] {
        return new pages::ConditionEditor(
            sampleContext(),
            *qv::JSONValue::fromJson(qv::parseJson(R"({"kind":"field","field":"InsideTemp","op":">","value":21.5})"))
                 .asObject());
    },
    QSize(460, 420));
GALLERY_PAGE(
    "automations-action-notify",
    [] {
        return new SheetSample<pages::ActionPicker>([](AppModel& model) {
            const auto answer = qv::decode<qv::AutomationsResponse>(kAnswer);
            return new pages::ActionPicker(model, sampleContext(), *answer.commands,
                                           AutomationsService::commandArgs(*answer.commands),
                                           answer.automations->at(1).actions->front());
        });
    },
    QSize(480, 760));
GALLERY_PAGE(
    "automations-place-edit",
    [] {
        return new SheetSample<pages::PlaceEditor>([](AppModel& model) {
            return new pages::PlaceEditor(model, qv::decode<qv::AutomationsResponse>(kAnswer).places->front());
        });
    },
    QSize(460, 640));

}  // namespace
