#include "Accounts.h"

#include <algorithm>

namespace qv::devserver {
namespace {

// E-mail addresses compare without regard to ASCII case, as sign-in forms expect.
std::string folded(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// Compares every byte so that the time taken says nothing about where a guess went wrong.
bool sameSecret(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

Json Member::toJson() const {
    return Json{{"id", id}, {"email", email}, {"name", name}, {"role", role}, {"demo", demo}};
}

namespace {

Member plainMember(const Member& sample) {
    return Member{std::max(sample.id + 1, kPlainMemberId), kPlainMemberEmail, kPlainMemberPassword, "Robin Park",
                  "member"};
}

}  // namespace

Accounts::Accounts(Member sample) : sample_(std::move(sample)) { reset(); }

std::optional<Member> Accounts::signIn(const std::string& email, const std::string& password) const {
    const std::scoped_lock lock(mutex_);
    const auto wanted = folded(email);
    for (const auto& member : members_) {
        if (folded(member.email) == wanted && sameSecret(password, member.password)) return member;
    }
    return std::nullopt;
}

std::optional<Member> Accounts::signUp(const std::string& email, const std::string& password, const std::string& name,
                                       bool demo) {
    const std::scoped_lock lock(mutex_);
    const auto wanted = folded(email);
    std::int64_t highest = 0;
    for (const auto& member : members_) {
        if (folded(member.email) == wanted) return std::nullopt;
        highest = std::max(highest, member.id);
    }
    members_.push_back(Member{highest + 1, email, password, name, "member", demo});
    return members_.back();
}

std::optional<Member> Accounts::find(std::int64_t id) const {
    const std::scoped_lock lock(mutex_);
    for (const auto& member : members_) {
        if (member.id == id) return member;
    }
    return std::nullopt;
}

std::vector<Member> Accounts::members() const {
    const std::scoped_lock lock(mutex_);
    return members_;
}

bool Accounts::setPassword(std::int64_t id, const std::string& password) {
    const std::scoped_lock lock(mutex_);
    for (auto& member : members_) {
        if (member.id != id) continue;
        member.password = password;
        return true;
    }
    return false;
}

void Accounts::reset() {
    const std::scoped_lock lock(mutex_);
    members_ = {sample_, plainMember(sample_)};
}

}  // namespace qv::devserver
