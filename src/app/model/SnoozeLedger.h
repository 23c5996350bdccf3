#pragma once
// The snoozes this program asked the server for, in the order it asked. Each
// answer carries the server's whole map of snoozes as it stood when that
// request was handled, and answers may come back in any order: laying every
// later request of this program over an answer keeps an early answer from
// undoing a later snooze or resume. Main thread.

#include <cstdint>
#include <map>
#include <string>

namespace qv::app {

class SnoozeLedger {
public:
    using Snoozes = std::map<std::string, double>;  // VIN to the end in ms since 1970

    // Notes a request for `vin` (`until` 0: its snooze ends); returns its number.
    std::uint64_t begin(const std::string& vin, double until);
    // The answer to request `number`, with every later request laid over it.
    Snoozes merge(std::uint64_t number, Snoozes answer) const;
    // Request `number` failed: it no longer counts over earlier answers.
    void fail(std::uint64_t number);

private:
    struct Request {
        std::uint64_t number = 0;
        double until = 0;
    };
    std::uint64_t last_ = 0;
    std::map<std::string, Request> latest_;  // the newest request per car
};

}  // namespace qv::app
