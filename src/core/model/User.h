#pragma once
// The signed-in member.

#include "core/model/Record.h"

namespace qv {

struct User {
    std::optional<std::int64_t> id;
    std::optional<std::string> email;
    std::optional<std::string> name;
    std::optional<std::string> role;
    std::optional<bool> demo;

    bool operator==(const User&) const = default;
    static constexpr std::string_view recordName = "User";
    static constexpr auto fields = FieldTable{
        field("id", &User::id),     field("email", &User::email), field("name", &User::name),
        field("role", &User::role), field("demo", &User::demo),
    };
};

QV_EXTERN_RECORD_CODEC(User)

}  // namespace qv
