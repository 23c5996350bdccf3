// Feeds arbitrary bytes to every server record reader. Besides crashes and
// sanitizer reports it checks two properties: both readers (the one on the
// bytes and the document reader) give the same record or the same error, and
// whatever a reader accepts, the writer writes and the reader reads back to a
// record that writes the same.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "AllRecords.h"
#include "ReaderAgreement.h"

namespace qv {
namespace {

using test::AllRecords;
using test::RecordList;

// Derived values run over whatever was read; they must not fail either.
template <class T>
void derive(const T&) {}

void derive(const StorageReport& report) {
    for (const auto& car : report.cars.value_or(std::vector<StorageCar>{})) {
        (void)car.matchesSearch("e");
        (void)car.historyDays(1.8e12);
    }
}
void derive(const ClearHistoryResult& result) { (void)result.removedTotal(); }
void derive(const StreamingStatus& status) {
    for (const auto& car : status.cars.value_or(std::vector<StreamingCar>{})) {
        (void)StreamingStatus::profileLabel(car.current, status.profiles);
    }
}
void derive(const RulesResponse& rules) {
    (void)NotifyPlan::matchingPlanKey(rules.values.value_or(std::map<std::string, JSONValue>{}),
                                      rules.defs.value_or(std::vector<RuleDef>{}),
                                      rules.plans.value_or(std::vector<NotifyPlan>{}));
}
void derive(const GeocodeResult& hit) { (void)hit.id(); }

template <class T>
void exercise(const Json& json) {
    try {
        T first = fromJson<T>(json);
        derive(first);
        Json written = toJson(first);
        T second = fromJson<T>(written);
        if (dumpJson(toJson(second)) != dumpJson(written)) __builtin_trap();
    } catch (const DecodeError&) {
        // Rejecting input is the reader's right; anything else escaping is a finding.
    }
}

template <class... T>
void exerciseAll(const Json& json, RecordList<T...>) {
    (exercise<T>(json), ...);
}

template <class... T>
void compareReaders(std::string_view text, RecordList<T...>) {
    auto agree = [](const std::string& difference) {
        if (!difference.empty()) __builtin_trap();
    };
    (agree(test::disagreement<T>(text)), ...);
}

}  // namespace
}  // namespace qv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    qv::compareReaders(text, qv::AllRecords{});
    qv::Json json;
    try {
        json = qv::parseJson(text);
    } catch (const qv::DecodeError&) {
        return 0;
    }
    qv::exerciseAll(json, qv::AllRecords{});
    return 0;
}
