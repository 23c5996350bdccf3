#pragma once
// The window's pages as the router names them, and the six of them grouped
// under "more". Titles, symbols, sections and shortcuts are the page
// registry's (see PageList); this closed set only names the pages of the
// sidebar for the router and the "more" grouping.

#include <QString>
#include <array>
#include <optional>

namespace qv::app::shell {

enum class Dest { dashboard, map, charges, drives, controls, data, graphs, automations, alerts, settings, diagnosis };
enum class MoreDest { data, graphs, diagnosis, automations, alerts, settings };

inline constexpr std::array<Dest, 11> kAllDests = {Dest::dashboard, Dest::map,      Dest::charges,  Dest::drives,
                                                   Dest::controls,  Dest::data,     Dest::graphs,   Dest::automations,
                                                   Dest::alerts,    Dest::settings, Dest::diagnosis};
inline constexpr std::array<MoreDest, 6> kAllMoreDests = {MoreDest::data,        MoreDest::graphs, MoreDest::diagnosis,
                                                          MoreDest::automations, MoreDest::alerts, MoreDest::settings};

QString destId(Dest dest);
// The registry's title and symbol name (a name of the icon registry).
QString destTitle(Dest dest);
QString destSymbol(Dest dest);
std::optional<MoreDest> destMoreDest(Dest dest);
// Exact, case-sensitive; the empty text names no page.
std::optional<Dest> destFromId(const QString& id);

QString moreDestRawValue(MoreDest more);
std::optional<MoreDest> moreDestFromRawValue(const QString& raw);

}  // namespace qv::app::shell
