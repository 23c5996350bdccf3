#include "RequestLog.h"

namespace qv::devserver {
namespace {

// A client left running against the server for hours must not grow it without bound.
constexpr std::size_t kMostEntries = 10'000;

}  // namespace

void RequestLog::add(Json entry) {
    const std::scoped_lock lock(mutex_);
    entries_.push_back(std::move(entry));
    if (entries_.size() > kMostEntries) entries_.pop_front();
}

Json RequestLog::all() const {
    const std::scoped_lock lock(mutex_);
    Json list = Json::array();
    for (const auto& entry : entries_) list.push_back(entry);
    return list;
}

void RequestLog::clear() {
    const std::scoped_lock lock(mutex_);
    entries_.clear();
}

}  // namespace qv::devserver
