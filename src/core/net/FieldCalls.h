#pragma once
// The data and graphs pages' answers: the field catalogue, one field's
// history (as asked, or in buckets of the server's making) and the car's
// last full snapshot.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/RecordDeclarations.h"

namespace qv {

class API;

// GET "/api/app/fields?vin=<vin>".
FieldsCatalog fetchFieldCatalog(const API& api, std::string_view vin);
// GET "/api/app/history?vin&field&from&to&buckets[&res]": times in whole
// ms since 1970; "res" only for a resolution above 0.
struct FieldHistoryQuery {
    std::string vin;
    std::string field;
    double from = 0;
    double to = 0;
    std::int64_t buckets = 240;
    std::int64_t resolutionMs = 0;
};
HistoryResponse fetchFieldHistory(const API& api, const FieldHistoryQuery& query);
// GET "/api/app/history?vin=…&field=…&from=…&to=…&buckets=…":
// one signal over a window, reduced by the server to at most `buckets` points.
HistoryResponse fetchBucketedHistory(const API& api, const std::string& vin, std::string_view field, double from,
                                     double to, std::int64_t buckets);
// GET "/api/app/latest/<vin>", keeping only the full snapshot and its time.
LatestRaw fetchLatestRaw(const API& api, std::string_view vin);

}  // namespace qv
