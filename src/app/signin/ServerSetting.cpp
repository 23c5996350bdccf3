#include "app/signin/ServerSetting.h"

#include "core/store/Store.h"

namespace qv::app::pages {
namespace {

std::optional<std::string> textOf(const std::optional<ServerAddress>& address) {
    return address ? std::optional<std::string>(address->text()) : std::nullopt;
}

}  // namespace

std::optional<std::string> hostedServerURL() { return textOf(Store::givenServer()); }

void setServerOverride(const std::optional<std::string>& url) { Store::setServerOverride(url); }

std::optional<std::string> buildDefaultServerURL() { return textOf(Store::buildDefaultServer()); }

}  // namespace qv::app::pages
