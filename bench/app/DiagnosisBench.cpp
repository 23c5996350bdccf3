// The Diagnosis page while a car drives: one reading as it reaches the page
// (the stream's values, then the driving probe's summary telling it again
// on a later turn of the event loop),
// from the model's change to the page laid out and painted in a shown window
// of 800 × 1000. Two readings take turns, each with new pack, motor and tyre
// figures; "same" sends one reading over and over, which should cost nearly
// nothing. The counter "core_share" is the share of one core at a reading
// every 0.45 s.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>

#include "app/diagnosis/DiagnosisPage.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/services/CarCommandService.h"
#include "app/shell/Router.h"
#include "core/json/Json.h"
#include "core/model/Account.h"
#include "core/model/Battery.h"
#include "core/model/Latest.h"
#include "core/model/OnDemandReader.h"

namespace {

using namespace qv::app;

constexpr const char* kCar = "5YJ3E7EB2NF000001";
constexpr double kReadingSeconds = 0.45;
constexpr const char* kSummary = R"({
  "settings": {"units_distance": "km", "units_temp": "C", "units_pressure": "bar"},
  "vehicles": [{"vin": "5YJ3E7EB2NF000001", "name": "Nova", "state": "online", "streaming": true,
                "streaming_set": true, "key_paired": true}]
})";

std::string fixture(const std::string& name) {
    QFile file(QFileInfo(QStringLiteral(__FILE__))
                   .dir()
                   .absoluteFilePath(QStringLiteral("../../tests/fixtures/server/") + QString::fromStdString(name)));
    if (!file.open(QIODevice::ReadOnly)) return "{}";
    return file.readAll().toStdString();
}

// The car's sample values with its pack, motors and one tyre moved by `step`.
qv::Latest reading(double step) {
    qv::Json latest = qv::parseJson(fixture(std::string("latest-") + kCar + ".json"));
    auto& data = latest["data"];
    for (const char* name : {"ModuleTempMax", "ModuleTempMin", "DiStatorTempF", "DiHeatsinkTR", "PackVoltage"})
        if (data.contains(name) && data[name]["v"].is_number()) data[name]["v"] = data[name]["v"].get<double>() + step;
    for (const char* name : {"DiMotorCurrentF", "DiMotorCurrentR", "PackCurrent"})
        if (data.contains(name) && data[name]["v"].is_number())
            data[name]["v"] = data[name]["v"].get<double>() * (1 + step);
    if (data.contains("TpmsPressureFl")) data["TpmsPressureFl"]["v"] = 2.9 - step / 10;
    return qv::fromJson<qv::Latest>(latest);
}

class Scene {
public:
    Scene() {
        model_.setSummary(qv::decode<qv::Summary>(kSummary));
        model_.setSelectedVIN(kCar);
        model_.setLatest(reading(0));
        model_.setBattery(qv::decode<qv::BatteryHealth>(fixture(std::string("battery-") + kCar + ".json")));
        page_ = new pages::DiagnosisPage(context_);
        page_->showSettled();
        page_->resize(800, 1000);
        page_->show();
        settle();
    }
    ~Scene() { delete page_; }

    // The stream's values, then, a moment later, the probe's summary: two
    // turns of the event loop, as they arrive while a car drives.
    void read(const qv::Latest& latest) {
        model_.setLatest(latest);
        emit model_.latestChanged();  // also when the values are the same
        settle();
        emit model_.summaryChanged();
        settle();
    }

private:
    static void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    AppModel model_;
    shell::Router router_;
    CarCommandService commands_{model_};
    PageContext context_{model_, router_.requests(), commands_};
    pages::DiagnosisPage* page_ = nullptr;
};

void report(benchmark::State& state) {
    state.counters["core_share"] = benchmark::Counter(double(state.iterations()) * kReadingSeconds,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DiagnosisNewReading(benchmark::State& state) {
    Scene scene;
    const qv::Latest readings[] = {reading(0.5), reading(1.5)};
    int turn = 0;
    for (auto _ : state) scene.read(readings[turn++ % 2]);
    report(state);
}

void BM_DiagnosisSameReading(benchmark::State& state) {
    Scene scene;
    const qv::Latest same = reading(0.5);
    scene.read(same);
    for (auto _ : state) scene.read(same);
    report(state);
}

}  // namespace

BENCHMARK(BM_DiagnosisNewReading)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagnosisSameReading)->Unit(benchmark::kMillisecond);
