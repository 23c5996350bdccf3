// The drives list with many rows. Building the list model (grouping into
// trips, then matching a search) from 10 000 drives, against copying and
// sorting the same drives by start, the least any list of them costs.
// Scrolling the page's list of rows (120, the page's first cap) through its
// scroll area, against the same area holding one plain label per row. The
// whole page over one, two and five years of drives (below).
// References run in the same process, so their ratio is what to read.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <filesystem>

#include "BenchHome.h"
#include "app/dashboard/DashboardPage.h"
#include "app/design/QuietScrollArea.h"
#include "app/drives/DriveRow.h"
#include "app/drives/DrivesPage.h"
#include "app/mapview/HistoryMapCanvas.h"
#include "app/mapview/MapView.h"
#include "app/model/AppModel.h"
#include "app/model/DriveScope.h"
#include "app/model/DriveTexts.h"
#include "app/page/PageContext.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/services/CarCommandService.h"
#include "app/shared/PeriodRouteCard.h"
#include "core/cache/ResponseCache.h"
#include "core/model/Drive.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"
#include "core/net/HistoryCalls.h"
#include "core/net/MapCalls.h"
#include "core/net/SessionCalls.h"
#include "core/store/SecretStore.h"
#include "core/store/Store.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"

namespace {

constexpr int kDrives = 10'000;
constexpr int kRows = 120;
constexpr QSize kWindow{900, 700};

std::vector<qv::Drive> sampleDrives() {
    std::vector<qv::Drive> drives;
    for (int i = 0; i < kDrives; ++i) {
        qv::Drive d;
        d.id = i;
        d.vin = i % 2 ? "5YJ3E7EB2NF000001" : "7SAYGDEE9PF000002";
        d.started_at = 1.7e12 + double(kDrives - i) * 3.6e6;
        d.ended_at = *d.started_at + 1.2e6;
        d.distance = 3 + i % 17;
        d.kwh = 0.8 + (i % 9) * 0.3;
        d.start_place = "Home";
        d.end_place = i % 3 ? "Office" : "Lake";
        if (i % 10 < 3) d.trip_id = double(i / 10);  // three legs of every ten share a trip
        drives.push_back(std::move(d));
    }
    return drives;
}

void BM_BuildDriveList(benchmark::State& state) {
    const auto drives = sampleDrives();
    const qv::fields::UnitPreferences units;
    for (auto _ : state) {
        auto list = qv::app::buildDriveList(drives, 2e12);
        auto shown = qv::app::matchDriveItems(list.items, "lake", 75.0, units);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_BuildDriveList)->Unit(benchmark::kMillisecond);

void BM_BuildDriveListReferenceSortOnly(benchmark::State& state) {
    const auto drives = sampleDrives();
    for (auto _ : state) {
        auto copy = drives;
        qv::app::sortDrivesChronologically(copy);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_BuildDriveListReferenceSortOnly)->Unit(benchmark::kMillisecond);

// Typing "lake" a letter at a time into the search of a list already shown:
// the page's cache holds the entries' texts, so each letter only scans them.
// Against making the texts for every letter, as the list did before the cache.
constexpr const char* kTyped[] = {"l", "la", "lak", "lake"};

void BM_TypeSearchCached(benchmark::State& state) {
    const auto list = qv::app::buildDriveList(sampleDrives(), 2e12);
    const qv::fields::UnitPreferences units;
    qv::app::DriveSearchCache cache;
    cache.match(list.items, 1, "x", 75.0, units);  // the list was shown and searched once
    for (auto _ : state)
        for (const char* query : kTyped) benchmark::DoNotOptimize(cache.match(list.items, 1, query, 75.0, units));
}
BENCHMARK(BM_TypeSearchCached)->Unit(benchmark::kMillisecond);

void BM_TypeSearchReferenceUncached(benchmark::State& state) {
    const auto list = qv::app::buildDriveList(sampleDrives(), 2e12);
    const qv::fields::UnitPreferences units;
    for (auto _ : state)
        for (const char* query : kTyped)
            benchmark::DoNotOptimize(qv::app::matchDriveItems(list.items, query, 75.0, units));
}
BENCHMARK(BM_TypeSearchReferenceUncached)->Unit(benchmark::kMillisecond);

// Scrolls the area from top to bottom in view-height steps, painting each.
void scrollThrough(QScrollArea& area, benchmark::State& state) {
    area.resize(kWindow);
    area.show();
    QApplication::processEvents();
    QImage frame(kWindow, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QScrollBar* bar = area.verticalScrollBar();
        for (int y = 0; y <= bar->maximum(); y += kWindow.height() / 2) {
            bar->setValue(y);
            area.render(&frame);
        }
    }
}

void BM_ScrollDriveRows(benchmark::State& state) {
    const auto drives = sampleDrives();
    const auto items = qv::app::groupDrivesIntoItems(drives);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    const qv::fields::UnitPreferences units;
    for (int i = 0; i < kRows; ++i) {
        auto* row = new qv::app::pages::DriveRow(items[std::size_t(i)]);
        row->setContent(qv::app::pages::driveRowTexts(items[std::size_t(i)], 75.0, units),
                        {false, true, false, i == 0});
        column->addWidget(row);
    }
    qv::design::QuietScrollArea area(content);
    scrollThrough(area, state);
}
BENCHMARK(BM_ScrollDriveRows)->Unit(benchmark::kMillisecond);

void BM_ScrollDriveRowsReferenceLabels(benchmark::State& state) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    for (int i = 0; i < kRows; ++i) {
        auto* label = new QLabel(QStringLiteral("Home \u2192 Office (12 km)\n25m \u00b7 avg 30 mph"));
        label->setMinimumHeight(52);
        column->addWidget(label);
    }
    qv::design::QuietScrollArea area(content);
    scrollThrough(area, state);
}
BENCHMARK(BM_ScrollDriveRowsReferenceLabels)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// The page on "All" over years of history, against the local server started
// with `--drive-years N`: the page made and shown as a member opens it, until
// every drive is listed and every route of the period is on the card's map.
// Beside it, in the same run, the client alone fetching the same pages (the
// first page of drives and of routes, then all of them): the page's time
// after the last page arrived is what it adds. Counters:
// - first_rows_s: from the load's start to the first rows on screen,
//   first_page_s: the client's first page of drives alone;
// - done_s: until the list and every route are shown (every route handed
//   to the card's map, its lines drawn on their worker and painted), fetch_all_s: the
//   client fetching every page of drives and routes one after the other;
// - stall_ms: the longest the main thread did not answer (a 1 ms timer's
//   longest gap), opened_ms: until the first tick (the page made, shown
//   and its first events handled), map_paints: the card's map painted (the page is scrolled
//   down to the card once the first rows show, as the card lies below the
//   list and is not painted before), heap_mb: the heap the shown page holds;
// - fresh_layers: the map's layers drawn on a worker for a new set of
//   routes, fresh_added: those stroked over the last layer (only the new
//   routes), pieces_stroked: the line pieces stroked into layers in all,
//   final_pieces: the pieces of the last set (stroked once, whole),
//   camera_moves: the card's map camera changed (each refit redraws);
// - after_last_s: from the last page of routes handed to the card until
//   they are shown (done_s).
// A run that does not end within kHistoryTimeoutS says so (timed_out 1).

const double kHistoryTimeoutS = qEnvironmentVariableIntValue("QUORVEL_BENCH_TIMEOUT_S") > 0
                                    ? qEnvironmentVariableIntValue("QUORVEL_BENCH_TIMEOUT_S")
                                    : 180;

// How long the dashboard stays up before the drives are opened.
constexpr double kStartSettleS = 1.0;

// Counts the paints of the widget it filters.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(int& count) : count_(count) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count_;
        return false;
    }

private:
    int& count_;
};

// The heap in use: what the page holds, whatever earlier runs left for reuse.
double heapInUseMb() {
    const struct mallinfo2 info = ::mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

bool waitFor(const std::function<bool()>& condition, double timeoutS) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutS * 1000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

double seconds(const QElapsedTimer& clock) { return double(clock.nsecsElapsed()) / 1e9; }

// The client alone: the first page of drives, then every page of drives and routes.
struct ClientTimes {
    double firstPage = 0;
    double all = 0;
    std::size_t drives = 0;
    std::size_t routes = 0;
};

ClientTimes fetchAlone(const std::string& vin, const qv::app::DriveRange::Window& window) {
    ClientTimes times;
    const qv::API& api = qv::API::main();
    QElapsedTimer clock;
    clock.start();
    qv::ApiPath first("/api/app/drives");
    first.query("from", std::int64_t(window.from)).query("to", std::int64_t(window.to)).query("vin", vin);
    first.query("offset", std::int64_t(0));
    benchmark::DoNotOptimize(api.send<qv::DrivesResponse>(qv::API::makeRequest(first.text(), "GET")));
    times.firstPage = seconds(clock);
    clock.restart();
    times.drives = fetchDrives(api, vin, window.from, window.to).size();
    for (std::int64_t offset = 0;;) {
        const auto page = qv::fetchPeriodRoutesPage(api, vin, window.from, window.to, offset, std::nullopt);
        times.routes += page.routes.size();
        if (!page.nextOffset || *page.nextOffset <= offset) break;
        offset = *page.nextOffset;
    }
    times.all = seconds(clock);
    return times;
}

void BM_DrivesPageHistory(benchmark::State& state) {
    const int years = int(state.range(0));
    qv::bench::BenchHome home("drives-bench");
    qv::test::DevServer server({"--drive-years", std::to_string(years)});
    qv::Store::setServerURL(server.url());
    if (!qv::login(qv::API::main(), *qv::Url::parse(server.url()), server.email(), server.password())) {
        state.SkipWithError("sign-in failed");
        return;
    }
    qv::app::AppModel model;
    bool refreshed = false;
    model.refresh(0, [&] { refreshed = true; });
    waitFor([&] { return refreshed; }, 30);
    const auto car = model.selectedCar();
    if (!car) {
        state.SkipWithError("no car selected");
        return;
    }
    const auto window = qv::app::DriveRange{car->vin, QStringLiteral("All")}.window();
    qv::app::PageRegistry registry;
    qv::app::PageRequests requests{registry};
    qv::app::CarCommandService commands{model};
    qv::app::PageContext context{model, requests, commands};

    // A member reaches the drives from the window's start, the dashboard:
    // its first frames register the brand fonts, load the type scale's font
    // engines and glyphs, the icons and the formatters. The first run of a
    // process would pay for them otherwise, which no member does here.
    {
        QWidget start;
        auto* column = new QVBoxLayout(&start);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new qv::app::pages::DashboardPage(context, &start));
        int paints = 0;
        PaintCounter counter(paints);
        start.installEventFilter(&counter);
        start.resize(kWindow);
        start.show();
        waitFor([&] { return paints > 0; }, 10);
        waitFor([] { return false; }, kStartSettleS);
    }
    waitFor([] { return false; }, 0.2);

    for (auto _ : state) {
        const ClientTimes alone = fetchAlone(car->vin, window);
        qv::ResponseCache::clearAll();
        const double heapBefore = heapInUseMb();

        QElapsedTimer clock;
        qint64 lastTick = 0;
        qint64 longestGap = 0;
        qint64 longestGapEnd = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(1);
        qint64 firstTick = -1;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (firstTick < 0) firstTick = now;
            if (now - lastTick > longestGap) {
                longestGap = now - lastTick;
                longestGapEnd = now;
            }
            lastTick = now;
        });

        int mapPaints = 0;
        PaintCounter counter(mapPaints);
        clock.start();
        ticker.start();
        auto page = std::make_unique<qv::app::pages::DrivesPage>(context);
        auto* card = page->findChild<qv::app::PeriodRouteCard*>();
        card->canvas()->mapView()->installEventFilter(&counter);
        int cameraMoves = 0;
        QObject::connect(card->canvas()->mapView(), &qv::design::MapView::cameraChanged, [&] { ++cameraMoves; });
        double lastPage = -1;
        QObject::connect(&card->routes(), &qv::app::PeriodRoutes::changed, [&] {
            if (!card->routes().loading()) lastPage = seconds(clock);
        });
        auto* area = page->findChild<qv::design::QuietScrollArea*>();
        page->resize(kWindow);
        page->setPreset(QStringLiteral("All"));
        page->show();
        double firstRows = -1;
        const bool done = waitFor(
            [&] {
                if (firstRows < 0 && !page->rows().empty()) firstRows = seconds(clock);
                // The member scrolls down to the routes while they load: the
                // card lies below the list (which grows), out of the window.
                if (firstRows >= 0) area->ensureWidgetVisible(card);
                // The card hands its routes to the map a frame after they
                // arrive: done once the map holds every one and drew them.
                const qv::design::MapView* map = card->canvas()->mapView();
                return firstRows >= 0 && !page->loadState().loading && !card->routes().loading() &&
                       !card->routes().completeKey().empty() &&
                       map->overlays().lineGroups.size() == card->visible().size() && !map->drawingLines();
            },
            kHistoryTimeoutS);
        const double total = seconds(clock);
        ticker.stop();
        if (!done)
            std::fprintf(stderr, "not done: loading %d, failed %d, status \"%s\", routes loading %d, error %s\n",
                         int(page->loadState().loading), int(page->loadState().loadFailed),
                         page->statusText().toUtf8().constData(), int(card->routes().loading()),
                         card->routes().error().value_or(QString()).toUtf8().constData());

        state.counters["drives"] = double(page->loadState().list.drives.size());
        state.counters["routes"] = double(card->visible().size());
        state.counters["first_rows_s"] = firstRows;
        state.counters["first_page_s"] = alone.firstPage;
        state.counters["done_s"] = total;
        state.counters["fetch_all_s"] = alone.all;
        state.counters["stall_ms"] = double(longestGap) / 1e6;
        state.counters["stall_end_s"] = double(longestGapEnd) / 1e9;
        state.counters["opened_ms"] = double(firstTick) / 1e6;
        state.counters["map_paints"] = mapPaints;
        state.counters["heap_mb"] = heapInUseMb() - heapBefore;
        const qv::design::RouteLayer& routeLayer = card->canvas()->mapView()->routeLayer();
        state.counters["map_routes"] = double(card->canvas()->mapView()->overlays().lineGroups.size());
        state.counters["fresh_layers"] = routeLayer.freshRenders();
        state.counters["fresh_added"] = routeLayer.freshAdded();
        state.counters["pieces_stroked"] = double(routeLayer.piecesStroked());
        state.counters["final_pieces"] = double(routeLayer.pieceCount());
        state.counters["camera_moves"] = cameraMoves;
        state.counters["after_last_s"] = lastPage >= 0 ? total - lastPage : -1;
        state.counters["timed_out"] = done ? 0 : 1;
        state.SetIterationTime(total);
        page.reset();
        // What the page sent on its way out is not the next run's.
        waitFor([] { return false; }, 0.2);
    }
}
BENCHMARK(BM_DrivesPageHistory)->Arg(1)->Arg(2)->Arg(5)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
