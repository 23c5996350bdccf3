// The data page with the catalogue, filtered, empty and failing; the field
// sheet and the raw snapshot sheet (masked); the graphs page with 1, 6 and 12
// fields per chart and combined, with a cursor, empty, failing (the page and
// single fields) and without a car; the field picker; and the window sizes
// 800 × 600, 1000 × 700 and 1600 × 1000 with each page, its sheets over it,
// and 1, 6 and 12 fields.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

#include "Gallery.h"
#include "app/charts/ChartCursor.h"
#include "app/data/DataPage.h"
#include "app/data/FieldDetailSheet.h"
#include "app/data/RawDataSheet.h"
#include "app/graphs/GraphFieldPicker.h"
#include "app/graphs/GraphsPage.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/services/CarCommandService.h"
#include "app/shell/Router.h"
#include "core/model/OnDemandReader.h"

namespace {
using namespace qv::app;

constexpr const char* kSummary = R"({
  "settings": {"units_distance": "km", "units_temp": "C", "units_pressure": "bar"},
  "vehicles": [{"vin": "5YJ3E7EB2NF000001", "name": "Nova", "state": "online"}]
})";

std::optional<qv::Latest> sampleLatest() {
    QFile file(QFileInfo(QStringLiteral(__FILE__))
                   .dir()
                   .absoluteFilePath(QStringLiteral("../../tests/fixtures/server/latest-5YJ3E7EB2NF000001.json")));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    auto latest = qv::decode<qv::Latest>(file.readAll().toStdString());
    const double now = double(QDateTime::currentMSecsSinceEpoch());
    if (latest.data)
        for (auto& [name, entry] : *latest.data) entry.ts = now - double(name.size()) * 47'000;
    latest.vehicle_data_ts = now - 3 * 60'000;
    return latest;
}

const char* kCatalog = R"({"catalog": {
  "BatteryLevel": {"label": "Battery level", "category": "Charging", "description": "State of charge as the car reports it."},
  "InsideTemp": {"label": "Cabin temperature", "category": "Climate"},
  "OutsideTemp": {"label": "Outside temperature", "category": "Climate"},
  "VehicleSpeed": {"label": "Speed", "category": "Driving", "description": "Road speed."},
  "CruiseSetSpeed": {"label": "Cruise speed", "category": "Driving"},
  "PackVoltage": {"label": "Pack voltage", "category": "Battery"},
  "Odometer": {"label": "Odometer", "category": "Driving"},
  "TpmsPressureFl": {"label": "Tyre front left", "category": "Tyres"}
}})";

struct Sample {
    Sample() {
        model.setSummary(qv::decode<qv::Summary>(kSummary));
        model.setLatest(sampleLatest());
    }
    AppModel model;
    shell::Router router;
    CarCommandService commands{model};
    PageContext context{model, router.requests(), commands};
};

QWidget* host(Sample* sample, QWidget* page) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    QObject::connect(box, &QObject::destroyed, [sample] { delete sample; });
    return box;
}

enum class DataShow { catalogue, filtered, empty, failing };

QWidget* dataSample(DataShow show) {
    auto* sample = new Sample;
    auto* page = new pages::DataPage(sample->context);
    page->presentCatalog(qv::decode<qv::FieldsCatalog>(kCatalog));
    switch (show) {
        case DataShow::catalogue:
            break;
        case DataShow::filtered:
            page->setOnlyWithData(false);
            page->setCategory(std::string("Driving"));
            break;
        case DataShow::empty:
            page->setQuery(QStringLiteral("no such field"));
            break;
        case DataShow::failing:
            // Without a selected car the page's own load on showing returns at
            // once and leaves the failure handed over here in place.
            sample->model.setSummary(qv::decode<qv::Summary>(R"({"vehicles": []})"));
            sample->model.setLatest(sampleLatest());
            page->presentCatalog(std::nullopt);
            page->presentFailure(
                QStringLiteral("The server could not be reached. Check the address and your "
                               "connection."));
            break;
    }
    return host(sample, page);
}

// A field's history over the window: a daily swing with a min/max band.
qv::HistoryResponse history(const std::string& field, double from, double to, int count) {
    qv::HistoryResponse answer;
    answer.points.emplace();
    const double base = 20 + double(field.size() * 7 % 50);
    for (int i = 0; i < count; ++i) {
        const double t = from + (to - from) * (i + 0.5) / count;
        const double avg = base + 8 * std::sin(t / 8.64e7 * 6.283 + double(field.size())) + 2 * std::sin(t / 9e6);
        answer.points->push_back({t, std::nullopt, avg, avg - 1.5, avg + 1.5, std::nullopt});
    }
    return answer;
}

const std::vector<std::string> kTwelve{"BatteryLevel", "RatedRange",     "OutsideTemp",     "InsideTemp",
                                       "PackVoltage",  "PackCurrent",    "ModuleTempMax",   "ChargerVoltage",
                                       "Odometer",     "TpmsPressureFl", "EnergyRemaining", "ACChargingPower"};

enum class GraphShow { perField, combined, cursor, empty, failing, fieldsFailing, noCar };

QWidget* graphsSample(std::size_t fields, GraphShow show) {
    auto* sample = new Sample;
    if (show == GraphShow::noCar) sample->model.setSummary(qv::decode<qv::Summary>(R"({"vehicles": []})"));
    auto* page = new pages::GraphsPage(sample->context);
    page->choosePreset(QStringLiteral("24h"));
    page->setCombined(show == GraphShow::combined || show == GraphShow::cursor);
    page->selectFields(std::vector<std::string>(kTwelve.begin(), kTwelve.begin() + std::ptrdiff_t(fields)));
    const double to = double(QDateTime::currentMSecsSinceEpoch());
    const double from = to - 86'400'000;
    std::map<std::string, qv::HistoryResponse> answers;
    std::map<std::string, QString> fieldFailures;
    if (show != GraphShow::empty && show != GraphShow::failing)
        for (std::size_t i = 0; i < fields; ++i) answers[kTwelve[i]] = history(kTwelve[i], from, to, 240);
    if (show == GraphShow::fieldsFailing) {
        // One field never loaded, another kept its earlier answer.
        answers.erase(kTwelve[1]);
        fieldFailures[kTwelve[1]] = QStringLiteral("The server answered with an error (500).");
        fieldFailures[kTwelve[2]] = QStringLiteral("The server could not be reached.");
    }
    auto states = qv::decode<qv::StateHistoryResponse>(
        R"({"initial": "asleep", "changes": [{"ts": )" + std::to_string(std::int64_t(from + 2.9e7)) +
        R"(, "state": "online"}, {"ts": )" + std::to_string(std::int64_t(from + 5.1e7)) +
        R"(, "state": "offline"}, {"ts": )" + std::to_string(std::int64_t(from + 5.6e7)) + R"(, "state": "asleep"}]})");
    page->present(qv::decode<qv::FieldsCatalog>(kCatalog),
                  show == GraphShow::failing ? std::optional<qv::StateHistoryResponse>() : states, answers,
                  show == GraphShow::failing ? QStringLiteral("Couldn\u2019t load the state history") : QString(),
                  show == GraphShow::failing ? QStringLiteral("The server could not be reached. Check the address "
                                                              "and your connection.")
                                             : QString(),
                  fieldFailures);
    if (show == GraphShow::cursor) page->cursor().setDate((from + 0.6 * (to - from)) / 1000);
    return host(sample, page);
}

QWidget* detailSample() {
    auto* sample = new Sample;
    pages::FieldDetailInput input;
    input.field = "OutsideTemp";
    input.title = QStringLiteral("Outside temperature");
    input.about = std::string("Air temperature outside the car.");
    input.entry = sample->model.latest()->data->at("OutsideTemp");
    auto* sheet = new pages::FieldDetailSheet(sample->model, input);
    const double to = double(QDateTime::currentMSecsSinceEpoch());
    sheet->showHistory(*history("OutsideTemp", to - 86'400'000, to, 300).points);
    return host(sample, sheet);
}

qv::LatestRaw sampleRaw() {
    qv::LatestRaw raw;
    raw.vehicle_data = qv::JSONValue::fromJson(qv::parseJson(
        R"({"id": 1492931, "vin": "5YJ3E7EB2NF000001", "state": "online", "access_token": "c2VjcmV0LXRva2Vu",
            "charge_state": {"battery_level": 78, "charge_limit_soc": 80, "charging_state": "Charging"},
            "vehicle_config": {"car_type": "model3", "exterior_color": "PearlWhite", "wheel_type": "Apollo19"},
            "gui_settings": {"gui_distance_units": "km/hr", "gui_temperature_units": "C"}})"));
    raw.vehicle_data_ts = double(QDateTime::currentMSecsSinceEpoch()) - 180'000;
    return raw;
}

QWidget* rawSample(bool revealed) {
    auto* sample = new Sample;
    auto* sheet = new pages::RawDataSheet(sample->model);
    sheet->showSnapshot(sampleRaw());
    sheet->setRevealed(revealed);
    return host(sample, sheet);
}

QWidget* pickerSample() {
    auto* picker = new pages::GraphFieldPicker({});
    std::vector<pages::PickerRow> rows;
    for (std::size_t i = 0; i < kTwelve.size(); ++i)
        rows.push_back({kTwelve[i], QString::fromStdString(kTwelve[i]), i % 3 == 0});
    picker->setRows(rows);
    return picker;
}

// The pages as large as the window at its three sizes, with each sheet over
// the page it belongs to.
enum class Over { nothing, fieldSheet, rawSheet, picker };

QWidget* dataWindow(Over over) {
    auto* box = dataSample(DataShow::catalogue);
    auto* page = box->findChild<pages::DataPage*>();
    if (over == Over::fieldSheet) {
        const double to = double(QDateTime::currentMSecsSinceEpoch());
        page->openDetail("OutsideTemp")->showHistory(*history("OutsideTemp", to - 86'400'000, to, 300).points);
    }
    if (over == Over::rawSheet) page->openRaw()->showSnapshot(sampleRaw());
    return box;
}

QWidget* graphsWindow(std::size_t fields, Over over) {
    auto* box = graphsSample(fields, GraphShow::perField);
    if (over == Over::picker) box->findChild<pages::GraphsPage*>()->openPicker();
    return box;
}

const bool kWindowScenes = [] {
    const QSize sizes[] = {{800, 600}, {1000, 700}, {1600, 1000}};
    auto add = [](QString name, std::function<QWidget*()> build, QSize size) {
        qv::gallery::pages().push_back({std::move(name), std::move(build), size});
    };
    for (const QSize size : sizes) {
        const QString at = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        add(
            QStringLiteral("window-data") + at, [] { return dataWindow(Over::nothing); }, size);
        add(
            QStringLiteral("window-data-field-sheet") + at, [] { return dataWindow(Over::fieldSheet); }, size);
        add(
            QStringLiteral("window-data-raw-sheet") + at, [] { return dataWindow(Over::rawSheet); }, size);
        for (const std::size_t fields : {1u, 6u, 12u})
            add(
                QStringLiteral("window-graphs-%1").arg(fields) + at,
                [fields] { return graphsWindow(fields, Over::nothing); }, size);
        add(
            QStringLiteral("window-graphs-picker") + at, [] { return graphsWindow(6, Over::picker); }, size);
    }
    return true;
}();

GALLERY_PAGE(
    "data-1000", [] { return dataSample(DataShow::catalogue); }, QSize(1000, 2600));
GALLERY_PAGE(
    "data-filtered-800", [] { return dataSample(DataShow::filtered); }, QSize(800, 900));
GALLERY_PAGE(
    "data-empty-800", [] { return dataSample(DataShow::empty); }, QSize(800, 700));
GALLERY_PAGE(
    "data-failing-800", [] { return dataSample(DataShow::failing); }, QSize(800, 900));
GALLERY_PAGE(
    "data-field-sheet", [] { return detailSample(); }, QSize(460, 680));
GALLERY_PAGE(
    "data-raw-sheet", [] { return rawSample(false); }, QSize(560, 560));
GALLERY_PAGE(
    "data-raw-sheet-shown", [] { return rawSample(true); }, QSize(560, 560));
GALLERY_PAGE(
    "graphs-1-1000", [] { return graphsSample(1, GraphShow::perField); }, QSize(1000, 900));
GALLERY_PAGE(
    "graphs-6-1000", [] { return graphsSample(6, GraphShow::perField); }, QSize(1000, 1500));
GALLERY_PAGE(
    "graphs-12-800", [] { return graphsSample(12, GraphShow::perField); }, QSize(800, 3400));
GALLERY_PAGE(
    "graphs-12-combined-1000", [] { return graphsSample(12, GraphShow::combined); }, QSize(1000, 1100));
GALLERY_PAGE(
    "graphs-6-cursor-1000", [] { return graphsSample(6, GraphShow::cursor); }, QSize(1000, 1100));
GALLERY_PAGE(
    "graphs-empty-800", [] { return graphsSample(3, GraphShow::empty); }, QSize(800, 1200));
GALLERY_PAGE(
    "graphs-failing-800", [] { return graphsSample(3, GraphShow::failing); }, QSize(800, 1200));
GALLERY_PAGE(
    "graphs-fields-failing-1000", [] { return graphsSample(6, GraphShow::fieldsFailing); }, QSize(1000, 1500));
GALLERY_PAGE(
    "graphs-no-car-800", [] { return graphsSample(0, GraphShow::noCar); }, QSize(800, 500));
GALLERY_PAGE(
    "graphs-picker", [] { return pickerSample(); }, QSize(380, 460));

}  // namespace
