// The search palette with a query that finds rows of every group, the same
// with its command confirmation, while the server searches, after the
// server's search failed, and the empty palette.
#include <QCoreApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>

#include "Gallery.h"
#include "app/model/AppModel.h"
#include "app/shell/SearchPalette.h"
#include "core/model/OnDemandReader.h"
#include "core/model/Record.h"

namespace {

using qv::app::shell::SearchPalette;

// One model and router for every sample: a connected account with two cars.
qv::app::AppModel& sampleModel() {
    static qv::app::AppModel* model = [] {
        auto* made = new qv::app::AppModel;
        made->setSummary(qv::decode<qv::Summary>(R"({
          "vehicles":[{"vin":"5YJ3E7EB2NF000001","name":"Nova","state":"online","can_control":true},
                      {"vin":"7SAYGDEE9PF000002","name":"Comet","state":"asleep","can_control":true}],
          "tesla":{"connected":true,"scopes":["vehicle_cmds","vehicle_charging_cmds"]},
          "settings":{"units_distance":"km","units_temp":"C"}})"));
        return made;
    }();
    return *model;
}

qv::app::shell::Router& sampleRouter() {
    static auto* router = new qv::app::shell::Router;
    return *router;
}

std::vector<qv::CommandSpec> sampleCommands() {
    return qv::decode<std::vector<qv::CommandSpec>>(R"([
      {"name":"charge_start","label":"Start charging","group":"Charging","scope":"vehicle_charging_cmds"},
      {"name":"charge_stop","label":"Stop charging","group":"Charging","scope":"vehicle_charging_cmds"},
      {"name":"set_charge_limit","label":"Set charge limit","group":"Charging","args":["percent"]}])");
}

qv::SearchResponse sampleAnswer() {
    const double now = double(QDateTime::currentMSecsSinceEpoch());
    const std::string hourAgo = std::to_string(std::int64_t(now - 3.6e6));
    const std::string yesterday = std::to_string(std::int64_t(now - 8.64e7));
    return qv::decode<qv::SearchResponse>(R"({"groups":[
      {"kind":"field","title":"Car values","items":[
        {"field":"ChargeLimitSoc","value":80,"ts":)" +
                                          hourAgo + R"(},
        {"field":"DetailedChargeState","value":"Disconnected","ts":)" +
                                          hourAgo + R"(}]},
      {"kind":"charge","title":"Charges","items":[
        {"location":"Home","address":"Pariser Platz 1, Berlin","kwh":24.61,"started_at":)" +
                                          yesterday + R"(},
        {"site_type":"supercharger","kwh":41.2,"started_at":)" +
                                          yesterday + R"(}]}]})");
}

SearchPalette* palette() {
    auto* made = new SearchPalette(sampleModel(), sampleRouter());
    made->resize(560, 600);
    return made;
}

}  // namespace

GALLERY_PAGE(
    "search-palette",
    [] {
        auto* made = palette();
        made->showSample(QStringLiteral("charge"), sampleCommands(), sampleAnswer());
        // One row down, as after an arrow key.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(made->queryField(), &down);
        return made;
    },
    QSize(560, 600));

GALLERY_PAGE(
    "search-palette-confirm",
    [] {
        auto* made = palette();
        made->showSample(QStringLiteral("charge"), sampleCommands(), std::nullopt);
        made->askToConfirm(sampleCommands().front());
        return made;
    },
    QSize(560, 600));

GALLERY_PAGE(
    "search-palette-searching",
    [] {
        auto* made = palette();
        made->showSample(QStringLiteral("charge"), sampleCommands(), std::nullopt, true);
        return made;
    },
    QSize(560, 600));

GALLERY_PAGE(
    "search-palette-failed",
    [] {
        auto* made = palette();
        made->showSample(
            QStringLiteral("nova"), {}, std::nullopt, false,
            qv::app::ErrorText{"The server stopped answering.",
                               "Operation too slow. Less than 1 bytes/sec transferred the last 30 seconds"});
        return made;
    },
    QSize(560, 420));

GALLERY_PAGE(
    "search-palette-empty",
    [] {
        auto* made = palette();
        made->showSample(QStringLiteral("zq"), {}, std::nullopt);
        return made;
    },
    QSize(560, 560));
