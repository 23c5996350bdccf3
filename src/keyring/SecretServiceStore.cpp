// The session secrets in the desktop's keyring, through libsecret: a module
// of its own (core/store/SecretStore.h), so that libsecret and the GLib
// libraries behind it load when the keyring is first read, not before a
// program's first frame.

#include <libsecret/secret.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "core/store/SecretStore.h"

namespace qv {

namespace {

constexpr auto kProbeTimeout = std::chrono::milliseconds(1500);
constexpr int kBusCallTimeoutMs = 1000;
constexpr const char* kSecretsBusName = "org.freedesktop.secrets";

// Items of other programs that happen to share our attribute names are never
// matched: the service attribute carries our own name. DONT_MATCH_NAME lets a
// query with fewer attributes find items stored with more (a query without
// the group finds the grouped item).
const SecretSchema* sessionSchema() {
    static const SecretSchema schema = {
        "com.quorvel.session",
        SECRET_SCHEMA_DONT_MATCH_NAME,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"group", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"origin", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &schema;
}

// Cancels a GCancellable when its time is up, so that no probe of the bus can
// hang the caller (a socket that accepts but never answers, a stuck daemon).
class Deadline {
public:
    explicit Deadline(std::chrono::milliseconds limit) : cancellable_(g_cancellable_new()) {
        watchdog_ = std::thread([this, limit] {
            std::unique_lock lock(mutex_);
            if (!wake_.wait_for(lock, limit, [this] { return done_; })) g_cancellable_cancel(cancellable_);
        });
    }
    ~Deadline() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        watchdog_.join();
        g_object_unref(cancellable_);
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    GCancellable* cancellable() const { return cancellable_; }

private:
    GCancellable* cancellable_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread watchdog_;
};

// The session bus address, without letting GLib autolaunch a bus.
std::optional<std::string> sessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        std::error_code error;
        const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
        if (std::filesystem::is_socket(socket, error)) return "unix:path=" + socket.string();
    }
    return std::nullopt;
}

// Asks the bus whether a keyring owns the secrets name. A private connection,
// so that a bus that is absent or gone never becomes the process's shared
// session connection, and a plain ownership question, so that D-Bus
// activation never starts a keyring daemon.
bool secretsNameHasOwner(const std::string& address, GCancellable* cancellable) {
    GError* error = nullptr;
    // Not a MESSAGE_BUS_CONNECTION: GLib would then send Hello without our
    // cancellable and wait 25 s for a bus that does not answer.
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address.c_str(), G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT, nullptr, cancellable, &error);
    if (!connection) {
        g_clear_error(&error);
        return false;
    }
    g_dbus_connection_set_exit_on_close(connection, FALSE);
    const auto callBus = [&](const char* method, GVariant* parameters, const GVariantType* replyType) {
        GVariant* reply = g_dbus_connection_call_sync(
            connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method, parameters,
            replyType, G_DBUS_CALL_FLAGS_NO_AUTO_START, kBusCallTimeoutMs, cancellable, &error);
        g_clear_error(&error);
        return reply;
    };
    bool owned = false;
    if (GVariant* hello = callBus("Hello", nullptr, G_VARIANT_TYPE("(s)"))) {
        g_variant_unref(hello);
        if (GVariant* reply = callBus("NameHasOwner", g_variant_new("(s)", kSecretsBusName), G_VARIANT_TYPE("(b)"))) {
            gboolean value = FALSE;
            g_variant_get(reply, "(b)", &value);
            owned = value;
            g_variant_unref(reply);
        }
    }
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
    return owned;
}

GHashTable* attributeTable(const SecretAttributes& attributes) {
    GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
    for (const auto& [name, value] : attributes) {
        g_hash_table_insert(table, g_strdup(name.c_str()), g_strdup(value.c_str()));
    }
    return table;
}

// Whether an item carries exactly these attributes, besides the schema name
// that libsecret adds itself.
bool hasExactly(SecretItem* item, const SecretAttributes& query) {
    GHashTable* attributes = secret_item_get_attributes(item);
    size_t count = 0;
    bool same = true;
    GHashTableIter iter;
    gpointer key = nullptr;
    gpointer value = nullptr;
    g_hash_table_iter_init(&iter, attributes);
    while (g_hash_table_iter_next(&iter, &key, &value)) {
        const std::string name = static_cast<const char*>(key);
        if (name == "xdg:schema") continue;
        ++count;
        const auto wanted = query.find(name);
        if (wanted == query.end() || wanted->second != static_cast<const char*>(value)) same = false;
    }
    g_hash_table_unref(attributes);
    return same && count == query.size();
}

// Every attribute of an item but the schema name that libsecret adds itself.
SecretAttributes attributesOf(SecretItem* item) {
    SecretAttributes result;
    GHashTable* attributes = secret_item_get_attributes(item);
    GHashTableIter iter;
    gpointer key = nullptr;
    gpointer value = nullptr;
    g_hash_table_iter_init(&iter, attributes);
    while (g_hash_table_iter_next(&iter, &key, &value)) {
        const std::string name = static_cast<const char*>(key);
        if (name != "xdg:schema") result.emplace(name, static_cast<const char*>(value));
    }
    g_hash_table_unref(attributes);
    return result;
}

class SecretServiceStore : public SecretStore {
public:
    explicit SecretServiceStore(SecretService* service) : service_(service) {}
    ~SecretServiceStore() override { g_object_unref(service_); }
    SecretServiceStore(const SecretServiceStore&) = delete;
    SecretServiceStore& operator=(const SecretServiceStore&) = delete;

    std::optional<std::string> read(const SecretAttributes& query) override {
        GHashTable* attributes = attributeTable(query);
        GError* error = nullptr;
        gchar* secret = secret_password_lookupv_sync(sessionSchema(), attributes, nullptr, &error);
        g_hash_table_unref(attributes);
        g_clear_error(&error);
        if (!secret) return std::nullopt;
        std::string value(secret);
        secret_password_free(secret);  // wipes the copy libsecret made
        return value;
    }

    std::vector<StoredSecret> find(const SecretAttributes& query) override {
        GHashTable* attributes = attributeTable(query);
        GError* error = nullptr;
        GList* found = secret_service_search_sync(
            service_, sessionSchema(), attributes,
            static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS),
            nullptr, &error);
        g_clear_error(&error);
        g_hash_table_unref(attributes);
        std::vector<StoredSecret> items;
        for (GList* entry = found; entry; entry = entry->next) {
            auto* item = static_cast<SecretItem*>(entry->data);
            SecretValue* value = secret_item_get_secret(item);
            if (!value) continue;
            gsize length = 0;
            const gchar* bytes = secret_value_get(value, &length);
            StoredSecret stored{attributesOf(item), std::string(bytes, length)};
            secret_value_unref(value);
            items.push_back(std::move(stored));
        }
        g_list_free_full(found, g_object_unref);
        return items;
    }

    // The keyring's own replace also takes items that merely contain these
    // attributes (a plain write would swallow the grouped item), so the item
    // with exactly these attributes is looked up and updated here, and a new
    // one is created without replace.
    bool write(const SecretAttributes& query, const std::string& secret) override {
        // Look-up and create are two calls: two writers of this process must
        // not both create the item.
        std::lock_guard lock(writeMutex_);
        GHashTable* attributes = attributeTable(query);
        SecretValue* value = secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain");
        GError* error = nullptr;
        GList* found = secret_service_search_sync(
            service_, sessionSchema(), attributes,
            static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK), nullptr, &error);
        g_clear_error(&error);

        bool stored = false;
        for (GList* entry = found; entry; entry = entry->next) {
            auto* item = static_cast<SecretItem*>(entry->data);
            if (!hasExactly(item, query)) continue;
            if (!stored) {
                stored = secret_item_set_secret_sync(item, value, nullptr, &error);
            } else {
                secret_item_delete_sync(item, nullptr, &error);  // a duplicate left by another writer
            }
            g_clear_error(&error);
        }
        g_list_free_full(found, g_object_unref);

        if (!stored) {
            // Only into an existing default collection: creating one would ask
            // the user through a prompt, which may never be answered.
            SecretCollection* collection = secret_collection_for_alias_sync(service_, SECRET_COLLECTION_DEFAULT,
                                                                            SECRET_COLLECTION_NONE, nullptr, &error);
            g_clear_error(&error);
            if (collection) {
                // The label shows in keyring managers; it names the item, never its value.
                const auto account = query.find("account");
                const std::string label =
                    "Quorvel session (" + (account != query.end() ? account->second : std::string("session")) + ")";
                SecretItem* item = secret_item_create_sync(collection, sessionSchema(), attributes, label.c_str(),
                                                           value, SECRET_ITEM_CREATE_NONE, nullptr, &error);
                g_clear_error(&error);
                stored = item != nullptr;
                if (item) g_object_unref(item);
                g_object_unref(collection);
            }
        }
        secret_value_unref(value);
        g_hash_table_unref(attributes);
        return stored;
    }

    bool remove(const SecretAttributes& query) override {
        std::lock_guard lock(writeMutex_);
        GHashTable* attributes = attributeTable(query);
        GError* error = nullptr;
        // False without an error only means that nothing matched.
        secret_password_clearv_sync(sessionSchema(), attributes, nullptr, &error);
        g_hash_table_unref(attributes);
        const bool refused = error != nullptr;
        g_clear_error(&error);
        return !refused;
    }

    bool persistent() const override { return true; }

private:
    SecretService* service_;  // keeps libsecret's shared service alive
    std::mutex writeMutex_;
};

// The keyring, or null when none answers.
SecretStore* openSecretService() {
    const auto address = sessionBusAddress();
    if (!address) return nullptr;
    Deadline deadline(kProbeTimeout);
    if (!secretsNameHasOwner(*address, deadline.cancellable())) return nullptr;

    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, deadline.cancellable(), &error);
    if (!service) {
        g_clear_error(&error);
        return nullptr;
    }
    // GLib ends the whole process when its shared session connection closes;
    // a restarted bus must only cost us the keyring, not the application.
    g_dbus_connection_set_exit_on_close(g_dbus_proxy_get_connection(reinterpret_cast<GDBusProxy*>(service)), FALSE);
    return new SecretServiceStore(service);
}

}  // namespace
}  // namespace qv

extern "C" __attribute__((visibility("default"))) qv::SecretStore* quorvel_secret_service_store() {
    return qv::openSecretService();
}
