#include "app/shell/Dest.h"

#include "app/page/PageIds.h"
#include "app/page/PageRegistry.h"
#include "app/shell/PageList.h"

namespace qv::app::shell {

namespace {

// Ids in the enum's order.
constexpr std::array<const char*, 11> kIds = {
    pageid::dashboard, pageid::map,         pageid::charges, pageid::drives,   pageid::controls, pageid::data,
    pageid::graphs,    pageid::automations, pageid::alerts,  pageid::settings, pageid::diagnosis};

const PageEntry* entry(Dest dest) { return pageRegistry().find(destId(dest)); }

}  // namespace

QString destId(Dest dest) { return QString::fromLatin1(kIds[static_cast<std::size_t>(dest)]); }

QString destTitle(Dest dest) {
    const PageEntry* page = entry(dest);
    return page ? page->title : destId(dest);
}

QString destSymbol(Dest dest) {
    const PageEntry* page = entry(dest);
    return page ? page->symbol : QString();
}

std::optional<MoreDest> destMoreDest(Dest dest) {
    switch (dest) {
        case Dest::data:
            return MoreDest::data;
        case Dest::graphs:
            return MoreDest::graphs;
        case Dest::automations:
            return MoreDest::automations;
        case Dest::alerts:
            return MoreDest::alerts;
        case Dest::settings:
            return MoreDest::settings;
        case Dest::diagnosis:
            return MoreDest::diagnosis;
        default:
            return std::nullopt;
    }
}

std::optional<Dest> destFromId(const QString& id) {
    for (Dest dest : kAllDests)
        if (destId(dest) == id) return dest;
    return std::nullopt;
}

QString moreDestRawValue(MoreDest more) {
    switch (more) {
        case MoreDest::data:
            return pageid::data;
        case MoreDest::graphs:
            return pageid::graphs;
        case MoreDest::diagnosis:
            return pageid::diagnosis;
        case MoreDest::automations:
            return pageid::automations;
        case MoreDest::alerts:
            return pageid::alerts;
        case MoreDest::settings:
            return pageid::settings;
    }
    return pageid::settings;
}

std::optional<MoreDest> moreDestFromRawValue(const QString& raw) {
    for (MoreDest more : kAllMoreDests)
        if (moreDestRawValue(more) == raw) return more;
    return std::nullopt;
}

}  // namespace qv::app::shell
