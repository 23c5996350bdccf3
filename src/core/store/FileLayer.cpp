#include "core/store/FileLayer.h"

#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <shared_mutex>

namespace qv::files {
namespace {

Layer plainLayer;
Layer* installed = nullptr;
// Held by each call for its length, and alone while a layer comes or goes:
// a test's layer never goes while another thread (the store's retry beat)
// is inside one of its calls.
std::shared_mutex installing;

// What `layer()` hands out: each call goes to the layer in force at that call.
class Dispatch : public Layer {
    template <class Call>
    static auto call(Call&& forward) {
        std::shared_lock lock(installing);
        return forward(installed ? *installed : plainLayer);
    }

public:
    int open(const char* path, int flags, mode_t mode) override {
        return call([&](Layer& to) { return to.open(path, flags, mode); });
    }
    ssize_t read(int fd, void* buffer, size_t size) override {
        return call([&](Layer& to) { return to.read(fd, buffer, size); });
    }
    ssize_t write(int fd, const void* data, size_t size) override {
        return call([&](Layer& to) { return to.write(fd, data, size); });
    }
    int fsync(int fd) override {
        return call([&](Layer& to) { return to.fsync(fd); });
    }
    int close(int fd) override {
        return call([&](Layer& to) { return to.close(fd); });
    }
    int fstat(int fd, struct stat* info) override {
        return call([&](Layer& to) { return to.fstat(fd, info); });
    }
    int rename(const char* from, const char* to) override {
        return call([&](Layer& layer) { return layer.rename(from, to); });
    }
    int flock(int fd, int operation) override {
        return call([&](Layer& to) { return to.flock(fd, operation); });
    }
};

Dispatch dispatch;

}  // namespace

int Layer::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t Layer::read(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }
ssize_t Layer::write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int Layer::fsync(int fd) { return ::fsync(fd); }
int Layer::close(int fd) { return ::close(fd); }
int Layer::fstat(int fd, struct stat* info) { return ::fstat(fd, info); }
int Layer::rename(const char* from, const char* to) { return ::rename(from, to); }
int Layer::flock(int fd, int operation) { return ::flock(fd, operation); }

Layer& layer() { return dispatch; }

void setLayerForTesting(Layer* replacement) {
    std::unique_lock lock(installing);
    installed = replacement;
}

}  // namespace qv::files
