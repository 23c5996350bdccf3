// The automations page with automations and places, empty, without a car and
// failing; the automation editor (new and existing), the condition editor,
// the action picker with the message composer, and the place editor; and
// the page in windows of 800, 1000 and 1600 points with each sheet open.
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <string>
#include <vector>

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

enum class Show { data, empty, noCar, failing, longNames };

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
            case Show::longNames:  // the long names are the window sample's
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

// ---- the page in a window, with a sheet open as the page opens it ---------------------------

// The three window sizes a member uses; the gallery adds its margin around
// the page, so the picture is the window's size.
struct WindowSize {
    const char* name;
    QSize size;
};
constexpr WindowSize kWindowSizes[] = {{"800", {800, 600}}, {"1000", {1000, 700}}, {"1600", {1600, 1000}}};
constexpr int kGalleryMargin = 16;

qv::Automation withTrigger(const char* trigger) {
    qv::Automation record = qv::decode<qv::AutomationsResponse>(kAnswer).automations->front();
    record.trigger = *qv::JSONValue::fromJson(qv::parseJson(trigger)).asObject();
    return record;
}

using Opener = std::function<void(pages::AutomationsPage&)>;

class WindowSample : public QWidget {
public:
    WindowSample(Show show, Opener open) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* page = new pages::AutomationsPage(sample_.context, this);
        layout->addWidget(page);
        if (show == Show::failing) {
            page->presentError(QStringLiteral("Server error (HTTP 500)"));
        } else {
            auto answer = qv::decode<qv::AutomationsResponse>(kAnswer);
            if (show == Show::longNames) {
                // Ten thousand characters, with and without a place to break.
                answer.automations->at(0).name = std::string(10000, 'W');
                answer.automations->at(1).name = "Plug " + std::string(2000, 'x') + " in " + std::string(40, 'y');
                answer.places->at(0).name = std::string(10000, 'H');
                answer.places->at(0).address = std::string(10000, 'a');
            }
            page->present(answer, qv::decode<qv::FieldsCatalog>(kCatalog));
        }
        // A sheet covers the window the page is in: it opens once the page has one.
        if (open) QTimer::singleShot(0, page, [page, open] { open(*page); });
    }

private:
    SampleModel sample_;
};

pages::AutomationEditor* openExisting(pages::AutomationsPage& page) {
    return page.openEditor(page.data()->automations->front());
}

struct WindowScene {
    const char* name;
    Show show;
    Opener open;
};

const std::vector<WindowScene>& windowScenes() {
    static const std::vector<WindowScene> scenes = {
        {"page", Show::data, {}},
        {"page-failing", Show::failing, {}},
        {"page-long-names", Show::longNames, {}},
        {"page-run-failed", Show::data,
         [](auto& page) {
             page.showToast(QStringLiteral("Could not run it: The server could not be reached."), true);
         }},
        {"page-ran", Show::data,
         [](auto& page) { page.showToast(QStringLiteral("Ran it \u2014 check Alerts for the result"), false); }},
        {"editor-long-name", Show::longNames, openExisting},
        {"editor-refused", Show::data,
         [](auto& page) {
             auto* editor = page.openEditor(std::nullopt);
             editor->editState().trigger.value = pages::EditText::typed("500");
             editor->stateEdited();
         }},
        {"action-refused", Show::data,
         [](auto& page) {
             auto* picker = static_cast<pages::ActionPicker*>(openExisting(page)->openActionSheet(0));
             picker->setArgText("driver_temp", "500");
             picker->choose("set_temps");
         }},
        {"place-refused", Show::data,
         [](auto& page) {
             auto* editor = page.openPlaceEditor(std::nullopt);
             editor->latField()->setText(QStringLiteral("95"));
             emit editor->latField()->textEdited(QStringLiteral("95"));
             editor->lonField()->setText(QStringLiteral("200"));
             emit editor->lonField()->textEdited(QStringLiteral("200"));
         }},
        {"editor-new", Show::data, [](auto& page) { page.openEditor(std::nullopt); }},
        {"editor-field", Show::data, [](auto& page) { page.openEditor(page.data()->automations->at(1)); }},
        {"editor-time", Show::data, openExisting},
        {"editor-interval", Show::data,
         [](auto& page) { page.openEditor(withTrigger(R"({"type":"interval","everyMinutes":30})")); }},
        {"editor-event", Show::data,
         [](auto& page) { page.openEditor(withTrigger(R"({"type":"event","name":"lowBattery"})")); }},
        {"editor-location", Show::data, [](auto& page) { page.openEditor(page.data()->automations->at(2)); }},
        {"editor-sun", Show::data,
         [](auto& page) { page.openEditor(withTrigger(R"({"type":"sun","event":"sunset","offsetMinutes":-30})")); }},
        {"editor-nocatalog", Show::data,
         [](auto& page) {
             page.presentCatalog(std::nullopt, QStringLiteral("Server error (HTTP 503)."));
             openExisting(page);
         }},
        {"condition-new", Show::data, [](auto& page) { openExisting(page)->openConditionSheet(std::nullopt); }},
        {"condition-field", Show::data, [](auto& page) { openExisting(page)->openConditionSheet(1); }},
        {"action-picker", Show::data, [](auto& page) { openExisting(page)->openActionSheet(std::nullopt); }},
        {"action-composer", Show::data,
         [](auto& page) { page.openEditor(page.data()->automations->at(1))->openActionSheet(0); }},
        {"action-arguments", Show::data, [](auto& page) { openExisting(page)->openActionSheet(0); }},
        {"place-new", Show::data, [](auto& page) { page.openPlaceEditor(std::nullopt); }},
        {"place-edit", Show::data, [](auto& page) { page.openPlaceEditor(page.data()->places->front()); }},
        {"delete", Show::data, [](auto& page) { page.askToDelete(page.data()->automations->front()); }},
        {"remove-place", Show::data, [](auto& page) { page.askToRemove(page.data()->places->front()); }},
    };
    return scenes;
}

const bool kWindowScenesRegistered = [] {
    for (const auto& scene : windowScenes())
        for (const auto& size : kWindowSizes) {
            const std::string name = std::string("automations-window-") + scene.name + "-" + size.name;
            qv::gallery::pages().push_back({QString::fromStdString(name),
                                            [&scene] { return new WindowSample(scene.show, scene.open); },
                                            size.size - QSize(2 * kGalleryMargin, 2 * kGalleryMargin)});
        }
    return true;
}();

}  // namespace
