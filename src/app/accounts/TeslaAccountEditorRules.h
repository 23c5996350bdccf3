#pragma once
// One account's card without widgets: its header texts, the sign-in button's
// look, the developer application's form (regions, what a save sends) and
// the car lines.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/TeslaAccounts.h"

namespace qv::app::pages {

// The regions of the form, in order: (shown, sent).
const std::vector<std::pair<std::string, std::string>>& teslaRegions();

std::string accountTitle(const TeslaAccountFull& account);
// The owner's e-mail on an account that is not the member's own.
std::optional<std::string> accountOwnerLine(const TeslaAccountFull& account);
// "212 calls today · 5904 this month" on a connected account that counts.
std::optional<std::string> accountCallsLine(const TeslaAccountFull& account);
std::string carsCountText(const TeslaAccountFull& account);
// The name, or the VIN of a car without one.
std::string carTitle(const TeslaAccountCar& car);

// The developer application's form shows on the member's own accounts that
// do not share the server's credentials.
bool showsCredentialsForm(const TeslaAccountFull& account);
bool showsSignIn(const TeslaAccountFull& account);

struct SignInLook {
    std::string title;  // "Re-connect" or "Sign in with Tesla"
    bool primary = false;
    bool enabled = false;
};
// An account without an id offers no sign-in: its path would name account 0.
SignInLook signInLook(const TeslaAccountFull& account);

std::string secretPlaceholder(const TeslaAccountFull& account);
// The form as the card fills it.
std::string filledClientId(const TeslaAccountFull& account);
std::string filledRegion(const TeslaAccountFull& account);

// What a save sends. An empty secret keeps the stored one (left out). None
// for an account without an id, which has nothing to save to.
struct AccountPatch {
    std::int64_t id = 0;
    std::string clientId;
    std::optional<std::string> clientSecret;
    std::string region;
    std::string label;

    bool operator==(const AccountPatch&) const = default;
};
std::optional<AccountPatch> accountPatch(const TeslaAccountFull& account, const std::string& clientId,
                                         const std::string& typedSecret, const std::string& region);

// The revocation link, offered only for an http or https address.
std::optional<std::string> revocationLink(const TeslaAccountFull& account);

}  // namespace qv::app::pages
