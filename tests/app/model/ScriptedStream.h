#pragma once
// A stream source that plays scripted connections: the races and drops the
// stream loop must survive, on demand. With no script left, a connection
// stays open until it is cancelled.

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/model/StreamSource.h"
#include "core/task/Cancellation.h"

namespace qv::app::test {

class ScriptedStream : public StreamSource {
public:
    struct Connection {
        int status = 200;
        std::vector<std::pair<std::string, std::string>> messages;  // event name, data
        int openMs = 0;                                             // how long it stays open after its messages
    };

    void add(Connection connection) {
        std::lock_guard lock(mutex_);
        script_.push_back(std::move(connection));
    }
    int connections() const {
        std::lock_guard lock(mutex_);
        return connections_;
    }
    // Messages the model has taken so far (its callback returned).
    int delivered() const { return delivered_; }

    int connect(const StreamCallbacks& callbacks) override {
        Connection connection;
        bool scripted = false;
        {
            std::lock_guard lock(mutex_);
            ++connections_;
            if (!script_.empty()) {
                connection = std::move(script_.front());
                script_.pop_front();
                scripted = true;
            }
        }
        if (connection.status != 200) return connection.status;
        if (!callbacks.opened()) return 200;
        for (const auto& [event, data] : connection.messages) {
            if (!callbacks.message(event, data)) return 200;
            ++delivered_;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(connection.openMs);
        while ((!scripted || std::chrono::steady_clock::now() < until) && !isCancelled())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return 200;
    }

private:
    mutable std::mutex mutex_;
    std::deque<Connection> script_;
    int connections_ = 0;
    std::atomic<int> delivered_ = 0;
};

}  // namespace qv::app::test
