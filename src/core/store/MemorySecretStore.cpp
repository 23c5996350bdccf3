#include "core/store/SecretStore.h"

#include <algorithm>

namespace qv {

namespace {

// A query finds an item when the item carries every queried attribute with the
// same value; the item may carry more (a query without the group finds the
// grouped item, as the Secret Service does).
bool matches(const SecretAttributes& item, const SecretAttributes& query) {
    return std::all_of(query.begin(), query.end(), [&](const auto& attribute) {
        const auto found = item.find(attribute.first);
        return found != item.end() && found->second == attribute.second;
    });
}

}  // namespace

std::optional<std::string> MemorySecretStore::read(const SecretAttributes& query) {
    std::lock_guard lock(mutex_);
    for (const Item& item : items_) {
        if (matches(item.attributes, query)) return item.secret;
    }
    return std::nullopt;
}

bool MemorySecretStore::write(const SecretAttributes& query, const std::string& secret) {
    std::lock_guard lock(mutex_);
    if (refuseWrites_) return false;
    const auto same = std::find_if(items_.begin(), items_.end(),
                                   [&](const Item& item) { return item.attributes == query; });
    if (same != items_.end()) {
        same->secret = secret;
    } else {
        items_.push_back({query, secret});
    }
    return true;
}

bool MemorySecretStore::remove(const SecretAttributes& query) {
    std::lock_guard lock(mutex_);
    std::erase_if(items_, [&](const Item& item) { return matches(item.attributes, query); });
    return true;
}

void MemorySecretStore::setRefuseWrites(bool refuse) {
    std::lock_guard lock(mutex_);
    refuseWrites_ = refuse;
}

}  // namespace qv
