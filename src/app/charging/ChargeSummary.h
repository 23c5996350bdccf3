#pragma once
// What the charges page computes from the sessions it holds: the sessions
// shown (window and search), the totals band and the cost per currency.

#include <optional>
#include <string>
#include <vector>

#include "app/kit/SummaryRowsModel.h"
#include "core/model/ChargingHistory.h"

namespace qv::app::pages {

// Sessions that started by `windowEnd` (one without a start always counts)
// and match the search text.
std::vector<ChargeSessionFull> visibleSessions(const std::vector<ChargeSessionFull>& sessions, double windowEnd,
                                               const std::string& query);

// Whether the session's place, address, location, kind, times, energy, money
// or levels contain `needle` (already trimmed and lower-case).
bool sessionMatches(const ChargeSessionFull& session, const std::string& needle);

double sumKwh(const std::vector<ChargeSessionFull>& sessions);

// Sums per currency, largest first, joined with " + "; absent with no money.
std::optional<std::string> totalCostText(const std::vector<ChargeSessionFull>& sessions);

// The eight totals that apply, in order. `packKwh`: the measured pack.
std::vector<design::SummaryCell> totalsCells(const std::vector<ChargeSessionFull>& sessions,
                                             std::optional<double> packKwh);

// What the session list says when it has nothing to show: for the four
// presets without a search, a title and a button to a longer period; else
// one line.
struct ChargesEmptyText {
    std::string title;  // empty: only `hint`
    std::string hint;
    std::string button;
    std::string target;  // the preset the button switches to
};
ChargesEmptyText chargesEmptyText(const std::string& preset, const std::string& query);

// "Show 120 more" with the number of the rows beyond the cap, up to 120.
struct ShowMore {
    int shown = 0;
    int hidden = 0;
};
ShowMore showMoreOf(int count, int cap);

}  // namespace qv::app::pages
