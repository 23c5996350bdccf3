#pragma once
// A private home for one test: its own config and cache folders and an
// in-memory secret store, installed as the Store's storage.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/store/SecretStore.h"

namespace qv::test {

class TestHome {
public:
    explicit TestHome(std::optional<std::string> keyringGroup = std::string("com.quorvel"));
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    const std::filesystem::path& root() const { return root_; }
    MemorySecretStore& secrets() { return *secrets_; }
    const std::shared_ptr<MemorySecretStore>& secretStore() const { return secrets_; }

private:
    std::filesystem::path root_;
    std::shared_ptr<MemorySecretStore> secrets_;
};

}  // namespace qv::test
