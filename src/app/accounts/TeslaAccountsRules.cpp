#include "app/accounts/TeslaAccountsRules.h"

#include <algorithm>

#include "core/text/CountText.h"

namespace qv::app::pages {

std::string signInPath(std::int64_t accountId) { return "/auth/tesla/start?account=" + std::to_string(accountId); }

std::vector<TeslaAccountFull> visibleAccounts(const std::optional<TeslaAccountsFull>& data,
                                              std::optional<std::int64_t> ownerId, bool admin) {
    std::vector<TeslaAccountFull> shown;
    if (!data || !data->accounts) return shown;
    for (const auto& account : *data->accounts) {
        if (ownerId && account.owner_id != ownerId) continue;
        if (!admin && !account.mine.value_or(false)) continue;
        shown.push_back(account);
    }
    return shown;
}

std::string redirectUri(const std::string& redirectMode, const std::optional<TeslaAccountsFull>& data,
                        const std::optional<std::string>& serverAddress) {
    static const std::string kCallback = "/auth/tesla/callback";
    if (redirectMode == "domain" && data && data->domain && !data->domain->empty())
        return "https://" + *data->domain + kCallback;
    std::string base;
    if (serverAddress) {
        const auto& text = *serverAddress;
        const bool usable = text.starts_with("http://") || text.starts_with("https://");
        if (usable) {
            const auto first = text.find_first_not_of('/');
            const auto last = text.find_last_not_of('/');
            if (first != std::string::npos) base = text.substr(first, last - first + 1);
        }
    }
    return base + kCallback;
}

std::string accountsCountNote(bool admin, const std::optional<TeslaAccountsFull>& data, std::size_t visibleCount) {
    if (admin) {
        const std::size_t all = data && data->accounts ? data->accounts->size() : 0;
        return std::to_string(all) + " total";
    }
    return std::to_string(visibleCount) + " yours";
}

bool showsConnectBlock(std::optional<std::int64_t> ownerId, std::optional<std::int64_t> signedInId) {
    return !ownerId || ownerId == signedInId;
}

bool awaitsBrowserSignIn(const TeslaAccountsFull& accounts, std::int64_t id) {
    for (const TeslaAccountFull& account : accounts.accounts.value_or(std::vector<TeslaAccountFull>{}))
        if (account.id() == id) return !account.connected.value_or(false);
    return false;
}

std::string labelToAdd(const std::string& typed) { return typed.empty() ? "New account" : typed; }

void takeLoadedPartner(PartnerFields& fields, const TeslaAccountsFull& data) {
    const std::string domain = data.domain.value_or("");
    if (fields.domain == fields.loadedDomain) fields.domain = domain;
    fields.loadedDomain = domain;
    const std::string mode = data.redirect_mode.value_or("localhost");
    if (mode != fields.redirectMode) {
        fields.modeEcho = mode;
        fields.redirectMode = mode;
    }
    if (!fields.regStatus && data.partner_registered.value_or(false)) fields.regStatus = "Partner account registered.";
}

bool redirectModeChangeSends(PartnerFields& fields, const std::string& before, const std::string& after) {
    const auto echo = std::exchange(fields.modeEcho, std::nullopt);
    if (before == after) return false;
    return !(echo && *echo == after);
}

std::string checkStatusText(const TeslaCheckResult& answer) {
    if (answer.registered.value_or(false)) return "\u2713 Already registered with Tesla";
    std::string text = "Not registered yet";
    if (answer.error) text += " \u2014 " + *answer.error;
    return text;
}

std::string registerStatusText(const TeslaRegisterResult& answer) {
    if (answer.ok.value_or(false)) return "\u2713 Registered";
    if (answer.error) return *answer.error;
    return "Registration failed";
}

bool statusReportsRegistration(const std::string& status) {
    if (status.starts_with("Not registered yet")) return false;
    return status.find("registered") != std::string::npos || status.find("Registered") != std::string::npos;
}

std::string disconnectTitle(const TeslaAccountFull& account) {
    return "Disconnect " + account.label.value_or("Tesla account") + "?";
}

std::string disconnectMessage(const TeslaAccountFull& account) {
    const std::size_t cars = account.cars ? account.cars->size() : 0;
    return "Owner: " + account.owner_email.value_or("you") + ". Removes " + formatCount(double(cars), "car", "cars") +
           ", saved Tesla credentials, shared access and live data. Automations stop. Deleting history includes "
           "cars previously removed from this account. The owner must finish full revocation at Tesla.";
}

}  // namespace qv::app::pages
