#include "app/signin/ServerSetting.h"

#include <mutex>

#include "core/BuildConfig.h"
#include "core/store/ServerAddress.h"

namespace qv::app::signin {
namespace {

std::mutex overrideMutex;
std::optional<std::string> overrideURL;

std::optional<std::string> usable(const std::optional<std::string>& text) {
    if (!text || !ServerAddress::parse(*text)) return std::nullopt;
    return text;
}

}  // namespace

std::optional<std::string> buildDefaultServerURL() { return usable(std::string(build::serverURL)); }

std::optional<std::string> hostedServerURL() {
    {
        std::lock_guard lock(overrideMutex);
        if (auto chosen = usable(overrideURL)) return chosen;
    }
    return buildDefaultServerURL();
}

void setServerOverride(const std::optional<std::string>& url) {
    std::lock_guard lock(overrideMutex);
    overrideURL = url;
}

}  // namespace qv::app::signin
