#include "core/log/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace qv::log {
namespace {

std::mutex sinkMutex;
Sink currentSink;

bool infoWanted() {
    static const bool wanted = [] {
        const char* level = std::getenv("QUORVEL_LOG");
        return level && std::strcmp(level, "info") == 0;
    }();
    return wanted;
}

}  // namespace

void setSink(Sink sink) {
    std::lock_guard lock(sinkMutex);
    currentSink = std::move(sink);
}

void write(Level level, std::string_view category, std::string_view message) {
    Sink sink;
    {
        std::lock_guard lock(sinkMutex);
        sink = currentSink;
    }
    if (sink) {
        sink(level, category, message);
        return;
    }
    if (level == Level::info && !infoWanted()) return;
    std::fprintf(stderr, "%s: %.*s\n", std::string(category).c_str(), static_cast<int>(message.size()), message.data());
}

}  // namespace qv::log
