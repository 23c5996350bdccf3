#pragma once
// The server's notification settings mirrored into the shared suite, where
// the notification gate of the application and of the background service
// reads them.

#include "core/model/Account.h"

namespace qv::app {

void writeServerPreferences(const Summary& summary);

}  // namespace qv::app
