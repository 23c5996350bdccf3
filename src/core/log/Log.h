#pragma once
// The core's few log lines (cache timings and failures): errors go to
// stderr, timings only when QUORVEL_LOG=info. Never pass a cookie, password,
// token, VIN, search text, or a URL's user info or query here: a request is
// named by its kind or by method and path template ("GET /api/app/latest/{vin}").

#include <functional>
#include <string_view>

namespace qv::log {

enum class Level { info, error };

void write(Level level, std::string_view category, std::string_view message);
inline void info(std::string_view category, std::string_view message) { write(Level::info, category, message); }
inline void error(std::string_view category, std::string_view message) { write(Level::error, category, message); }

// Tests: every line, timings included, goes to `sink` instead of stderr;
// an empty one restores stderr.
using Sink = std::function<void(Level level, std::string_view category, std::string_view message)>;
void setSinkForTesting(Sink sink);

}  // namespace qv::log
