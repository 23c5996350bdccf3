#pragma once
// The members this server knows: the sample account (an administrator), a
// sample member without administrator rights, and whoever signs up.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/json/Json.h"

namespace qv::devserver {

struct Member {
    std::int64_t id = 0;
    std::string email;
    std::string password;
    std::string name;
    std::string role;
    bool demo = false;  // a visitor of the read-only demo

    // The member as the server shows it; never with the password.
    Json toJson() const;
};

// The member without administrator rights, always there beside the sample
// account: what such a member sees (admin pages, refused loads) can be tried.
inline constexpr const char* kPlainMemberEmail = "member@quorvel.test";
inline constexpr const char* kPlainMemberPassword = "quorvel-member";
// Numbered after the sample file's people (users.json), so that it and those
// who sign up later never take one of their ids.
inline constexpr std::int64_t kPlainMemberId = 4;

class Accounts {
public:
    explicit Accounts(Member sample);

    std::optional<Member> signIn(const std::string& email, const std::string& password) const;
    // Absent when the e-mail is already taken.
    std::optional<Member> signUp(const std::string& email, const std::string& password, const std::string& name,
                                 bool demo = false);
    std::optional<Member> find(std::int64_t id) const;
    // Every account that signs in, in the order made.
    std::vector<Member> members() const;
    // The member's new password; false when nobody has that id.
    bool setPassword(std::int64_t id, const std::string& password);
    // Back to the sample accounts alone.
    void reset();

private:
    mutable std::mutex mutex_;
    Member sample_;
    std::vector<Member> members_;
};

}  // namespace qv::devserver
