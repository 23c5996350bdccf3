#pragma once
// What the car-account pages and the set-up banner ask of the server — the
// accounts, their developer applications, the server's domain and partner
// registration, sign-in, removal of accounts and cars, and the key check —
// forwarded to the client's calls. Blocking: workers only; each throws on
// failure.

#include <cstdint>
#include <optional>
#include <string>

#include "core/model/CarRemoval.h"
#include "core/model/TeslaAccounts.h"

namespace qv::app::tesla {

TeslaAccountsFull fetchAccounts();
void addAccount(const std::string& label);
// An absent secret keeps the stored one.
void saveAccount(std::int64_t id, const std::string& clientId, const std::optional<std::string>& clientSecret,
                 const std::string& region, const std::string& label);
TeslaConnectResult connect();
void setDomain(const std::optional<std::string>& domain, const std::optional<std::string>& redirectMode);
TeslaCheckResult checkRegistration();
TeslaRegisterResult registerPartner();
CarRemovalResult removeAccount(std::int64_t id, bool deleteHistory);
CarRemovalResult removeCar(const std::string& vin, bool deleteHistory);
// Asks the server to read one car's key state from the maker again.
void refreshKeyState(const std::string& vin);

// What the web sign-in needs of the stored session: the server's address as
// stored, and the session cookie's value (from the cache, else the keyring,
// which then fills the cache). Either may be absent.
std::optional<std::string> storedServerAddress();
std::optional<std::string> sessionCookieValue();

}  // namespace qv::app::tesla
