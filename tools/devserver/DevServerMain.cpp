// quorvel-devserver: a local stand-in for the Quorvel server, on 127.0.0.1 only.

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "DevServer.h"
#include "Options.h"

#ifndef QUORVEL_DEVSERVER_DATA
#define QUORVEL_DEVSERVER_DATA "."
#endif

int main(int argc, char** argv) {
    using namespace qv::devserver;
    auto parsed = parseOptions(argc, argv, QUORVEL_DEVSERVER_DATA);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "quorvel-devserver: " << *error << "\n" << kUsage;
        return 2;
    }
    const auto& options = std::get<Options>(parsed);
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }

    std::error_code error;
    if (!std::filesystem::is_directory(options.dataDir, error)) {
        std::cerr << "quorvel-devserver: the data folder " << options.dataDir << " does not exist\n";
        return 2;
    }

    // The stop signals are taken by sigwait below; every thread started from
    // here on inherits the block, so none of them is interrupted by one.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that hung up must not kill the server while it answers.
    std::signal(SIGPIPE, SIG_IGN);

    DevServer server(ServerConfig{options.dataDir, Member{1, options.email, options.password, options.name, "admin"},
                                  options.drive, options.driveYears, options.driveFast});
    const int port = server.bind(options.port);
    if (port <= 0) {
        std::cerr << "quorvel-devserver: cannot listen on 127.0.0.1:" << options.port << "\n";
        return 1;
    }
    std::atomic<bool> listenerEnded = false;
    bool served = true;
    std::thread listener([&] {
        served = server.run();
        listenerEnded = true;
        // Wakes the sigwait below when the listener failed on its own.
        if (!served) kill(getpid(), SIGTERM);
    });
    // The port is announced only once a stop signal can end the listener.
    while (!server.isListening() && !listenerEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (server.isListening()) std::cout << "listening on http://127.0.0.1:" << port << std::endl;

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    listener.join();
    if (!served) std::cerr << "quorvel-devserver: the listener failed\n";
    return served ? 0 : 1;
}
