#pragma once
// The few POSIX calls through which the preferences and cache files reach the
// disk. Tests put a layer in front that fails chosen calls with chosen errors
// (a full disk, a read-only folder, EMFILE, EIO), so that every failure path
// runs without root or a special file system.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace qv::files {

class Layer {
public:
    virtual ~Layer() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t read(int fd, void* buffer, size_t size);
    virtual ssize_t write(int fd, const void* data, size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int fstat(int fd, struct stat* info);
    virtual int rename(const char* from, const char* to);
    virtual int flock(int fd, int operation);
};

// The layer in use: the plain system calls unless a test installed another.
// Each call goes to the layer in force when it is made.
Layer& layer();
// Installs a layer (none restores the plain calls); the caller keeps it alive
// until it is replaced. Waits for the calls under way on other threads, so
// that a layer taken away is no longer in use.
void setLayerForTesting(Layer* replacement);

}  // namespace qv::files
