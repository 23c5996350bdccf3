#pragma once
// Signed-in sessions, held in memory only, and the cookie rotation that tests ask for.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::devserver {

class Sessions {
public:
    struct Started {
        std::string session;  // value of ts_session
        std::string back;     // value of ts_back
    };

    Started start(std::int64_t memberId);
    std::optional<std::int64_t> memberFor(const std::string& token) const;
    // Ends the session behind `token`, with every value it was rotated to.
    void end(const std::string& token);

    // Asks that the next answer to an authenticated request sets a new value of
    // `cookie` ("ts_session" or "ts_back"). False for any other name.
    bool requestRotation(std::string_view cookie);
    // The Set-Cookie values that carry out the rotations asked for, for an answer
    // to a request made with `token`. An old session value stays valid beside the
    // new one, as a grace period for requests already under way.
    std::vector<std::string> takeRotations(const std::string& token);

    void reset();

private:
    struct Session {
        std::int64_t memberId = 0;
        std::string back;
    };

    mutable std::mutex mutex_;
    std::map<std::string, std::int64_t> sessionByToken_;
    std::map<std::int64_t, Session> sessions_;
    std::int64_t nextSession_ = 1;
    bool rotateSession_ = false;
    bool rotateBack_ = false;
};

}  // namespace qv::devserver
