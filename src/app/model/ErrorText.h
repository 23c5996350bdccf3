#pragma once
// What the member reads when a server call fails: the server's own text
// where it gave one, else the error's, else the caller's fallback.

#include <exception>
#include <string>

namespace qv::app {

std::string errorDescription(std::exception_ptr error, std::string fallback);

}  // namespace qv::app
