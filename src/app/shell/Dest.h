#pragma once
// The window's pages and the six of them grouped under "more".

#include <QString>

#include <array>
#include <optional>

namespace qv::app::shell {

enum class Dest { dashboard, map, charges, drives, controls, data, graphs, automations, alerts, settings, diagnosis };
enum class MoreDest { data, graphs, diagnosis, automations, alerts, settings };

inline constexpr std::array<Dest, 11> kAllDests = {Dest::dashboard, Dest::map,    Dest::charges,     Dest::drives,
                                                   Dest::controls,  Dest::data,   Dest::graphs,      Dest::automations,
                                                   Dest::alerts,    Dest::settings, Dest::diagnosis};
inline constexpr std::array<MoreDest, 6> kAllMoreDests = {MoreDest::data,        MoreDest::graphs, MoreDest::diagnosis,
                                                          MoreDest::automations, MoreDest::alerts, MoreDest::settings};

// The order of the "Go" menu and of the sidebar; the menu takes the first nine.
inline constexpr std::array<Dest, 11> kPageOrder = {Dest::dashboard, Dest::map,    Dest::controls, Dest::diagnosis,
                                                    Dest::charges,   Dest::drives, Dest::graphs,   Dest::data,
                                                    Dest::alerts,    Dest::automations, Dest::settings};

QString destId(Dest dest);
QString destTitle(Dest dest);
// The symbol name, looked up in the icon registry.
QString destSymbol(Dest dest);
std::optional<MoreDest> destMoreDest(Dest dest);
// Exact, case-sensitive; the empty text names no page.
std::optional<Dest> destFromId(const QString& id);

QString moreDestRawValue(MoreDest more);
std::optional<MoreDest> moreDestFromRawValue(const QString& raw);

}  // namespace qv::app::shell
