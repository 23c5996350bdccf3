#pragma once
// The answer of removing a car or a whole Tesla account from the server.

#include "core/model/Record.h"

namespace qv {

struct CarRemovalResult {
    std::optional<bool> ok;
    std::optional<std::vector<std::string>> removed;  // VINs
    std::optional<bool> history_deleted;
    std::optional<std::string> revocation_url;
    std::optional<bool> revocation_required;  // the account owner still has to revoke at Tesla
    std::optional<std::vector<std::string>> warnings;

    static constexpr std::string_view recordName = "CarRemovalResult";
    static constexpr auto fields = FieldTable{
        field("ok", &CarRemovalResult::ok),
        field("removed", &CarRemovalResult::removed),
        field("history_deleted", &CarRemovalResult::history_deleted),
        field("revocation_url", &CarRemovalResult::revocation_url),
        field("revocation_required", &CarRemovalResult::revocation_required),
        field("warnings", &CarRemovalResult::warnings),
    };
};

QV_EXTERN_RECORD_CODEC(CarRemovalResult)

}  // namespace qv
