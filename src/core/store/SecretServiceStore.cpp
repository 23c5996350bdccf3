#include "core/store/SecretStore.h"

namespace qv {

// Replaced by the libsecret implementation.
std::unique_ptr<SecretStore> makeSecretServiceStore() { return nullptr; }

}  // namespace qv
