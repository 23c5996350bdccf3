#pragma once
// The core's few log lines (cache timings and failures). The application
// installs a sink that routes them into its logging categories; without one,
// errors go to stderr and timings only when QUORVEL_LOG=info.
// Never pass a cookie, password or token here.

#include <functional>
#include <string_view>

namespace qv::log {

enum class Level { info, error };

using Sink = std::function<void(Level level, std::string_view category, std::string_view message)>;
void setSink(Sink sink);

void write(Level level, std::string_view category, std::string_view message);
inline void info(std::string_view category, std::string_view message) { write(Level::info, category, message); }
inline void error(std::string_view category, std::string_view message) { write(Level::error, category, message); }

}  // namespace qv::log
