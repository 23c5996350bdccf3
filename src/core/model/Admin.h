#pragma once
// The administrator's member list and the member's own account deletion.
// Times are ms since 1970; money in US dollars.

#include "core/model/Record.h"

namespace qv {

// One member of the server; identity `id`, also the number in the member's paths.
struct AdminUser {
    std::int64_t id = 0;
    std::optional<std::string> email;
    std::optional<std::string> name;
    std::optional<std::string> role;  // "admin" or "user"
    std::optional<std::int64_t> active;
    std::optional<double> created_at;
    std::optional<std::int64_t> calls_month;  // Tesla API calls
    std::optional<double> usd_month;
    std::optional<double> deletion_requested_at;  // absent when none is pending

    bool operator==(const AdminUser&) const = default;
    static constexpr std::string_view recordName = "AdminUser";
    static constexpr auto fields = FieldTable{
        field("id", &AdminUser::id),
        field("email", &AdminUser::email),
        field("name", &AdminUser::name),
        field("role", &AdminUser::role),
        field("active", &AdminUser::active),
        field("created_at", &AdminUser::created_at),
        field("calls_month", &AdminUser::calls_month),
        field("usd_month", &AdminUser::usd_month),
        field("deletion_requested_at", &AdminUser::deletion_requested_at),
    };
};

struct AdminUsersResponse {
    std::optional<std::vector<AdminUser>> users;

    bool operator==(const AdminUsersResponse&) const = default;
    static constexpr std::string_view recordName = "AdminUsersResponse";
    static constexpr auto fields = FieldTable{
        field("users", &AdminUsersResponse::users),
    };
};

// The member's own pending deletion request, if any.
struct AccountDeletionStatus {
    std::optional<double> requested_at;

    bool operator==(const AccountDeletionStatus&) const = default;
    static constexpr std::string_view recordName = "AccountDeletionStatus";
    static constexpr auto fields = FieldTable{
        field("requested_at", &AccountDeletionStatus::requested_at),
    };
};

// The answer of deleting the member's own account. `deleted_at` is optional:
// a server that confirms the deletion without a time still deleted the account,
// and telling the member to try again would be wrong.
struct AccountDeletionResult {
    bool ok = false;
    bool deleted = false;
    std::optional<double> deleted_at;

    // The account is gone only when the server says both.
    bool confirmed() const { return ok && deleted; }

    bool operator==(const AccountDeletionResult&) const = default;
    static constexpr std::string_view recordName = "AccountDeletionResult";
    static constexpr auto fields = FieldTable{
        field("ok", &AccountDeletionResult::ok),
        field("deleted", &AccountDeletionResult::deleted),
        field("deleted_at", &AccountDeletionResult::deleted_at),
    };
};

QV_EXTERN_RECORD_CODEC(AdminUser)
QV_EXTERN_RECORD_CODEC(AdminUsersResponse)
QV_EXTERN_RECORD_CODEC(AccountDeletionStatus)
QV_EXTERN_RECORD_CODEC(AccountDeletionResult)

}  // namespace qv
