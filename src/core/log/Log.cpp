#include "core/log/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qv::log {
namespace {

bool infoWanted() {
    static const bool wanted = [] {
        const char* level = std::getenv("QUORVEL_LOG");
        return level && std::strcmp(level, "info") == 0;
    }();
    return wanted;
}

}  // namespace

void write(Level level, std::string_view category, std::string_view message) {
    if (level == Level::info && !infoWanted()) return;
    std::fprintf(stderr, "%s: %.*s\n", std::string(category).c_str(), static_cast<int>(message.size()), message.data());
}

}  // namespace qv::log
