#pragma once
// Every request the server received, for tests to compare with what they expect.
// Held in memory only and never printed: it carries cookies.

#include <deque>
#include <mutex>

#include "core/json/Json.h"

namespace qv::devserver {

class RequestLog {
public:
    // Entries are {"method","path","query","headers":{name: value},"body"}.
    void add(Json entry);
    Json all() const;  // oldest first
    void clear();

private:
    mutable std::mutex mutex_;
    std::deque<Json> entries_;
};

}  // namespace qv::devserver
