#pragma once
// libsecret is opened on its first use rather than linked: with GIO, GObject
// and the libraries behind them it is eight shared objects mapped before
// `main`, and the application reads the keyring only after its first frame.
// The keyring store calls libsecret, GIO and GObject through this table
// (none of their names is defined here, so no other library of the process
// is routed through it); GLib itself is linked, as Qt's event loop runs on it.

#include <libsecret/secret.h>

namespace qv::secretlib {

struct Functions {
    decltype(&::secret_service_get_sync) serviceGet = nullptr;
    decltype(&::secret_service_search_sync) serviceSearch = nullptr;
    decltype(&::secret_password_lookupv_sync) passwordLookup = nullptr;
    decltype(&::secret_password_clearv_sync) passwordClear = nullptr;
    decltype(&::secret_password_free) passwordFree = nullptr;
    decltype(&::secret_item_get_attributes) itemAttributes = nullptr;
    decltype(&::secret_item_get_secret) itemSecret = nullptr;
    decltype(&::secret_item_set_secret_sync) itemSetSecret = nullptr;
    decltype(&::secret_item_create_sync) itemCreate = nullptr;
    decltype(&::secret_item_delete_sync) itemDelete = nullptr;
    decltype(&::secret_collection_for_alias_sync) collectionForAlias = nullptr;
    decltype(&::secret_value_new) valueNew = nullptr;
    decltype(&::secret_value_get) valueGet = nullptr;
    decltype(&::secret_value_unref) valueUnref = nullptr;
    decltype(&::g_object_unref) objectUnref = nullptr;
    decltype(&::g_cancellable_new) cancellableNew = nullptr;
    decltype(&::g_cancellable_cancel) cancellableCancel = nullptr;
    decltype(&::g_dbus_connection_new_for_address_sync) connectionForAddress = nullptr;
    decltype(&::g_dbus_connection_set_exit_on_close) connectionSetExitOnClose = nullptr;
    decltype(&::g_dbus_connection_call_sync) connectionCall = nullptr;
    decltype(&::g_dbus_connection_close_sync) connectionClose = nullptr;
    decltype(&::g_dbus_proxy_get_connection) proxyConnection = nullptr;
};

// The functions, the library opened on the first call; null when it cannot
// be opened or lacks one of them (the keyring then counts as absent).
const Functions* functions();

}  // namespace qv::secretlib
