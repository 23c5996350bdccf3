#include "Sessions.h"

#include "Cookies.h"

namespace qv::devserver {

Sessions::Started Sessions::start(std::int64_t memberId) {
    const std::scoped_lock lock(mutex_);
    Started started{randomToken(), randomToken()};
    const auto id = nextSession_++;
    sessions_[id] = Session{memberId, started.back};
    sessionByToken_[started.session] = id;
    return started;
}

std::optional<std::int64_t> Sessions::memberFor(const std::string& token) const {
    const std::scoped_lock lock(mutex_);
    const auto found = sessionByToken_.find(token);
    if (found == sessionByToken_.end()) return std::nullopt;
    return sessions_.at(found->second).memberId;
}

void Sessions::end(const std::string& token) {
    const std::scoped_lock lock(mutex_);
    const auto found = sessionByToken_.find(token);
    if (found == sessionByToken_.end()) return;
    const auto id = found->second;
    std::erase_if(sessionByToken_, [id](const auto& entry) { return entry.second == id; });
    sessions_.erase(id);
}

bool Sessions::requestRotation(std::string_view cookie) {
    const std::scoped_lock lock(mutex_);
    if (cookie == kSessionCookie)
        rotateSession_ = true;
    else if (cookie == kBackCookie)
        rotateBack_ = true;
    else
        return false;
    return true;
}

std::vector<std::string> Sessions::takeRotations(const std::string& token) {
    const std::scoped_lock lock(mutex_);
    std::vector<std::string> cookies;
    const auto found = sessionByToken_.find(token);
    if (found == sessionByToken_.end()) return cookies;
    const auto id = found->second;
    if (rotateSession_) {
        rotateSession_ = false;
        auto fresh = randomToken();
        sessionByToken_[fresh] = id;
        cookies.push_back(sessionCookieHeader(fresh));
    }
    if (rotateBack_) {
        rotateBack_ = false;
        auto& session = sessions_.at(id);
        session.back = randomToken();
        cookies.push_back(backCookieHeader(session.back));
    }
    return cookies;
}

void Sessions::reset() {
    const std::scoped_lock lock(mutex_);
    sessionByToken_.clear();
    sessions_.clear();
    rotateSession_ = rotateBack_ = false;
}

}  // namespace qv::devserver
