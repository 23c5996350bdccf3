#include "core/store/SecretLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace qv::secretlib {
namespace {

constexpr const char* kLibraryName = "libsecret-1.so.0";

template <typename Function>
bool bind(void* library, const char* name, Function& slot) {
    slot = reinterpret_cast<Function>(dlsym(library, name));
    return slot != nullptr;
}

// Looked up in libsecret and the libraries it brought (GIO, GObject).
std::optional<Functions> open() {
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) return std::nullopt;
    Functions f;
    const bool complete =
        bind(library, "secret_service_get_sync", f.serviceGet) &&
        bind(library, "secret_service_search_sync", f.serviceSearch) &&
        bind(library, "secret_password_lookupv_sync", f.passwordLookup) &&
        bind(library, "secret_password_clearv_sync", f.passwordClear) &&
        bind(library, "secret_password_free", f.passwordFree) &&
        bind(library, "secret_item_get_attributes", f.itemAttributes) &&
        bind(library, "secret_item_get_secret", f.itemSecret) &&
        bind(library, "secret_item_set_secret_sync", f.itemSetSecret) &&
        bind(library, "secret_item_create_sync", f.itemCreate) &&
        bind(library, "secret_item_delete_sync", f.itemDelete) &&
        bind(library, "secret_collection_for_alias_sync", f.collectionForAlias) &&
        bind(library, "secret_value_new", f.valueNew) && bind(library, "secret_value_get", f.valueGet) &&
        bind(library, "secret_value_unref", f.valueUnref) && bind(library, "g_object_unref", f.objectUnref) &&
        bind(library, "g_cancellable_new", f.cancellableNew) &&
        bind(library, "g_cancellable_cancel", f.cancellableCancel) &&
        bind(library, "g_dbus_connection_new_for_address_sync", f.connectionForAddress) &&
        bind(library, "g_dbus_connection_set_exit_on_close", f.connectionSetExitOnClose) &&
        bind(library, "g_dbus_connection_call_sync", f.connectionCall) &&
        bind(library, "g_dbus_connection_close_sync", f.connectionClose) &&
        bind(library, "g_dbus_proxy_get_connection", f.proxyConnection);
    // Never closed: GObject's types stay registered for the life of the process.
    if (!complete) return std::nullopt;
    return f;
}

}  // namespace

const Functions* functions() {
    static const std::optional<Functions> opened = open();
    return opened ? &*opened : nullptr;
}

}  // namespace qv::secretlib
