// What a driving car costs each page: the whole window against a local server
// whose first sample car drives (as `make run` starts it), each page shown in
// turn at 1000 × 700 while a minute of the drive's readings arrives through
// the live stream and the driving probe, as a member meets them. Animations
// run as at the window (no test mode, the scene active).
//
// The window thread's CPU time is sampled in slices. A reading's cost is the
// time spent in the few seconds after it arrives (its updates, layout, paint
// and every animation it started), less the page's own floor over the same
// span (its pulses and clocks), taken as the mean of the slices long after
// the readings. On the driving view the gauge's frames are counted too, and
// its cost per frame is the same excess divided by the frames painted.
//
//   build/bench/reading_cost_bench [--benchmark_filter=diagnosis]
//   QUORVEL_BENCH_SECONDS=30 (default 60): how long each page is watched.

#include <benchmark/benchmark.h>
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include "app/design/Environment.h"
#include "app/model/AppModel.h"
#include "app/page/PageIds.h"
#include "app/shell/RootView.h"
#include "app/shell/Router.h"
#include "app/support/EventLoop.h"
#include "core/http/HttpTransport.h"
#include "core/model/Latest.h"
#include "core/net/API.h"
#include "core/net/SessionCalls.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace {

using namespace qv;
using namespace qv::app;
using qv::app::shell::RootView;
using qv::app::shell::Router;

constexpr QSize kWindow{1000, 700};
constexpr int kSliceMs = 250;
// What one reading sets off: its updates and the animations it starts (the
// gauge's spring runs about two seconds).
constexpr int kReadingSpanMs = 4000;
// Slices this long after a reading count towards the page's floor.
constexpr int kQuietAfterMs = 5000;
constexpr int kSettleMs = 3000;
constexpr int kDefaultWatchSeconds = 60;
// Readings come every ten seconds: a newer stamp by less than this is the
// same reading told again (the probe's answer, a snapshot).
constexpr double kNewReadingMs = 5000;

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

int watchSeconds() {
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("QUORVEL_BENCH_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : kDefaultWatchSeconds;
}

// The newest stamp among the selected car's readings.
double newestStamp(const AppModel& model) {
    double newest = 0;
    if (const auto& latest = model.latest(); latest && latest->data)
        for (const auto& [name, entry] : *latest->data) newest = std::max(newest, entry.ts.value_or(0));
    return newest;
}

// Counts the frames painted by widgets of one class.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(const char* className) : className_(className) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int frames() const { return frames_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->inherits(className_)) ++frames_;
        return false;
    }

private:
    const char* className_;
    int frames_ = 0;
};

// The window signed in to a local server that plays the drive; made once.
class DrivingWindow {
public:
    DrivingWindow() {
        design::Environment::setSceneActiveForTesting(true);
        Store::setServerURL(server_.url());
        prefs::set(prefs::hasSeenIntro, true);
        model_ = std::make_unique<AppModel>();
        if (!login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()))
            throw std::runtime_error("the local server refused the sample account");
        bool ready = false;
        model_->bootstrap([&] { ready = true; });
        if (!qv::test::waitUntil([&] { return ready && model_->authed(); }, 60000))
            throw std::runtime_error("no session");
        root_ = std::make_unique<RootView>(*model_, router_);
        root_->resize(kWindow);
        root_->show();
        if (!qv::test::waitUntil([&] { return model_->streamLive(); }, 60000))
            throw std::runtime_error("no live stream");
    }
    ~DrivingWindow() {
        root_.reset();
        model_.reset();
        design::Environment::setSceneActiveForTesting(std::nullopt);
        closePooledConnections();
    }

    bool show(const char* pageId) {
        if (QString::fromLatin1(pageId) == QLatin1String(pageid::driving)) {
            if (!root_->fullWindowPage()) root_->openFullWindow(QString::fromLatin1(pageId));
            return root_->fullWindowPage() != nullptr;
        }
        // The driving view is watched last: nothing comes after it.
        return !root_->fullWindowPage() && router_.open(QString::fromLatin1(pageId), std::nullopt).ok();
    }
    AppModel& model() { return *model_; }

private:
    qv::test::TestHome home_;
    qv::test::DevServer server_{{"--drive-year"}};
    std::unique_ptr<AppModel> model_;
    Router router_;
    std::unique_ptr<RootView> root_;
};

DrivingWindow* window_ = nullptr;

struct Slice {
    double startMs;
    double cpuMs;
};

struct Watch {
    std::vector<Slice> slices;
    std::vector<double> readingsAtMs;  // since the watch began
    int frames = 0;                    // of the counted class, within the readings' spans
};

Watch watch(AppModel& model, int seconds, const char* countedClass) {
    Watch result;
    QElapsedTimer clock;
    clock.start();
    double lastStamp = newestStamp(model);
    QObject listener;
    QObject::connect(&model, &AppModel::latestChanged, &listener, [&] {
        const double stamp = newestStamp(model);
        if (stamp - lastStamp < kNewReadingMs) return;
        lastStamp = stamp;
        result.readingsAtMs.push_back(double(clock.elapsed()));
    });
    std::unique_ptr<PaintCounter> counter;
    if (countedClass) counter = std::make_unique<PaintCounter>(countedClass);
    while (clock.elapsed() < qint64(seconds) * 1000) {
        const double start = double(clock.elapsed());
        const double before = threadCpuMs();
        const int framesBefore = counter ? counter->frames() : 0;
        qv::test::settle(kSliceMs);
        result.slices.push_back({start, threadCpuMs() - before});
        const bool inSpan = std::any_of(result.readingsAtMs.begin(), result.readingsAtMs.end(), [&](double at) {
            return start >= at - kSliceMs && start < at + kReadingSpanMs;
        });
        if (counter && inSpan) result.frames += counter->frames() - framesBefore;
    }
    return result;
}

// The mean, not the median: a floor of frames on a steady beat (two loops
// sharing every other 100 ms beat) lands one or two frames in each slice,
// and the median would count the lighter slices alone.
double mean(const std::vector<double>& values) {
    if (values.empty()) return 0;
    return std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

void measurePage(benchmark::State& state, const char* pageId, const char* countedClass) {
    for (auto _ : state) {
        if (!window_ || !window_->show(pageId)) {
            state.SkipWithError("the page could not be shown");
            return;
        }
        qv::test::settle(kSettleMs);
        const auto seen = watch(window_->model(), watchSeconds(), countedClass);
        std::vector<double> quiet;
        double spanCpu = 0;
        int spanSlices = 0;
        for (const auto& slice : seen.slices) {
            bool inSpan = false;
            bool nearReading = false;
            for (double at : seen.readingsAtMs) {
                if (slice.startMs >= at - kSliceMs && slice.startMs < at + kReadingSpanMs) inSpan = true;
                if (slice.startMs >= at - kSliceMs && slice.startMs < at + kQuietAfterMs) nearReading = true;
            }
            if (inSpan) {
                spanCpu += slice.cpuMs;
                ++spanSlices;
            } else if (!nearReading) {
                quiet.push_back(slice.cpuMs);
            }
        }
        const double floorPerSlice = mean(quiet);
        const double excess = std::max(0.0, spanCpu - floorPerSlice * spanSlices);
        const auto readings = double(seen.readingsAtMs.size());
        double total = 0;
        for (const auto& slice : seen.slices) total += slice.cpuMs;
        state.counters["readings"] = readings;
        state.counters["ms_per_reading"] = readings > 0 ? excess / readings : 0;
        state.counters["floor_pct_core"] = floorPerSlice / kSliceMs * 100;
        state.counters["all_pct_core"] = seen.slices.empty() ? 0 : total / (seen.slices.size() * kSliceMs) * 100;
        if (countedClass) {
            state.counters["gauge_frames"] = seen.frames;
            state.counters["ms_per_gauge_frame"] = seen.frames > 0 ? excess / seen.frames : 0;
        }
        if (readings == 0) state.SkipWithError("no reading arrived while the page was watched");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    struct Page {
        const char* id;
        const char* countedClass;
    };
    const Page pages[] = {{pageid::dashboard, nullptr},
                          {pageid::diagnosis, nullptr},
                          {pageid::data, nullptr},
                          {pageid::alerts, nullptr},
                          {pageid::drives, nullptr},
                          {pageid::map, nullptr},
                          {pageid::driving, "qv::app::pages::ClusterGauge"}};
    for (const auto& page : pages)
        benchmark::RegisterBenchmark(
            (std::string("BM_ReadingCost/") + page.id).c_str(),
            [page](benchmark::State& state) { measurePage(state, page.id, page.countedClass); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    {
        DrivingWindow window;
        window_ = &window;
        benchmark::RunSpecifiedBenchmarks();
        window_ = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
