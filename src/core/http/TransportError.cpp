#include "core/http/TransportError.h"

#include <curl/curl.h>

namespace qv {

bool TransportError::isTimeout() const { return code_ == CURLE_OPERATION_TIMEDOUT; }

}  // namespace qv
