#pragma once
// Where the session secrets live: the desktop's Secret Service, or memory.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// One item is found by its attributes, e.g. {service, account[, group][, origin]}.
using SecretAttributes = std::map<std::string, std::string>;

// An item as stored: every attribute it carries, and its secret.
struct StoredSecret {
    SecretAttributes attributes;
    std::string secret;
};

class SecretStore {
public:
    virtual ~SecretStore() = default;

    // The secret of the first item that matches every attribute; absent when
    // none matches or the store cannot be reached.
    virtual std::optional<std::string> read(const SecretAttributes& query) = 0;
    // Every item that matches every attribute of the query, with all of its
    // attributes (those the query did not name too).
    virtual std::vector<StoredSecret> find(const SecretAttributes& query) = 0;
    // Replaces the item with exactly these attributes. False when refused.
    virtual bool write(const SecretAttributes& query, const std::string& secret) = 0;
    // Removes every item that matches. False when the store refused.
    virtual bool remove(const SecretAttributes& query) = 0;
    // Whether secrets survive this process (a keyring answered).
    virtual bool persistent() const = 0;
};

// A store that keeps items for the life of the process; tests inject it, and
// it stands in where no Secret Service answers.
class MemorySecretStore : public SecretStore {
public:
    std::optional<std::string> read(const SecretAttributes& query) override;
    std::vector<StoredSecret> find(const SecretAttributes& query) override;
    bool write(const SecretAttributes& query, const std::string& secret) override;
    bool remove(const SecretAttributes& query) override;
    bool persistent() const override { return false; }

    // Tests: make every write fail, as a locked or missing keyring does.
    void setRefuseWrites(bool refuse) {
        std::lock_guard lock(mutex_);
        refuseWrites_ = refuse;
    }

private:
    struct Item {
        SecretAttributes attributes;
        std::string secret;
    };
    std::mutex mutex_;
    std::vector<Item> items_;
    bool refuseWrites_ = false;
};

// The Secret Service through libsecret, or nullptr when none answers on the
// session bus (checked once, without starting a keyring daemon). libsecret
// lives in the module below, opened by the first call: the error log says
// why when it does not open.
std::unique_ptr<SecretStore> makeSecretServiceStore();

// The module and the function it exports, which returns a new store or null.
inline constexpr const char* kKeyringModule = "quorvel-keyring";
inline constexpr const char* kKeyringEntry = "quorvel_secret_service_store";
using SecretServiceEntry = SecretStore* (*)();

}  // namespace qv
