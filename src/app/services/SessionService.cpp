#include "app/services/SessionService.h"

#include "core/model/Account.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/SessionCalls.h"
#include "core/store/Store.h"
#include "core/url/ServerAddress.h"
#include "core/url/Url.h"

namespace qv::app {

bool SessionService::isUsableAddress(const std::string& server) { return Url::parse(server).has_value(); }

void SessionService::rememberServer(const std::string& server) {
    // The sign-in itself stored its server's origin; the same server in
    // other words is no change (a change would start a new session generation).
    const auto typed = ServerAddress::parse(server);
    const auto stored = Store::serverURL() ? ServerAddress::parse(*Store::serverURL()) : std::nullopt;
    if (typed && stored && stored->sameOrigin(*typed)) return;
    Store::setServerURL(server);
}

std::string SessionService::noServerText() { return APIError::notConfigured().errorDescription(); }

void SessionService::checkSignIn(std::function<void(std::optional<bool>)> done, std::function<void()> failed) {
    check_.start([] { return fetchAuthState(API::main()).signup_allowed; }, std::move(done),
                 [failed = std::move(failed)](std::exception_ptr) { failed(); });
}

bool SessionService::signIn(const std::string& server, const std::string& email, const std::string& password,
                            SignedIn done, TaskFailure failed, TaskSettled settled) {
    const auto url = Url::parse(server);
    if (!url) return false;
    submit_.start([target = *url, email, password] { return login(API::main(), target, email, password); },
                  std::move(done), std::move(failed), std::move(settled));
    return true;
}

bool SessionService::signUp(const std::string& server, const std::string& email, const std::string& password,
                            const std::string& name, SignedIn done, TaskFailure failed, TaskSettled settled) {
    const auto url = Url::parse(server);
    if (!url) return false;
    submit_.start(
        [target = *url, email, password, name] { return qv::signUp(API::main(), target, email, password, name); },
        std::move(done), std::move(failed), std::move(settled));
    return true;
}

bool SessionService::requestPasswordReset(const std::string& server, const std::string& email,
                                          std::function<void()> done) {
    const auto url = Url::parse(server);
    if (!url) return false;
    resets_.start([target = *url, email] { qv::requestPasswordReset(API::main(), target, email); }, done,
                  [done](std::exception_ptr) { done(); });
    return true;
}

bool SessionService::startDemo(const std::string& server, SignedIn done, TaskFailure failed, TaskSettled settled) {
    const auto url = Url::parse(server);
    if (!url) return false;
    submit_.start([target = *url] { return startDemoSession(API::main(), target); }, std::move(done), std::move(failed),
                  std::move(settled));
    return true;
}

}  // namespace qv::app
