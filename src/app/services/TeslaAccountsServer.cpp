#include "app/services/TeslaAccountsServer.h"

#include "core/net/API.h"
#include "core/net/TeslaCalls.h"
#include "core/store/Store.h"

namespace qv::app::tesla {

TeslaAccountsFull fetchAccounts() { return qv::fetchTeslaAccounts(API::main()); }

void addAccount(const std::string& label) { qv::addTeslaAccount(API::main(), label); }

void saveAccount(std::int64_t id, const std::string& clientId, const std::optional<std::string>& clientSecret,
                 const std::string& region, const std::string& label) {
    qv::updateTeslaAccount(API::main(), id, clientId, clientSecret, region, label);
}

TeslaConnectResult connect() { return qv::connectTeslaAccount(API::main()); }

void setDomain(const std::optional<std::string>& domain, const std::optional<std::string>& redirectMode) {
    qv::setTeslaDomain(API::main(), domain, redirectMode);
}

TeslaCheckResult checkRegistration() { return qv::checkTeslaSetup(API::main()); }

TeslaRegisterResult registerPartner() { return qv::registerTeslaPartner(API::main()); }

CarRemovalResult removeAccount(std::int64_t id, bool deleteHistory) {
    return qv::removeTeslaAccount(API::main(), id, deleteHistory);
}

CarRemovalResult removeCar(const std::string& vin, bool deleteHistory) {
    return qv::removeVehicle(API::main(), vin, deleteHistory);
}

void refreshKeyState(const std::string& vin) { qv::refreshCarFleetStatus(API::main(), vin); }

std::optional<std::string> storedServerAddress() { return Store::serverURL(); }

std::optional<std::string> sessionCookieValue() {
    if (const auto hit = Store::cachedCookie(Store::kSessionCookie)) return hit->value;
    auto value = Store::loadSessionCookie();
    Store::cacheCookie(Store::kSessionCookie, value);
    return value;
}

}  // namespace qv::app::tesla
