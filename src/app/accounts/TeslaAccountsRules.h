#pragma once
// The accounts page's rules without widgets: which accounts it lists, the
// redirect address it shows administrators, the partner card's fields as a
// load leaves them (with the redirect mode's echo guard), the status lines of
// a registration check, and the disconnect dialog's words.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/CarRemoval.h"
#include "core/model/TeslaAccounts.h"

namespace qv::app::pages {

// The sign-in path of an account the server already has.
std::string signInPath(std::int64_t accountId);

// The accounts of the answer, in its order: on another member's page only
// theirs (an account without owner never shows), and for a member who is not
// an administrator only their own.
std::vector<TeslaAccountFull> visibleAccounts(const std::optional<TeslaAccountsFull>& data,
                                              std::optional<std::int64_t> ownerId, bool admin);

// Where the car maker's sign-in returns: the public domain in "domain" mode
// when one is set, else the stored server address without its end slashes.
std::string redirectUri(const std::string& redirectMode, const std::optional<TeslaAccountsFull>& data,
                        const std::optional<std::string>& serverAddress);

// The card title's note: every account of the answer for an administrator
// ("3 total"), else the member's own ("1 yours").
std::string accountsCountNote(bool admin, const std::optional<TeslaAccountsFull>& data, std::size_t visibleCount);

// The connect block shows on the member's own page only.
bool showsConnectBlock(std::optional<std::int64_t> ownerId, std::optional<std::int64_t> signedInId);

// A sign-in handed to the browser is still awaited while its account is in
// the list and not connected.
bool awaitsBrowserSignIn(const TeslaAccountsFull& accounts, std::int64_t id);

// "New account" when nothing was typed; a typed label goes as it is.
std::string labelToAdd(const std::string& typed);

// The partner card's fields, kept by the page across loads.
struct PartnerFields {
    std::string domain;        // the field's text
    std::string loadedDomain;  // the server's, as of the last load or save
    std::string redirectMode = "localhost";
    std::optional<std::string> modeEcho;   // a mode a load just took, not to be sent back
    std::optional<std::string> regStatus;  // the status line; absent hides it
};

// A successful load: an unedited domain follows the server's; a changed mode
// is recorded as an echo first; "Partner account registered." only where no
// status shows.
void takeLoadedPartner(PartnerFields& fields, const TeslaAccountsFull& data);

// The redirect mode moved from `before` to `after`: whether the member did
// it (send it). The echo is taken out in every case.
bool redirectModeChangeSends(PartnerFields& fields, const std::string& before, const std::string& after);

std::string checkStatusText(const TeslaCheckResult& answer);
std::string registerStatusText(const TeslaRegisterResult& answer);
// Whether a status line reports a registration (shown in the good colour).
bool statusReportsRegistration(const std::string& status);

// The disconnect dialog.
std::string disconnectTitle(const TeslaAccountFull& account);
std::string disconnectMessage(const TeslaAccountFull& account);

}  // namespace qv::app::pages
