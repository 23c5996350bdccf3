#include "app/accounts/TeslaAccountEditorRules.h"

#include "app/shared/WebAddress.h"
#include "core/text/CountText.h"
#include "core/text/Format.h"

namespace qv::app::pages {

const std::vector<std::pair<std::string, std::string>>& teslaRegions() {
    static const std::vector<std::pair<std::string, std::string>> regions{
        {"Europe / ME / Africa", "eu"},
        {"N. America / APAC", "na"},
        {"China", "cn"},
    };
    return regions;
}

std::string accountTitle(const TeslaAccountFull& account) { return account.label.value_or("Tesla account"); }

std::optional<std::string> accountOwnerLine(const TeslaAccountFull& account) {
    if (account.mine.value_or(false)) return std::nullopt;
    return account.owner_email;
}

std::optional<std::string> accountCallsLine(const TeslaAccountFull& account) {
    if (!account.connected.value_or(false) || !account.calls) return std::nullopt;
    return formatCount(account.calls->today.value_or(0), "call", "calls") + " today \u00b7 " +
           formatGroupedInteger(account.calls->month.value_or(0)) + " this month";
}

std::string carsCountText(const TeslaAccountFull& account) {
    return formatCount(account.cars ? double(account.cars->size()) : 0, "car", "cars");
}

std::string carTitle(const TeslaAccountCar& car) { return car.name.value_or(car.vin); }

bool showsCredentialsForm(const TeslaAccountFull& account) {
    return account.mine.value_or(false) && !account.shared_credentials.value_or(false);
}

bool showsSignIn(const TeslaAccountFull& account) { return account.mine.value_or(false); }

SignInLook signInLook(const TeslaAccountFull& account) {
    const bool configured = account.configured.value_or(false);
    return {account.connected.value_or(false) ? "Re-connect" : "Sign in with Tesla", configured,
            configured && account.account_id.has_value()};
}

std::string secretPlaceholder(const TeslaAccountFull& account) {
    return account.has_secret.value_or(false) ? "\u2022\u2022\u2022\u2022\u2022\u2022 saved" : "paste secret";
}

std::string filledClientId(const TeslaAccountFull& account) { return account.client_id.value_or(""); }

std::string filledRegion(const TeslaAccountFull& account) { return account.region.value_or("eu"); }

std::optional<AccountPatch> accountPatch(const TeslaAccountFull& account, const std::string& clientId,
                                         const std::string& typedSecret, const std::string& region) {
    if (!account.account_id) return std::nullopt;
    AccountPatch patch;
    patch.id = *account.account_id;
    patch.clientId = clientId;
    if (!typedSecret.empty()) patch.clientSecret = typedSecret;
    patch.region = region;
    patch.label = account.label.value_or("");
    return patch;
}

std::optional<std::string> revocationLink(const TeslaAccountFull& account) {
    if (!account.revocation_url || !isWebAddress(*account.revocation_url)) return std::nullopt;
    return account.revocation_url;
}

}  // namespace qv::app::pages
