#include "app/shell/Dest.h"

namespace qv::app::shell {

namespace {

struct DestInfo {
    const char* id;
    const char* title;
    const char* symbol;
};

DestInfo info(Dest dest) {
    switch (dest) {
        case Dest::dashboard: return {"dashboard", "Dashboard", "gauge.with.needle"};
        case Dest::map: return {"map", "Map", "map"};
        case Dest::charges: return {"charges", "Charges", "powerplug.fill"};
        case Dest::drives: return {"drives", "Drives", "road.lanes"};
        case Dest::controls: return {"controls", "Controls", "av.remote"};
        case Dest::data: return {"data", "Data", "list.bullet"};
        case Dest::graphs: return {"graphs", "Graphs", "chart.xyaxis.line"};
        case Dest::automations: return {"automations", "Automations", "sun.max"};
        case Dest::alerts: return {"alerts", "Alerts", "exclamationmark.triangle"};
        case Dest::settings: return {"settings", "Settings", "gearshape"};
        case Dest::diagnosis: return {"diagnosis", "Diagnosis", "waveform.path.ecg"};
    }
    return {"dashboard", "Dashboard", "gauge.with.needle"};
}

}  // namespace

QString destId(Dest dest) { return QString::fromLatin1(info(dest).id); }
QString destTitle(Dest dest) { return QString::fromLatin1(info(dest).title); }
QString destSymbol(Dest dest) { return QString::fromLatin1(info(dest).symbol); }

std::optional<MoreDest> destMoreDest(Dest dest) {
    switch (dest) {
        case Dest::data: return MoreDest::data;
        case Dest::graphs: return MoreDest::graphs;
        case Dest::automations: return MoreDest::automations;
        case Dest::alerts: return MoreDest::alerts;
        case Dest::settings: return MoreDest::settings;
        case Dest::diagnosis: return MoreDest::diagnosis;
        default: return std::nullopt;
    }
}

std::optional<Dest> destFromId(const QString& id) {
    for (Dest dest : kAllDests)
        if (destId(dest) == id) return dest;
    return std::nullopt;
}

QString moreDestRawValue(MoreDest more) {
    switch (more) {
        case MoreDest::data: return "data";
        case MoreDest::graphs: return "graphs";
        case MoreDest::diagnosis: return "diagnosis";
        case MoreDest::automations: return "automations";
        case MoreDest::alerts: return "alerts";
        case MoreDest::settings: return "settings";
    }
    return "settings";
}

std::optional<MoreDest> moreDestFromRawValue(const QString& raw) {
    for (MoreDest more : kAllMoreDests)
        if (moreDestRawValue(more) == raw) return more;
    return std::nullopt;
}

}  // namespace qv::app::shell
