#pragma once
// How a program asks the desktop widgets to reload their timelines: a signal
// on the session bus, "Reload" of com.quorvel.Widgets at /com/quorvel/Widgets.
// quorvel-widgets listens; while it does not run, the bus drops the signal,
// and without a session bus nothing is sent. Nothing waits for an answer, so
// any thread may ask.

#include <QDBusConnection>
#include <optional>

namespace qv::app::notify {

inline constexpr const char* kWidgetsPath = "/com/quorvel/Widgets";
inline constexpr const char* kWidgetsInterface = "com.quorvel.Widgets";
inline constexpr const char* kWidgetsReload = "Reload";

// Sends the signal on `bus`; false when it could not be sent.
bool requestWidgetReload(QDBusConnection bus);
// On the session bus (never under test, unless a test gave its own).
bool requestWidgetReload();
// Tests: the bus the call above sends on; absent: the session bus.
void setWidgetReloadBusForTesting(std::optional<QDBusConnection> bus);

// Makes the store's widget reload (`store::reloadWidgetsIfChanged`) send it.
void installWidgetReloadRequest();

}  // namespace qv::app::notify
