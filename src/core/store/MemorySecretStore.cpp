#include <algorithm>

#include "core/store/SecretStore.h"

namespace qv {
namespace {

bool matches(const SecretAttributes& query, const SecretAttributes& item) {
    for (const auto& [key, value] : query) {
        auto it = item.find(key);
        if (it == item.end() || it->second != value) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> MemorySecretStore::read(const SecretAttributes& query) {
    std::lock_guard lock(mutex_);
    for (const auto& item : items_) {
        if (matches(query, item.attributes)) return item.secret;
    }
    return std::nullopt;
}

std::vector<StoredSecret> MemorySecretStore::find(const SecretAttributes& query) {
    std::lock_guard lock(mutex_);
    std::vector<StoredSecret> found;
    for (const auto& item : items_)
        if (matches(query, item.attributes)) found.push_back({item.attributes, item.secret});
    return found;
}

bool MemorySecretStore::write(const SecretAttributes& query, const std::string& secret) {
    std::lock_guard lock(mutex_);
    if (refuseWrites_) return false;
    for (auto& item : items_) {
        if (item.attributes == query) {
            item.secret = secret;
            return true;
        }
    }
    items_.push_back({query, secret});
    return true;
}

bool MemorySecretStore::remove(const SecretAttributes& query) {
    std::lock_guard lock(mutex_);
    std::erase_if(items_, [&](const Item& item) { return matches(query, item.attributes); });
    return true;
}

}  // namespace qv
