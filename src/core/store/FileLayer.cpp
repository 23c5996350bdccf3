#include "core/store/FileLayer.h"

#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace qv::files {
namespace {

Layer plainLayer;
std::atomic<Layer*> installed{nullptr};

}  // namespace

int Layer::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t Layer::read(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }
ssize_t Layer::write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int Layer::fsync(int fd) { return ::fsync(fd); }
int Layer::close(int fd) { return ::close(fd); }
int Layer::fstat(int fd, struct stat* info) { return ::fstat(fd, info); }
int Layer::rename(const char* from, const char* to) { return ::rename(from, to); }
int Layer::flock(int fd, int operation) { return ::flock(fd, operation); }

Layer& layer() {
    Layer* replacement = installed.load();
    return replacement ? *replacement : plainLayer;
}

void setLayerForTesting(Layer* replacement) { installed.store(replacement); }

}  // namespace qv::files
