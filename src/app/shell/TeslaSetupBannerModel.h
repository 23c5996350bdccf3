#pragma once
// The set-up banner's rules without widgets: whether it shows for the car
// list's set-up state, its headline and detail, which actions it offers, the
// connect button's look, the key link, and where a sign-in starts.

#include <optional>
#include <string>

#include "core/model/Account.h"

namespace qv::app::shell {

enum class BannerActions {
    key,      // the key link (or the note without one) and "Check key"
    manage,   // "Manage Tesla accounts"
    connect,  // "Connect Tesla" or "Reconnect Tesla"
};

struct BannerLook {
    std::string headline;
    std::string detail;
    BannerActions actions = BannerActions::connect;
    std::string connectTitle;  // for `connect`
    bool connectEnabled = false;
    std::optional<std::string> keyLink;  // for `key`: an http or https address
};

// None when nothing is missing (no car list yet, no set-up state, "ready").
std::optional<BannerLook> bannerLook(const std::optional<Summary>& summary);

// Where a sign-in starts: the account the server already has, or none (the
// banner then asks the server to start a connection).
std::optional<std::string> bannerSignInPath(const TeslaSetup& setup);

inline constexpr const char* kKeyNotConfirmed =
    "Tesla has not confirmed every key yet. Finish pairing in the Tesla app, then try again.";

// After a sign-in handed to the browser: the account waits for it there.
inline constexpr const char* kBrowserSignIn =
    "Your sign-in goes on in the browser, and its account waits for it. Once Tesla has approved access there, "
    "refresh (Ctrl+R) and this banner moves on.";

// After a key check: whether the refreshed state still waits for a key.
bool keyStillMissing(const std::optional<Summary>& summary);

}  // namespace qv::app::shell
