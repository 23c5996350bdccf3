#include "app/shell/TeslaSetupBannerModel.h"

#include <algorithm>

#include "app/shared/WebAddress.h"

namespace qv::app::shell {
namespace {

std::string keyDetail(const TeslaSetup& setup) {
    std::string names;
    for (const auto& car : setup.cars) {
        if (!names.empty()) names += ", ";
        names += car.name.value_or(car.vin);
    }
    return names +
           " \u00b7 Open the link on a phone with the Tesla app, follow its instructions, then check the key here.";
}

}  // namespace

std::optional<BannerLook> bannerLook(const std::optional<Summary>& summary) {
    if (!summary || !summary->tesla_setup || summary->tesla_setup->state == "ready") return std::nullopt;
    const TeslaSetup& setup = *summary->tesla_setup;
    BannerLook look;
    if (setup.state == "key") {
        const bool unpaired = std::any_of(setup.cars.begin(), setup.cars.end(),
                                          [](const TeslaSetupCar& car) { return car.key_paired == false; });
        look.headline = unpaired ? "Add your Tesla virtual key" : "Check your Tesla virtual key";
        look.detail = keyDetail(setup);
        look.actions = BannerActions::key;
        if (setup.key_url && isWebAddress(*setup.key_url)) look.keyLink = setup.key_url;
        return look;
    }
    if (setup.state == "discover") {
        look.headline = "Your Tesla account is connected";
        look.detail = "Waiting for your cars. If none appear, reconnect and check the vehicles you allow in Tesla.";
        look.actions = BannerActions::manage;
        return look;
    }
    const bool reconnect = setup.state == "reconnect";
    look.headline = reconnect ? "Reconnect your Tesla account" : "Connect your Tesla";
    look.detail = reconnect           ? "Sign in at Tesla again to restore this connection."
                  : setup.can_connect ? "Sign in securely at Tesla to add your cars, drives and charging."
                                      : "Ask your administrator to finish Tesla sign-in setup.";
    look.actions = BannerActions::connect;
    look.connectTitle = reconnect ? "Reconnect Tesla" : "Connect Tesla";
    look.connectEnabled = setup.can_connect || setup.account_id.has_value();
    return look;
}

std::optional<std::string> bannerSignInPath(const TeslaSetup& setup) {
    if (!setup.account_id) return std::nullopt;
    return "/auth/tesla/start?account=" + std::to_string(*setup.account_id);
}

bool keyStillMissing(const std::optional<Summary>& summary) {
    return summary && summary->tesla_setup && summary->tesla_setup->state == "key";
}

}  // namespace qv::app::shell
