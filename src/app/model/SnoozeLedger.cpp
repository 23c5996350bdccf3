#include "app/model/SnoozeLedger.h"

#include <iterator>

namespace qv::app {

std::uint64_t SnoozeLedger::begin(const std::string& vin, double until) {
    latest_[vin] = {++last_, until};
    return last_;
}

SnoozeLedger::Snoozes SnoozeLedger::merge(std::uint64_t number, Snoozes answer) const {
    for (const auto& [vin, request] : latest_) {
        if (request.number <= number) continue;
        if (request.until > 0)
            answer[vin] = request.until;
        else
            answer.erase(vin);
    }
    return answer;
}

void SnoozeLedger::fail(std::uint64_t number) {
    for (auto it = latest_.begin(); it != latest_.end();)
        it = it->second.number == number ? latest_.erase(it) : std::next(it);
}

}  // namespace qv::app
