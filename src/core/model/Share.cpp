#include "core/model/Share.h"

namespace qv {

std::string shareDisplayName(const ShareAccessEntry& entry) {
    if (entry.email) return *entry.email;
    if (entry.name) return *entry.name;
    return "user " + std::to_string(entry.user_id);
}

}  // namespace qv
