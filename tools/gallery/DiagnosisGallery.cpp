// The Diagnosis page for a healthy car and for one with a cell imbalance, a
// hot motor and a low tyre; a car without telemetry, one whose history could
// not be loaded or is still loading, and no car at all; narrow and wide. Then the tyre map and
// the sparkline on their own.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "Gallery.h"
#include "app/charts/Sparkline.h"
#include "app/design/Palette.h"
#include "app/diagnosis/DiagnosisPage.h"
#include "app/kit/TyreMap.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/services/CarCommandService.h"
#include "app/shell/Router.h"
#include "core/model/Battery.h"
#include "core/model/DiagnosisAssembly.h"
#include "core/model/OnDemandReader.h"
#include "core/text/NumberText.h"

namespace {
using namespace qv::app;

constexpr const char* kHealthy = "5YJ3E7EB2NF000001";
constexpr const char* kSick = "7SAYGDEE9PF000002";

constexpr const char* kSummary = R"({
  "settings": {"units_distance": "km", "units_temp": "C", "units_pressure": "bar"},
  "vehicles": [
    {"vin": "5YJ3E7EB2NF000001", "name": "Nova", "state": "online", "streaming": true, "streaming_set": true,
     "key_paired": true},
    {"vin": "7SAYGDEE9PF000002", "name": "Comet", "state": "asleep", "streaming": false, "streaming_set": true},
    {"vin": "LRW3E7FS5PC000003", "name": "Vega", "state": "offline", "key_paired": false}
  ]
})";

std::string fixture(const std::string& name) {
    QFile file(QFileInfo(QStringLiteral(__FILE__))
                   .dir()
                   .absoluteFilePath(QStringLiteral("../../tests/fixtures/server/") + QString::fromStdString(name)));
    if (!file.open(QIODevice::ReadOnly)) return "{}";
    return file.readAll().toStdString();
}

// Thirty days of samples every six hours; the sick car's cells drift apart
// and its rear left tyre loses air.
qv::DiagnosisHistory sampleHistory(const std::string& vin) {
    const double now = double(QDateTime::currentMSecsSinceEpoch());
    const bool sick = vin == kSick;
    qv::DiagnosisParts parts;
    std::map<std::string, std::vector<qv::SparkPoint>> series;
    for (int i = 0; i <= 120; ++i) {
        const double t = now - (120 - i) * 6 * 3'600'000.0;
        const double step = i / 120.0;
        const double wave = 0.7 * std::sin(i * 0.21) + 0.3 * std::sin(i * 1.3);
        series["ModuleTempMax"].push_back({t, (sick ? 30 : 24) + wave * (sick ? 9 : 6)});
        series["IsolationResistance"].push_back({t, (sick ? 2600 - 900 * step : 4100) + wave * 60});
        series["BrickVoltageMax"].push_back({t, 3.9 + (sick ? 0.15 * step : 0.012) + wave * 0.004});
        series["BrickVoltageMin"].push_back({t, 3.885 + wave * 0.004});
        for (const char* corner : {"Fl", "Fr", "Rl", "Rr"}) {
            const bool leaking = sick && std::string(corner) == "Rl";
            series[std::string("TpmsPressure") + corner].push_back(
                {t, (leaking ? 2.95 - 0.6 * step : 2.9) + wave * 0.03});
        }
    }
    parts.series = series;
    parts.events = qv::decode<qv::EventsResponse>(fixture("events.json"));
    if (parts.events->events)
        for (auto& event : *parts.events->events) event.ts = now - double(event.id % 20) * 86'400'000.0;
    parts.drives = qv::decode<qv::DrivesResponse>(fixture("drives.json")).drives;
    parts.charges = qv::decode<qv::ChargesResponse>(fixture("charging.json")).sessions;
    parts.versions = qv::decode<qv::HistoryResponse>(
        R"({"points":[{"ts":)" + qv::fixedNumberText(now - 20 * 86'400'000.0, 0) + R"(,"v":"2026.38.6"},{"ts":)" +
        qv::fixedNumberText(now - 9 * 86'400'000.0, 0) + R"(,"v":"2026.44.25"}]})");
    qv::StateHistoryResponse states;
    states.from = now - 7 * 86'400'000.0;
    states.initial = "asleep";
    states.changes = std::vector<qv::StateHistoryChange>{{now - 5 * 86'400'000.0, "online"},
                                                         {now - 4.6 * 86'400'000.0, "asleep"},
                                                         {now - 2 * 86'400'000.0, sick ? "offline" : "online"},
                                                         {now - 1.8 * 86'400'000.0, "asleep"}};
    parts.states = states;
    return qv::assembleDiagnosisHistory(vin, parts, now - 7 * 86'400'000.0);
}

enum class Show { healthy, sick, noTelemetry, loading, failing, noCar };

class DiagnosisSample : public QWidget {
public:
    explicit DiagnosisSample(Show show) {
        if (show != Show::noCar) model_.setSummary(qv::decode<qv::Summary>(kSummary));
        const std::string vin = show == Show::sick ? kSick : show == Show::noTelemetry ? "LRW3E7FS5PC000003" : kHealthy;
        if (show != Show::noCar) model_.setSelectedVIN(vin);
        if (show == Show::healthy || show == Show::failing || show == Show::loading)
            model_.setLatest(qv::decode<qv::Latest>(fixture("latest-" + std::string(kHealthy) + ".json")));
        if (show == Show::sick)
            model_.setLatest(qv::decode<qv::Latest>(fixture("latest-" + std::string(kSick) + ".json")));
        if (show != Show::noCar && show != Show::noTelemetry)
            model_.setBattery(qv::decode<qv::BatteryHealth>(fixture("battery-" + vin + ".json")));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* page = new pages::DiagnosisPage(context_, this);
        page->showSettled();
        layout->addWidget(page);
        if (show == Show::healthy || show == Show::sick) page->presentHistory(sampleHistory(vin));
        if (show == Show::failing)
            page->presentHistory(std::nullopt, QStringLiteral("Diagnosis history is unavailable right now."));
        // After the page's own loads, which end at once without a session.
        if (show == Show::loading) QTimer::singleShot(250, page, [page] { page->presentLoading(); });
    }

private:
    AppModel model_;
    shell::Router router_;
    CarCommandService commands_{model_};
    PageContext context_{model_, router_.requests(), commands_};
};

QWidget* tyreMap(bool largeText) {
    const qv::Latest latest = qv::decode<qv::Latest>(fixture("latest-" + std::string(kSick) + ".json"));
    qv::design::TyreMapContent content;
    content.tyres = qv::design::tireReadings(&latest);
    content.tyres.erase(content.tyres.begin() + 1);  // a corner the car did not report
    content.unit = "bar";
    content.pressure = [](double bar) { return qv::formatDecimalTrimmed(bar, 1); };
    content.delta = [](double bar) { return qv::formatDecimalTrimmed(bar, 2); };
    content.largeText = largeText;
    auto* map = new qv::design::TyreMap;
    map->setContent(std::move(content));
    return map;
}

QWidget* sparklines() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    std::vector<qv::design::charts::SparkSample> wave, one;
    for (int i = 0; i < 60; ++i) wave.push_back({i * 1000.0, 30 + 8 * std::sin(i * 0.2)});
    one.push_back({0, 3});
    column->addWidget(new qv::design::charts::Sparkline(wave, std::pair(10.0, 35.0), qv::design::accent(), 34));
    column->addWidget(new qv::design::charts::Sparkline(one, std::nullopt, qv::design::accent(), 34));
    return box;
}

// The whole column at the page widths of the window at 800, 1000 and 1600
// points wide (the sidebar takes the rest), and the first screen as the
// member sees it at each window size.
GALLERY_PAGE(
    "diagnosis-healthy-1600", [] { return new DiagnosisSample(Show::healthy); }, QSize(1380, 4000));
GALLERY_PAGE(
    "diagnosis-healthy-1000", [] { return new DiagnosisSample(Show::healthy); }, QSize(780, 4400));
GALLERY_PAGE(
    "diagnosis-healthy-800", [] { return new DiagnosisSample(Show::healthy); }, QSize(580, 5000));
GALLERY_PAGE(
    "diagnosis-healthy-screen-800", [] { return new DiagnosisSample(Show::healthy); }, QSize(580, 548));
GALLERY_PAGE(
    "diagnosis-sick-1600", [] { return new DiagnosisSample(Show::sick); }, QSize(1380, 4000));
GALLERY_PAGE(
    "diagnosis-sick-1000", [] { return new DiagnosisSample(Show::sick); }, QSize(780, 4400));
GALLERY_PAGE(
    "diagnosis-sick-800", [] { return new DiagnosisSample(Show::sick); }, QSize(580, 5000));
GALLERY_PAGE(
    "diagnosis-sick-screen-1000", [] { return new DiagnosisSample(Show::sick); }, QSize(780, 648));
GALLERY_PAGE(
    "diagnosis-no-telemetry-800", [] { return new DiagnosisSample(Show::noTelemetry); }, QSize(580, 2000));
GALLERY_PAGE(
    "diagnosis-no-telemetry-1600", [] { return new DiagnosisSample(Show::noTelemetry); }, QSize(1380, 948));
GALLERY_PAGE(
    "diagnosis-no-telemetry-1000", [] { return new DiagnosisSample(Show::noTelemetry); }, QSize(780, 2000));
GALLERY_PAGE(
    "diagnosis-failing-800", [] { return new DiagnosisSample(Show::failing); }, QSize(580, 3800));
GALLERY_PAGE(
    "diagnosis-failing-1000", [] { return new DiagnosisSample(Show::failing); }, QSize(780, 3400));
GALLERY_PAGE(
    "diagnosis-failing-1600", [] { return new DiagnosisSample(Show::failing); }, QSize(1380, 3000));
GALLERY_PAGE(
    "diagnosis-loading-800", [] { return new DiagnosisSample(Show::loading); }, QSize(580, 3800));
GALLERY_PAGE(
    "diagnosis-loading-1000", [] { return new DiagnosisSample(Show::loading); }, QSize(780, 3400));
GALLERY_PAGE(
    "diagnosis-loading-1600", [] { return new DiagnosisSample(Show::loading); }, QSize(1380, 3000));
GALLERY_PAGE(
    "diagnosis-no-car-800", [] { return new DiagnosisSample(Show::noCar); }, QSize(580, 1800));
GALLERY_PAGE(
    "diagnosis-tyre-map", [] { return tyreMap(false); }, QSize(520, 0));
GALLERY_PAGE(
    "diagnosis-tyre-map-large-text", [] { return tyreMap(true); }, QSize(360, 0));
GALLERY_PAGE("diagnosis-sparklines", sparklines, QSize(360, 0));

}  // namespace
