#pragma once
// Members, acting as another member, the access overview and share links.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/RecordDeclarations.h"

namespace qv {

class API;

void addUser(const API& api, const std::string& email, const std::string& name, const std::string& role,
             const std::string& password);
void updateUser(const API& api, std::int64_t id, const std::optional<std::string>& role,
                const std::optional<std::string>& password);
void startImpersonating(const API& api, std::int64_t userId);
void stopImpersonating(const API& api);
AccessResponse fetchAccess(const API& api);
void deleteShareLink(const API& api, const std::string& token);

}  // namespace qv
