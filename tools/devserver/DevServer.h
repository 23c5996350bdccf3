#pragma once
// The local stand-in for the Quorvel server: an HTTP server on 127.0.0.1 that
// routes every request through one dispatcher (request log, faults, sessions,
// route tables).

#include <httplib.h>

#include "Reply.h"
#include "ServerState.h"

namespace qv::devserver {

class DevServer {
public:
    explicit DevServer(ServerConfig config);

    // Binds 127.0.0.1; port 0 picks a free one. The port, or -1 on failure.
    int bind(int port);
    // Serves until stop(); call after bind(). stop() has no effect on a listener
    // that has not started yet, so wait for isListening() before relying on it.
    bool run();
    bool isListening() const;
    // Safe from another thread: wakes stalled answers and stops the listener.
    void stop();

private:
    void handle(const httplib::Request& request, httplib::Response& response);
    Reply answerControl(const httplib::Request& request);
    Reply answerApi(const httplib::Request& request);

    ServerState state_;
    httplib::Server http_;
};

}  // namespace qv::devserver
