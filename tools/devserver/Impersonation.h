#pragma once
// Which members an administrator is viewing the application as. This
// stand-in keeps the member signed in as before and only marks the summary
// with the administrator's e-mail ("impersonated_by"), which is what the
// client shows; stopping removes the mark.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace qv::devserver {

class Impersonation {
public:
    std::optional<std::string> by(std::int64_t memberId) const {
        const std::scoped_lock lock(mutex_);
        const auto found = by_.find(memberId);
        if (found == by_.end()) return std::nullopt;
        return found->second;
    }
    void start(std::int64_t memberId, std::string administrator) {
        const std::scoped_lock lock(mutex_);
        by_[memberId] = std::move(administrator);
    }
    void stop(std::int64_t memberId) {
        const std::scoped_lock lock(mutex_);
        by_.erase(memberId);
    }
    void reset() {
        const std::scoped_lock lock(mutex_);
        by_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::map<std::int64_t, std::string> by_;
};

}  // namespace qv::devserver
