#pragma once
// A car's sharing: with other accounts and by link, all on one path,
// "/api/app/share/<vin>", and the public address of a share link.

#include <optional>
#include <string>
#include <string_view>

#include "core/model/RecordDeclarations.h"

namespace qv {

class API;

ShareInfo fetchShareInfo(const API& api, std::string_view vin);
void shareWithAccount(const API& api, std::string_view vin, const std::string& email, const std::string& level);
void stopSharing(const API& api, std::string_view vin, std::int64_t userId);
// The new link's token; absent when the answer carries none.
std::optional<std::string> createShareLink(const API& api, std::string_view vin, std::int64_t days,
                                           const std::string& level, bool claimable);
void deleteCarShareLink(const API& api, std::string_view vin, const std::string& token);

// "<server>/s/<token>", resolved against the stored server address exactly as
// the API's paths are, the token encoded as one segment. Absent without a
// usable server address: a token is never handed to any other host.
std::optional<std::string> shareLinkAddress(std::string_view token);

}  // namespace qv
