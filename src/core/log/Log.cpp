#include "core/log/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace qv::log {
namespace {

bool infoWanted() {
    static const bool wanted = [] {
        const char* level = std::getenv("QUORVEL_LOG");
        return level && std::strcmp(level, "info") == 0;
    }();
    return wanted;
}

std::mutex sinkMutex;
Sink& sinkSlot() {
    static Sink sink;
    return sink;
}

}  // namespace

void write(Level level, std::string_view category, std::string_view message) {
    {
        std::lock_guard lock(sinkMutex);
        if (const Sink& sink = sinkSlot()) {
            sink(level, category, message);
            return;
        }
    }
    if (level == Level::info && !infoWanted()) return;
    std::fprintf(stderr, "%s: %.*s\n", std::string(category).c_str(), static_cast<int>(message.size()), message.data());
}

void setSinkForTesting(Sink sink) {
    std::lock_guard lock(sinkMutex);
    sinkSlot() = std::move(sink);
}

}  // namespace qv::log
