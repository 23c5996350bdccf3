#pragma once
// An answer written straight to the client's socket, byte for byte, for the
// hostile answers that the HTTP library refuses to send or mends on the way:
// control characters in a header field, a declared length the body never
// reaches, a compressed body cut after its header.

#include <httplib.h>

#include <string>

#include "Faults.h"

namespace qv::devserver {

// The whole answer as it goes out: status line, the fault's header fields,
// Content-Length (unless left out), "Connection: close", the empty line and
// the body (compressed and cut as the fault asks).
std::string rawAnswerBytes(const Fault& fault);

// Writes the answer to the connection of `request` and closes it; the HTTP
// library's own answer afterwards fails quietly. False when the socket was
// not found or the write failed.
bool sendRawAnswer(const httplib::Request& request, const Fault& fault);

}  // namespace qv::devserver
