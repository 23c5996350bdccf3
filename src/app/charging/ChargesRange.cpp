#include "app/charging/ChargesRange.h"

#include <QString>
#include <cmath>

#include "app/kit/PeriodRange.h"

namespace qv::app::pages {

std::string chargesRangeKey(const std::string& vin, const ChargesPeriod& period) {
    std::string token = period.preset;
    if (period.preset == "custom") {
        const auto seconds = [](double ms) { return std::to_string(static_cast<long long>(std::trunc(ms / 1000))); };
        token = seconds(period.customFromMs) + "-" + seconds(period.customToMs);
    }
    return vin + "|" + token;
}

ChargesWindow chargesWindow(const ChargesPeriod& period, std::optional<double> nowMs) {
    if (period.preset == "custom" && period.customToMs > period.customFromMs) {
        // Whole seconds, as the range key counts them.
        return {std::trunc(period.customFromMs / 1000) * 1000, std::trunc(period.customToMs / 1000) * 1000};
    }
    const auto window = design::rangePresetWindow(QString::fromStdString(period.preset), nowMs);
    return {window.from, window.to};
}

bool ChargesHeld::begin(const std::string& rangeKey) {
    bool reset = false;
    if (dataKey_ != rangeKey) {
        data_.reset();
        dataKey_ = rangeKey;
        reset = true;
    }
    loadFailed_ = false;
    loading_ = !data_.has_value();
    return reset;
}

bool ChargesHeld::deliver(const std::string& loadKey, const std::string& currentKey, const ChargingFull& value) {
    if (loadKey != currentKey || dataKey_ != currentKey) return false;
    data_ = value;
    return true;
}

void ChargesHeld::finish(const std::string& loadKey, const std::string& currentKey, bool delivered) {
    if (loadKey != currentKey) return;
    loadFailed_ = !delivered && !data_.has_value();
    loading_ = false;
}

void ChargesHeld::beginDrain(const std::string& rangeKey) {
    if (drainKey_ != rangeKey) {
        drain_.reset();
        drainKey_ = rangeKey;
    }
    drainFailed_ = false;
    drainLoading_ = !drain_.has_value();
}

bool ChargesHeld::deliverDrain(const std::string& loadKey, const std::string& currentKey, const DrainReport& value) {
    // Checked on every delivery, not only at the start: a late answer for
    // another car or period must not replace the card.
    if (loadKey != currentKey || drainKey_ != currentKey) return false;
    drain_ = value;
    return true;
}

void ChargesHeld::finishDrain(const std::string& loadKey, const std::string& currentKey, bool failed) {
    if (loadKey != currentKey || drainKey_ != currentKey) return;
    drainLoading_ = false;
    drainFailed_ = failed && !drain_.has_value();
}

std::optional<DrainReport> ChargesHeld::drainFor(const std::string& currentKey) const {
    if (drainKey_ != currentKey) return std::nullopt;
    return drain_;
}

std::vector<ChargeSessionFull> ChargesHeld::sessionsFor(const std::string& currentKey) const {
    if (dataKey_ != currentKey || !data_ || !data_->sessions) return {};
    return *data_->sessions;
}

}  // namespace qv::app::pages
