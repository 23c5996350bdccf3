#pragma once
// What the member reads when a server call fails: the server's own text
// where it gave one, else the error's, else the caller's fallback.

#include <exception>
#include <string>

namespace qv::app {

std::string errorDescription(std::exception_ptr error, std::string fallback);

// A failed sign-in, sign-up or demo as the member should read it: a server
// that did not answer says so, with the transfer's own reason.
std::string describeFailure(std::exception_ptr error);

}  // namespace qv::app
