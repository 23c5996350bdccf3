// The dashboard's software, vehicle, efficiency, recent trips, recent
// charges, API usage, media, live pack and weather cards, each page a column
// of the card with full data, with missing data and with extreme values,
// narrow (340) and wide (620).
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/dashboard/cards/EfficiencyCard.h"
#include "app/dashboard/cards/MediaCard.h"
#include "app/dashboard/cards/PackCard.h"
#include "app/dashboard/cards/PackFlowDots.h"
#include "app/dashboard/cards/RecentChargesCard.h"
#include "app/dashboard/cards/RecentTripsCard.h"
#include "app/dashboard/cards/SoftwareCard.h"
#include "app/dashboard/cards/UsageCard.h"
#include "app/dashboard/cards/VehicleCard.h"
#include "app/dashboard/cards/WeatherCard.h"
#include "app/design/Tokens.h"
#include "core/model/OnDemandReader.h"

namespace {
using namespace qv::app::pages;

constexpr int kNarrow = 340;
constexpr int kWide = 620;
constexpr double kNowMs = 1797390000000;

qv::Latest latestOf(const char* json) { return qv::decode<qv::Latest>(json); }

QWidget* column(std::vector<QWidget*> cards) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(qv::design::spacing::kMedium);
    for (QWidget* card : cards) layout->addWidget(card);
    return page;
}

template <typename Card, typename View>
QWidget* cardWith(const View& view) {
    auto* card = new Card;
    card->setView(view);
    return card;
}

// ---- software ------------------------------------------------------------------

QWidget* softwarePage() {
    const auto extras = qv::decode<qv::Extras>(R"({"release_notes": {"data": {"release_notes": [
        {"title": "Trip Planner", "description": "Navigation now shows charging stops along your route, with the expected arrival charge at each stop. Tap a stop to see the chargers available when you arrive, and how long to stay."}]}}})");
    const auto available = latestOf(R"({"data": {"Version": {"v": "2026.38.6 1d5f0a77"},
        "SoftwareUpdateVersion": {"v": "2026.44.25"}, "SoftwareUpdateStatus": {"v": "Available"}}})");
    const auto downloading = latestOf(R"({"data": {"Version": {"v": "2026.38.6"},
        "SoftwareUpdateVersion": {"v": "2026.44.25"}, "SoftwareUpdateStatus": {"v": "downloading_wifi_wait"},
        "SoftwareUpdateDownloadPercentComplete": {"v": 120}}})");
    const auto scheduled = latestOf(R"({"data": {"Version": {"v": "2026.38.6"},
        "SoftwareUpdateVersion": {"v": "2026.44.25"}, "SoftwareUpdateStatus": {"v": "scheduled"},
        "SoftwareUpdateInstallationPercentComplete": {"v": 37.5}}})");
    std::string longNote(900, 'x');
    qv::Extras longExtras;
    longExtras.release_notes = qv::ExtrasBlob{
        qv::JSONValue::object(
            {{"release_notes", qv::JSONValue::array({qv::JSONValue::object(
                                   {{"description", qv::JSONValue::string("<b>Not bold</b> " + longNote)}})})}}),
        std::nullopt};
    return column({cardWith<SoftwareCard>(softwareCardView(&available, &extras, true)),
                   cardWith<SoftwareCard>(softwareCardView(&downloading, nullptr, true)),
                   cardWith<SoftwareCard>(softwareCardView(&scheduled, &longExtras, true)),
                   cardWith<SoftwareCard>(softwareCardView(nullptr, nullptr, false))});
}

// ---- vehicle -------------------------------------------------------------------

QWidget* vehiclePage() {
    const auto latest = latestOf(R"({"data": {"CarType": {"v": "model3"}, "Trim": {"v": "74d"},
        "ExteriorColor": {"v": "PearlWhite"}, "RoofColor": {"v": "Glass_Tinted"}}})");
    const auto battery = qv::decode<qv::BatteryHealth>(
        R"({"nominal": {"label": "LR AWD 82 kWh", "cells": "2170L", "factory": "Giga Shanghai", "country": "CN"}})");
    const auto extras = qv::decode<qv::Extras>(R"({
        "options": {"data": {"codes": [{"code": "W38B", "displayName": "18″ Aero Wheels"}]}},
        "service": {"data": {"service_status": "not_in_service"}},
        "warranty": {"data": {"warrantyDetails": {"activeWarranty": [
            {"warrantyType": "BASIC_VEHICLE_LIMITED", "expirationDate": "2026-03-14T00:00:00Z"},
            {"expirationDate": 20300314}, {"warrantyType": "THIRD"}]}}}})");
    VehicleCardInputs full{"5YJ3E7EB2NF000001", &latest, &battery, &extras};
    const auto longName = latestOf(
        R"({"data": {"ExteriorColor": {"v": "MidnightSilverMetallicWithAVeryLongDescriptionOfThePaint"}, "Trim": {"v": "<i>p100d</i>"}}})");
    VehicleCardInputs extreme{"7SAYGDEE9PF000002", &longName, nullptr, nullptr};
    auto make = [](const VehicleCardInputs& inputs) {
        auto* card = new VehicleCard;
        card->setRows(vehicleCardRows(inputs));
        return card;
    };
    return column({make(full), make(extreme), make({})});
}

// ---- efficiency ----------------------------------------------------------------

QWidget* efficiencyPage() {
    const auto battery = qv::decode<qv::BatteryHealth>(R"({"est_range": 212, "fullRange": 487, "measuredKwh": 73.5,
        "efficiency": {"whPerMile": 246, "miles": 812.4, "drives": 37, "days": 30}})");
    const auto rated = latestOf(R"({"data": {"RatedRange": {"v": 200}}})");
    const auto huge = qv::decode<qv::BatteryHealth>(R"({"est_range": 1e9,
        "efficiency": {"whPerMile": 9999.5, "miles": 4123456, "drives": 123456}})");
    const auto onlyEstimate = qv::decode<qv::BatteryHealth>(R"({"est_range": 212})");
    return column({cardWith<EfficiencyCard>(efficiencyCardView(&battery, &rated, {true, false})),
                   cardWith<EfficiencyCard>(efficiencyCardView(&huge, &rated, {false, false})),
                   cardWith<EfficiencyCard>(efficiencyCardView(&onlyEstimate, nullptr, {false, false}))});
}

// ---- recent trips and charges ---------------------------------------------------

qv::Drive drive(std::int64_t id, double start, double minutes, std::optional<std::string> from,
                std::optional<std::string> to, std::optional<double> socStart, std::optional<double> socEnd,
                std::optional<double> trip = std::nullopt, std::optional<std::string> name = std::nullopt) {
    qv::Drive d;
    d.id = id;
    d.vin = "5YJ3E7EB2NF000001";
    d.started_at = start;
    d.ended_at = start + minutes * 60000;
    d.distance = minutes * 0.6;
    d.start_place = std::move(from);
    d.end_place = std::move(to);
    d.soc_start = socStart;
    d.soc_end = socEnd;
    d.trip_id = trip;
    d.trip_name = std::move(name);
    return d;
}

QWidget* tripsPage() {
    const double day = 86400000;
    std::vector<qv::Drive> drives{
        drive(7, kNowMs - day, 25, "Home", "Office", 86, 81),
        drive(6, kNowMs - 2 * day, 95, "Office", "Wannsee", 92, 82, 17, "Lakeside weekend"),
        drive(5, kNowMs - 2.1 * day, 40, "Home", "Office", 95, 93, 17),
        drive(4, kNowMs - 3 * day, 12, std::nullopt, "Home", std::nullopt, std::nullopt),
        drive(3, kNowMs - 4 * day, 60, "Potsdamer Platz, a place with a very long name indeed", std::nullopt, 70, 40),
        drive(2, kNowMs - 5 * day, 5, std::nullopt, std::nullopt, 50, 49),
    };
    auto* withPack = new RecentTripsCard;
    withPack->setRows(recentTripRows(drives, 73.5, {true, false}));
    auto* withoutPack = new RecentTripsCard;
    withoutPack->setRows(recentTripRows(drives, std::nullopt, {false, false}));
    return column({withPack, withoutPack});
}

QWidget* chargesPage() {
    auto charge = [](double start, std::optional<double> kwh, std::optional<std::string> place,
                     std::optional<std::string> site) {
        qv::ChargeSession s;
        s.started_at = start;
        s.kwh = kwh;
        s.place = std::move(place);
        s.site_type = std::move(site);
        return s;
    };
    const double day = 86400000;
    std::vector<qv::ChargeSession> charges{
        charge(kNowMs - day, 24.61, "Home", "home"),
        charge(kNowMs - 2 * day, 38.2, "Berlin Mitte Supercharger with a name long enough to be cut", std::nullopt),
        charge(kNowMs - 3 * day, std::nullopt, std::nullopt, "supercharger"),
        charge(kNowMs - 4 * day, 12, std::nullopt, std::nullopt),
        charge(kNowMs - 5 * day, 999.4, "Depot", std::nullopt),
    };
    std::vector<qv::ChargeSession> big{charge(kNowMs, 1234.5, "Depot", std::nullopt)};
    return column(
        {cardWith<RecentChargesCard>(recentChargesView(charges)), cardWith<RecentChargesCard>(recentChargesView(big))});
}

// ---- usage, media ---------------------------------------------------------------

QWidget* usagePage() {
    return column({cardWith<UsageCard>(usageCardView({142, 3810, 48211}, 2, 5)),
                   cardWith<UsageCard>(usageCardView({std::nullopt, std::nullopt, 9223372036854775807}, 1, 1e300)),
                   cardWith<UsageCard>(usageCardView({}, 0, std::nullopt))});
}

QWidget* mediaPage() {
    const auto playing = latestOf(R"({"data": {"MediaNowPlayingTitle": {"v": "Clair de Lune"},
        "MediaNowPlayingArtist": {"v": "Claude Debussy"}, "MediaNowPlayingAlbum": {"v": "Suite bergamasque"},
        "MediaPlaybackStatus": {"v": "Playing"}, "MediaElapsedMs": {"v": 83500}, "MediaDurationMs": {"v": 301000},
        "MediaAudioVolume": {"v": 5}}})");
    const auto onlyVolume = latestOf(R"({"data": {"MediaAudioVolume": {"v": 5}, "MediaAudioVolumeMax": {"v": 0}}})");
    const auto extreme = latestOf(
        R"({"data": {"MediaNowPlayingTitle": {"v": "<b>A title far too long to fit on one line of a narrow card</b>"},
        "MediaPlaybackSource": {"v": "12.5"}, "MediaSourceDevice": {"v": "Bluetooth · Phone"},
        "MediaPlaybackStatus": {"v": "Paused"}, "MediaElapsedMs": {"v": 9e18}, "MediaDurationMs": {"v": 3723000},
        "MediaAudioVolume": {"v": 30}, "MediaAudioVolumeMax": {"v": 10}}})");
    const auto locked = latestOf(R"({"data": {"MediaNowPlayingTitle": {"v": "News"},
        "MediaNowPlayingStation": {"v": "Radio Eins"}, "MediaRemoteControlEnabled": {"v": false}}})");
    return column(
        {cardWith<MediaCard>(mediaCardView(&playing, true)), cardWith<MediaCard>(mediaCardView(&onlyVolume, true)),
         cardWith<MediaCard>(mediaCardView(&extreme, true)), cardWith<MediaCard>(mediaCardView(&locked, true))});
}

// ---- pack, weather ---------------------------------------------------------------

PackCard* packCard(const char* json, const char* battery, std::optional<std::string> state) {
    const auto latest = latestOf(json);
    std::optional<qv::BatteryHealth> report;
    if (battery) report = qv::decode<qv::BatteryHealth>(battery);
    auto* card = new PackCard;
    card->setView(packCardView({&latest, report ? &*report : nullptr, std::move(state), {}, kNowMs}));
    // A still picture of moving dots: a fixed clock.
    card->dots()->setClockForTesting(0.5);
    return card;
}

QWidget* packPage() {
    return column({
        packCard(R"({"data": {"ModuleTempMax": {"v": 31.5}, "ModuleTempMin": {"v": 28},
            "PackVoltage": {"v": 361.8, "ts": 1797389995000}, "PackCurrent": {"v": -47.2, "ts": 1797389995000},
            "BrickVoltageMax": {"v": 3.952}, "BrickVoltageMin": {"v": 3.91}, "EnergyRemaining": {"v": 60.1},
            "IsolationResistance": {"v": 4120}, "BMSState": {"v": "Charge"}}})",
                 R"({"energy_left_kwh": 57.3})", "online"),
        packCard(R"({"data": {"ModuleTempMax": {"v": 57}, "PackVoltage": {"v": 402.2, "ts": 1797389995000},
            "PackCurrent": {"v": 812.6, "ts": 1797389995000}, "BrickVoltageMax": {"v": 4.1},
            "BrickVoltageMin": {"v": 3.88}, "BatteryHeaterOn": {"v": true}}})",
                 nullptr, "online"),
        packCard(R"({"data": {"ModuleTempMax": {"v": 14.5}, "PackVoltage": {"v": 352.1, "ts": 1797300000000},
            "PackCurrent": {"v": 0.4, "ts": 1797300000000}}, "state": {"v": "asleep"}})",
                 nullptr, std::nullopt),
        packCard(R"({"data": {"BrickVoltageMax": {"v": 3.9}}})", nullptr, std::nullopt),
    });
}

WeatherCard* weatherCard(const char* json, bool fahrenheit) {
    const auto latest = latestOf(json);
    auto* card = new WeatherCard;
    card->setView(weatherCardView(*weatherReadout(&latest, {false, fahrenheit}), kNowMs));
    return card;
}

QWidget* weatherPage() {
    return column({
        weatherCard(R"({"data": {"Weather": {"v": "Partly cloudy", "ts": 1797389280000}, "WeatherCode": {"v": 2},
            "WeatherTemp": {"v": 6.4}, "SunUp": {"v": true}, "SunPercent": {"v": 42}, "SolarRadiation": {"v": 118.5},
            "SunshineToday": {"v": 35}, "SunshineHoursToday": {"v": 2.46}, "SolarToday": {"v": 0.84},
            "RainInMinutes": {"v": 150}, "RainStartsAt": {"v": "17:30"}, "RainToday": {"v": 1.2},
            "RainChanceToday": {"v": 60}, "Sunrise": {"v": "08:02"}, "Sunset": {"v": "16:21"}}})",
                    false),
        weatherCard(R"({"data": {"Weather": {"v": "Thunderstorm with heavy hail and a very long description"},
            "WeatherCode": {"v": 99}, "WeatherTemp": {"v": -40}, "SunUp": {"v": false}, "Raining": {"v": true},
            "SolarRadiation": {"v": 1234.56}}})",
                    true),
        weatherCard(R"({"data": {"Sunrise": {"v": "06:58"}}})", false),
    });
}

GALLERY_PAGE("dashcard-software-narrow", softwarePage, QSize(kNarrow, 0));
GALLERY_PAGE("dashcard-software-wide", softwarePage, QSize(kWide, 0));
GALLERY_PAGE("dashcard-vehicle-narrow", vehiclePage, QSize(kNarrow, 0));
GALLERY_PAGE("dashcard-vehicle-wide", vehiclePage, QSize(kWide, 0));
GALLERY_PAGE("dashcard-efficiency-narrow", efficiencyPage, QSize(kNarrow, 0));
GALLERY_PAGE("dashcard-efficiency-wide", efficiencyPage, QSize(kWide, 0));
GALLERY_PAGE("dashcard-trips-narrow", tripsPage, QSize(kNarrow, 0));
GALLERY_PAGE("dashcard-trips-wide", tripsPage, QSize(kWide, 0));
GALLERY_PAGE("dashcard-charges-narrow", chargesPage, QSize(kNarrow, 0));
GALLERY_PAGE("dashcard-charges-wide", chargesPage, QSize(kWide, 0));
GALLERY_PAGE("dashcard-usage-narrow", usagePage, QSize(kNarrow, 0));
GALLERY_PAGE("dashcard-usage-wide", usagePage, QSize(kWide, 0));
GALLERY_PAGE("dashcard-media-narrow", mediaPage, QSize(kNarrow, 0));
GALLERY_PAGE("dashcard-media-wide", mediaPage, QSize(kWide, 0));
GALLERY_PAGE("dashcard-pack-narrow", packPage, QSize(kNarrow, 0));
GALLERY_PAGE("dashcard-pack-wide", packPage, QSize(kWide, 0));
GALLERY_PAGE("dashcard-weather-narrow", weatherPage, QSize(kNarrow, 0));
GALLERY_PAGE("dashcard-weather-wide", weatherPage, QSize(kWide, 0));

}  // namespace
