#include "app/model/SnoozeLedger.h"

#include <iterator>

namespace qv::app {

std::uint64_t SnoozeLedger::begin(const std::string& vin, double until) {
    std::set<std::uint64_t> unanswered;
    for (const auto& [number, ignored] : beside_) unanswered.insert(number);
    latest_[vin] = {++last_, until};
    beside_[last_] = std::move(unanswered);
    return last_;
}

SnoozeLedger::Snoozes SnoozeLedger::merge(std::uint64_t number, Snoozes answer) {
    const auto found = beside_.find(number);
    const std::set<std::uint64_t> beside = found == beside_.end() ? std::set<std::uint64_t>{} : found->second;
    for (const auto& [vin, request] : latest_) {
        if (request.number == number) continue;
        if (request.number < number && !beside.contains(request.number)) continue;
        if (request.until > 0)
            answer[vin] = request.until;
        else
            answer.erase(vin);
    }
    settle(number);
    return answer;
}

void SnoozeLedger::fail(std::uint64_t number) {
    settle(number);
    for (auto it = latest_.begin(); it != latest_.end();)
        it = it->second.number == number ? latest_.erase(it) : std::next(it);
}

void SnoozeLedger::settle(std::uint64_t number) { beside_.erase(number); }

}  // namespace qv::app
