#pragma once
// Which data belongs on the charges page: the range key of a car and period,
// its time window, and the held history and drain report with the key each
// belongs to. A value that arrives for another key never replaces them.
//
//   history: begin(key) -> deliver(key, value)… -> finish(key, age)
//   drain:   beginDrain(key) -> deliverDrain(key, value)… -> finishDrain(key, failed)

#include <optional>
#include <string>

#include "core/model/ChargingHistory.h"
#include "core/model/Drain.h"

namespace qv::app::pages {

struct ChargesPeriod {
    std::string preset = "1d";
    double customFromMs = 0;
    double customToMs = 0;
};

// vin (empty without a car) + "|" + the preset, or for "custom" the whole
// seconds of both ends: "5YJ…|7d", "|1712000000-1714592000".
std::string chargesRangeKey(const std::string& vin, const ChargesPeriod& period);

struct ChargesWindow {
    double from = 0;
    double to = 0;
};
// The custom dates when the end is after the start; else the preset's window
// (30 days for a custom range the wrong way round).
ChargesWindow chargesWindow(const ChargesPeriod& period, std::optional<double> nowMs = std::nullopt);

class ChargesHeld {
public:
    const std::optional<ChargingFull>& data() const { return data_; }
    const std::string& dataKey() const { return dataKey_; }
    bool loading() const { return loading_; }
    bool loadFailed() const { return loadFailed_; }
    const std::optional<DrainReport>& drain() const { return drain_; }
    bool drainLoading() const { return drainLoading_; }
    // The last drain load failed with no report to show for its range.
    bool drainFailed() const { return drainFailed_; }

    // Returns true when the key changed and the held data was dropped (the
    // sheet closes, the row cap starts over).
    bool begin(const std::string& rangeKey);
    // False (nothing changes) when `loadKey` is no longer `currentKey`.
    bool deliver(const std::string& loadKey, const std::string& currentKey, const ChargingFull& value);
    // The cache call returned: `delivered` tells whether it ended with a value.
    void finish(const std::string& loadKey, const std::string& currentKey, bool delivered);

    void beginDrain(const std::string& rangeKey);
    bool deliverDrain(const std::string& loadKey, const std::string& currentKey, const DrainReport& value);
    // The drain load returned; `failed` when it ended without a value. An
    // answer for another range changes nothing.
    void finishDrain(const std::string& loadKey, const std::string& currentKey, bool failed);

    // The drain report when it belongs to `currentKey`.
    std::optional<DrainReport> drainFor(const std::string& currentKey) const;
    // The sessions of the held data when it belongs to `currentKey`.
    std::vector<ChargeSessionFull> sessionsFor(const std::string& currentKey) const;

private:
    std::optional<ChargingFull> data_;
    std::string dataKey_;
    bool loading_ = true;
    bool loadFailed_ = false;
    std::optional<DrainReport> drain_;
    std::string drainKey_;
    bool drainLoading_ = true;
    bool drainFailed_ = false;
};

}  // namespace qv::app::pages
