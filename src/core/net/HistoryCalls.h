#pragma once
// The recorded history of the account's cars: charging sessions and drives of
// a period (all pages), events, and sparkline series.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Envelope.h"
#include "core/model/RecordDeclarations.h"

namespace qv {

class API;

// Every row of a period, page after page while "nextOffset" grows. Times
// are ms since 1970, sent without their fraction. Cancellation is checked
// before each page; more than `kMaxHistoryPages` pages is an error.
inline constexpr int kMaxHistoryPages = 1000;
std::vector<ChargeSession> fetchCharges(const API& api, const std::optional<std::string>& vin, double from, double to);
std::vector<Drive> fetchDrives(const API& api, const std::optional<std::string>& vin, double from, double to);
// The same drives page by page: `page` gets each page's rows before the next
// page is asked for, so a long history shows while the rest arrives.
void fetchDrivePages(const API& api, const std::optional<std::string>& vin, double from, double to,
                     const std::function<void(std::vector<Drive>)>& page);
std::vector<AppEvent> fetchEvents(const API& api, std::int64_t limit);
std::vector<AppEvent> fetchEventsPage(const API& api, std::int64_t limit, std::int64_t offset, double from);
std::map<std::string, std::vector<SparkPoint>> fetchSpark(const API& api, std::string_view vin,
                                                          const std::vector<std::string>& fields, std::int64_t hours);

}  // namespace qv
