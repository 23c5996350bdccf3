#include "core/log/Log.h"
#include "core/module/LateModule.h"
#include "core/store/SecretStore.h"

namespace qv {

std::unique_ptr<SecretStore> makeSecretServiceStore() {
    std::string why;
    const auto entry = reinterpret_cast<SecretServiceEntry>(lateSymbol(kKeyringModule, kKeyringEntry, &why));
    if (!entry) {
        // Only this process's memory keeps the session then: an install that
        // lost its keyring part must say so somewhere.
        log::error("keyring", "The keyring can't be reached: " + why);
        return nullptr;
    }
    return std::unique_ptr<SecretStore>(entry());
}

}  // namespace qv
