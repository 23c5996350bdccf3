#pragma once
// The snoozes this program asked the server for, in the order it asked. Each
// answer carries the server's whole map of snoozes as it stood when that
// request was handled, and answers may come back in any order. Over an answer
// the ledger lays every request the server may not have seen when it handled
// that one: every later request, and every earlier one still unanswered when
// it was sent (the server may take those in either order). So an early
// answer never undoes a later snooze or resume, nor a late answer a snooze
// sent beside it. Main thread.

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace qv::app {

class SnoozeLedger {
public:
    using Snoozes = std::map<std::string, double>;  // VIN to the end in ms since 1970

    // Notes a request for `vin` (`until` 0: its snooze ends); returns its number.
    std::uint64_t begin(const std::string& vin, double until);
    // The answer to request `number`, with every request it may not know laid over it.
    Snoozes merge(std::uint64_t number, Snoozes answer);
    // Request `number` failed: it no longer counts over other answers.
    void fail(std::uint64_t number);

private:
    struct Request {
        std::uint64_t number = 0;
        double until = 0;
    };
    void settle(std::uint64_t number);

    std::uint64_t last_ = 0;
    std::map<std::string, Request> latest_;  // the newest request per car
    // For each request not yet answered: the requests unanswered when it was sent.
    std::map<std::uint64_t, std::set<std::uint64_t>> beside_;
};

}  // namespace qv::app
