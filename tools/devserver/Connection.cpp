#include "Connection.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>

namespace qv::devserver {
namespace {

int portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

bool isConnection(int fd, int localPort, int remotePort) {
    sockaddr_storage local{};
    sockaddr_storage remote{};
    socklen_t localSize = sizeof local;
    socklen_t remoteSize = sizeof remote;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) return false;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &remoteSize) != 0) return false;
    return portOf(local) == localPort && portOf(remote) == remotePort;
}

}  // namespace

// The HTTP library does not hand its socket to routes, but the request names both
// ends of the connection, and on loopback that pair is unique among our sockets.
int connectionSocket(const httplib::Request& request) {
    DIR* descriptors = opendir("/proc/self/fd");
    if (!descriptors) return -1;
    int found = -1;
    while (const dirent* entry = readdir(descriptors)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == dirfd(descriptors)) continue;
        if (isConnection(static_cast<int>(fd), request.local_port, request.remote_port)) {
            found = static_cast<int>(fd);
            break;
        }
    }
    closedir(descriptors);
    return found;
}

bool dropConnection(const httplib::Request& request) {
    const int fd = connectionSocket(request);
    return fd >= 0 && shutdown(fd, SHUT_RDWR) == 0;
}

}  // namespace qv::devserver
