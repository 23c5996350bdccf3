// The charges page with a year of sessions, one session, none, mixed
// currencies and a failed load, whole at 800 and 1000 points wide and as a
// window shows it at 800 × 600, 1000 × 700 and 1600 × 1000; the insights
// with a failed drain load and with nothing to show; the charge sheet
// with a DC curve, an AC curve, no curve and a session still running; the
// custom range with its month sheet open.
#include <QDateTime>
#include <QLabel>
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/charging/ChargeDetailSheet.h"
#include "app/charging/ChargesPage.h"
#include "app/charging/DrainCard.h"
#include "app/kit/DateRangePicker.h"
#include "app/kit/PeriodRange.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/services/CarCommandService.h"
#include "app/shell/Router.h"
#include "core/model/Battery.h"
#include "core/model/OnDemandReader.h"
#include "core/store/Preferences.h"

namespace {
using namespace qv::app;

constexpr const char* kSummary = R"({
  "settings": {"units_distance": "km", "units_temp": "C"},
  "vehicles": [
    {"vin": "5YJ3E7EB2NF000001", "name": "Nova", "state": "online"},
    {"vin": "7SAYGDEE9PF000002", "name": "Comet", "state": "asleep"}
  ]
})";

constexpr const char* kBattery = R"({
  "percent": 94.2, "measuredKwh": 73.5, "originalKwh": 78.0, "confidence": "good", "sampleCount": 14,
  "history": [{"t": 1765000000000, "kwh": 76.1}, {"t": 1772000000000, "kwh": 75.2},
              {"t": 1780000000000, "kwh": 74.6}, {"t": 1790000000000, "kwh": 73.5}],
  "byCapacity": 94.2, "byRange": 95.1, "range_system": "WLTP",
  "nominal": {"label": "LR AWD 82 kWh", "wheel": 19, "cells": "2170L"},
  "capacity_note": "From 14 charges of 30 % or more."
})";

constexpr const char* kDrain = R"({
  "method": "bms", "asleep": {"kwh": 1.42, "hours": 118.5, "segments": 9, "wAvg": 12.0},
  "online": {"kwh": 2.31, "hours": 14.2, "segments": 21, "wAvg": 162.7},
  "consumers": {"climate": 0.88, "heater": 0.21, "sentry": 0.74, "cabin": 0.05, "other": 0.43},
  "total": 3.73, "perDay": 0.53
})";

constexpr double kHour = 3'600'000;
constexpr double kDay = 24 * kHour;

double now() { return double(QDateTime::currentMSecsSinceEpoch()); }

qv::ChargeSessionFull sampleSession(int i, bool mixed) {
    qv::ChargeSessionFull s;
    s.id = "g" + std::to_string(i);
    s.vin = "5YJ3E7EB2NF000001";
    const int kind = i % 5;
    s.started_at = now() - (i + 1) * 1.4 * kDay;
    s.soc_start = 20 + (i * 7) % 30;
    s.soc_end = kind == 1 ? 78 : 80;
    s.kwh = (*s.soc_end - *s.soc_start) * 0.78;
    s.ended_at = *s.started_at + (kind == 1 ? 0.5 : *s.kwh / 10.5) * kHour;
    s.miles_added = *s.kwh * 3.9;
    switch (kind) {
        case 1:
            s.site_type = "supercharger";
            s.location = "Supercharger Leipzig";
            s.cost = *s.kwh * 0.52;
            s.currency = "EUR";
            if (mixed) {
                s.cost_in = *s.kwh * 0.49;
                s.currency_in = i % 2 ? "CHF" : "USD";
            }
            s.cost_source = "tesla";
            s.efficiency_reason = "dc";
            break;
        case 3:
            s.site_type = "work";
            s.place = "Office car park";
            break;
        case 4:
            s.site_type = "public";
            s.location = "City posts, Alexanderplatz";
            break;
        default:
            s.site_type = "home";
            s.place = "Home";
            s.cost = *s.kwh * 0.31;
            s.currency = "EUR";
            s.efficiency = 0.91;
            s.lat = 52.5163;
            s.lon = 13.3777;
    }
    return s;
}

qv::ChargingFull sampleHistory(int count, bool mixed = false) {
    qv::ChargingFull full;
    full.sessions.emplace();
    for (int i = 0; i < count; ++i) full.sessions->push_back(sampleSession(i, mixed));
    return full;
}

enum class Show { many, one, empty, mixed, failing, custom, drainFailing, bare };

class ChargesSample : public QWidget {
public:
    explicit ChargesSample(Show show) {
        qv::design::loadRangePreset(qv::prefs::chargesRangePreset);  // forgets the presets once
        const char* preset = show == Show::empty ? "7d" : show == Show::custom ? "custom" : "1y";
        qv::prefs::set(qv::prefs::chargesRangePreset, qv::prefs::Text(preset));
        model_.setSummary(qv::decode<qv::Summary>(kSummary));
        // Without a battery report and a drain report the insights have nothing to show.
        if (show != Show::bare) model_.setBattery(qv::decode<qv::BatteryHealth>(kBattery));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* page = new pages::ChargesPage(context_, this);
        layout->addWidget(page);
        const auto drain = qv::decode<qv::DrainReport>(kDrain);
        switch (show) {
            case Show::many:
                page->present(sampleHistory(160), drain);
                break;
            case Show::one:
                page->present(sampleHistory(1), std::nullopt);
                break;
            case Show::empty:
                page->present(sampleHistory(0), std::nullopt);
                break;
            case Show::mixed:
                page->present(sampleHistory(12, true), drain);
                break;
            case Show::custom:
                page->present(sampleHistory(18), drain);
                break;
            case Show::failing:
                page->presentFailure();
                break;
            case Show::drainFailing:
                page->present(sampleHistory(3), std::nullopt);
                page->presentDrainFailure();
                break;
            case Show::bare:
                page->present(sampleHistory(3), std::nullopt);
                break;
        }
    }

private:
    AppModel model_;
    shell::Router router_;
    CarCommandService commands_{model_};
    PageContext context_{model_, router_.requests(), commands_};
};

qv::app::ChargeCurve sampleCurve(bool dc, const qv::ChargeSessionFull& s) {
    std::vector<qv::app::ChargeSample> power;
    std::vector<qv::app::ChargeSample> battery;
    const double from = *s.started_at;
    const double to = *s.ended_at;
    for (int i = 0; i < 240; ++i) {
        const double x = (i + 0.5) / 240;
        const double t = from + x * (to - from);
        const double kw = dc ? std::max(25.0, 150 * (1 - 0.75 * x)) : (x > 0.94 ? 10.5 * (1 - x) / 0.06 : 10.5);
        power.push_back({t, kw, kw * 1.03});
        battery.push_back({t, *s.soc_start + (*s.soc_end - *s.soc_start) * (dc ? 1 - (1 - x) * (1 - x) : x), 0});
    }
    return qv::app::ChargeCurve::build(power, battery, from, to);
}

class SheetSample : public QWidget {
public:
    explicit SheetSample(int kind) {
        model_.setSummary(qv::decode<qv::Summary>(kSummary));
        auto session = sampleSession(kind == 2 ? 3 : kind == 3 ? 1 : kind, true);
        if (kind == 3) session.ended_at.reset();  // still charging
        session.avg_pack_temp = 31;
        session.avg_outside = 6;
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* sheet = new pages::ChargeDetailSheet(
            model_, session, [](const std::string&, bool, double, double) { return qv::app::ChargeCurve{}; }, this);
        if (kind == 2 || kind == 3)
            sheet->presentCurve(std::nullopt);
        else
            sheet->presentCurve(sampleCurve(kind == 1, session));
        layout->addWidget(sheet);
    }

private:
    AppModel model_;
};

// The two ends of a custom period with the first one's month sheet open
// beneath (a pop-up window of its own, so it is drawn into the picture).
class RangeSample : public QWidget {
public:
    RangeSample() {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(16, 16, 16, 16);
        auto* picker = new qv::design::DateRangePicker(this);
        picker->setLatest(QDateTime(QDate(2026, 3, 25), QTime(9, 15)));
        picker->setRange(QDateTime(QDate(2026, 3, 10), QTime(8, 0)), QDateTime(QDate(2026, 3, 20), QTime(12, 0)));
        column->addWidget(picker);
        auto* sheetPicture = new QLabel(this);
        column->addWidget(sheetPicture, 0, Qt::AlignLeft);
        column->addStretch(1);
        resize(520, 420);
        show();
        picker->toField()->showSheet();
        if (QWidget* sheet = picker->toField()->sheet()) {
            sheetPicture->setPixmap(sheet->grab());
            picker->toField()->hideSheet();
        }
    }
};

GALLERY_PAGE(
    "charges-custom-range", [] { return new RangeSample; }, QSize(520, 420));
GALLERY_PAGE(
    "charges-window-custom-1000x700", [] { return new ChargesSample(Show::custom); }, QSize(1000, 700));
GALLERY_PAGE(
    "charges-many-1000", [] { return new ChargesSample(Show::many); }, QSize(1000, 2000));
GALLERY_PAGE(
    "charges-many-800", [] { return new ChargesSample(Show::many); }, QSize(800, 1400));
GALLERY_PAGE(
    "charges-one-1000", [] { return new ChargesSample(Show::one); }, QSize(1000, 1300));
GALLERY_PAGE(
    "charges-empty-800", [] { return new ChargesSample(Show::empty); }, QSize(800, 1000));
GALLERY_PAGE(
    "charges-mixed-1000", [] { return new ChargesSample(Show::mixed); }, QSize(1000, 2500));
GALLERY_PAGE(
    "charges-mixed-800", [] { return new ChargesSample(Show::mixed); }, QSize(800, 2700));
GALLERY_PAGE(
    "charges-drain-failing-1000", [] { return new ChargesSample(Show::drainFailing); }, QSize(1000, 1500));
GALLERY_PAGE(
    "charges-insights-empty-800", [] { return new ChargesSample(Show::bare); }, QSize(800, 1000));
GALLERY_PAGE(
    "charges-failing-800", [] { return new ChargesSample(Show::failing); }, QSize(800, 1000));
GALLERY_PAGE(
    "charge-sheet-home", [] { return new SheetSample(0); }, QSize(760, 1300));
GALLERY_PAGE(
    "charge-sheet-dc", [] { return new SheetSample(1); }, QSize(760, 1100));
GALLERY_PAGE(
    "charge-sheet-no-curve", [] { return new SheetSample(2); }, QSize(760, 900));
GALLERY_PAGE(
    "charge-sheet-running", [] { return new SheetSample(3); }, QSize(760, 900));

// As a window shows them: the top of the page, at each of the window sizes.
#define CHARGES_WINDOW(show, w, h) \
    GALLERY_PAGE(                  \
        "charges-window-" #show "-" #w "x" #h, [] { return new ChargesSample(Show::show); }, QSize(w, h))
CHARGES_WINDOW(many, 800, 600);
CHARGES_WINDOW(many, 1000, 700);
CHARGES_WINDOW(many, 1600, 1000);
CHARGES_WINDOW(one, 800, 600);
CHARGES_WINDOW(one, 1000, 700);
CHARGES_WINDOW(one, 1600, 1000);
CHARGES_WINDOW(empty, 800, 600);
CHARGES_WINDOW(empty, 1000, 700);
CHARGES_WINDOW(empty, 1600, 1000);
CHARGES_WINDOW(mixed, 800, 600);
CHARGES_WINDOW(mixed, 1000, 700);
CHARGES_WINDOW(mixed, 1600, 1000);
CHARGES_WINDOW(failing, 800, 600);
CHARGES_WINDOW(failing, 1000, 700);
CHARGES_WINDOW(failing, 1600, 1000);
#define SHEET_WINDOW(name, kind, w, h) \
    GALLERY_PAGE(                      \
        "charge-sheet-window-" #name "-" #w "x" #h, [] { return new SheetSample(kind); }, QSize(w, h))
SHEET_WINDOW(dc, 1, 800, 600);
SHEET_WINDOW(dc, 1, 1000, 700);
SHEET_WINDOW(dc, 1, 1600, 1000);
SHEET_WINDOW(home, 0, 800, 600);
SHEET_WINDOW(running, 3, 1000, 700);

}  // namespace
