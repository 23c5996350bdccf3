#pragma once
// The core's few log lines (cache timings and failures): errors go to
// stderr, timings only when QUORVEL_LOG=info. Never pass a cookie, password,
// token or a URL's user info or query here.

#include <string_view>

namespace qv::log {

enum class Level { info, error };

void write(Level level, std::string_view category, std::string_view message);
inline void info(std::string_view category, std::string_view message) { write(Level::info, category, message); }
inline void error(std::string_view category, std::string_view message) { write(Level::error, category, message); }

}  // namespace qv::log
