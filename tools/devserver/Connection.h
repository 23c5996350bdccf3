#pragma once
// Closing a client's connection from inside a route, without an answer.

#include <httplib.h>

namespace qv::devserver {

// Shuts down the socket that `request` came in on; the library's own attempt to
// answer afterwards fails quietly. False when the socket was not found.
bool dropConnection(const httplib::Request& request);

// The socket that `request` came in on, or -1 when it was not found.
int connectionSocket(const httplib::Request& request);

}  // namespace qv::devserver
