#pragma once
// What the graphs page charts and over which window, without its widgets:
// the range presets, the detail levels, the window and load keys they give,
// and the field list's operations (add all up to the cap, toggle, remove,
// seeding, "Graph this field").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Latest.h"
#include "core/model/ServerSettings.h"

namespace qv::fields {

// At most this many fields are charted together.
inline constexpr std::size_t kMaxGraphFields = 12;
inline constexpr std::string_view kCustomPreset = "custom";
inline constexpr std::string_view kWeekPreset = "7d";

struct RangePreset {
    std::string_view value;
    std::string_view label;
    double hours = 0;  // 0 for the custom range
};
const std::vector<RangePreset>& rangePresets();

struct DetailLevel {
    std::int64_t ms = 0;  // 0: the server picks
    std::string_view label;
};
const std::vector<DetailLevel>& detailLevels();
inline constexpr std::int64_t kDefaultDetailMs = 60000;

// The fields charted before the member chose any, and those seeding picks from.
const std::vector<std::string>& startingGraphFields();
const std::vector<std::string>& seedCandidateFields();

// A range: a preset and the custom dates (seconds since 1970).
struct GraphRange {
    std::string preset = "24h";
    double customFrom = 0;
    double customTo = 0;
};

// Epoch milliseconds.
struct Window {
    double from = 0;
    double to = 0;
    bool operator==(const Window&) const = default;
};

// A custom range that is empty or inverted, and a preset not in the table,
// give the 24 hours up to now.
Window currentWindow(const GraphRange& range, double nowSeconds);
// The preset's part of the cache keys: the preset, or "<from>-<to>" in whole
// seconds for a custom range.
std::string presetKey(const GraphRange& range);
std::string graphTaskKey(std::string_view vin, const GraphRange& range, std::int64_t resolutionMs,
                         const std::vector<std::string>& fields);
// Whether an empty chart offers the last seven days instead.
bool offerWeek(const GraphRange& range, double nowSeconds);
// "km|C|bar": the member's unit choice as one text.
std::string unitsSignature(const std::optional<ServerSettings>& settings);

// Keys of the response cache.
std::string catalogCacheKey(std::string_view vin);
std::string statesCacheKey(std::string_view vin, std::string_view presetKey);
std::string graphHistoryCacheKey(std::string_view vin, std::string_view field, std::string_view presetKey,
                                 std::int64_t resolutionMs);
// The field detail sheet's: "history|<vin>|<field>|24.0h".
std::string detailHistoryCacheKey(std::string_view vin, std::string_view field, double hours);

// The latest fields whose value is a number or a boolean, in code-point order.
std::vector<std::string> graphableFields(const std::optional<Latest>& latest);

struct AddAllResult {
    std::vector<std::string> fields;
    std::optional<std::string> capNote;  // when more than the cap could be charted
};
AddAllResult addAllFields(const std::vector<std::string>& graphable);

// Removes the field when chosen, else appends it while fewer than the cap are chosen.
std::vector<std::string> toggleGraphField(std::vector<std::string> fields, std::string_view field);
std::vector<std::string> removeGraphField(std::vector<std::string> fields, std::string_view field);
// Appends a field not yet listed, keeping the newest twelve; a listed one changes nothing.
std::vector<std::string> addNewestGraphField(std::vector<std::string> fields, std::string_view field);
// The first four starting candidates the car reports; absent when none is.
std::optional<std::vector<std::string>> seededGraphFields(const std::vector<std::string>& graphable);

}  // namespace qv::fields
