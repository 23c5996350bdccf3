#include "app/shell/AccountLabel.h"

namespace qv::app::shell {

std::optional<std::string> accountLabel(const std::optional<User>& user) {
    if (!user) return std::nullopt;
    if (user->demo.value_or(false)) {
        if (user->name && !user->name->empty()) return *user->name;
        return std::string(kDemoAccountLabel);
    }
    return user->email;
}

}  // namespace qv::app::shell
