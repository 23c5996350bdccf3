// The drives list with many rows. Building the list model (grouping into
// trips, then matching a search) from 10 000 drives, against copying and
// sorting the same drives by start, the least any list of them costs.
// Scrolling the page's list of rows (120, the page's first cap) through its
// scroll area, against the same area holding one plain label per row.
// References run in the same process, so their ratio is what to read.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/design/QuietScrollArea.h"
#include "app/drives/DriveRow.h"
#include "app/model/DriveScope.h"
#include "app/model/DriveTexts.h"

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

}  // namespace
