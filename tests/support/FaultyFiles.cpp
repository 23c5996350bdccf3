#include "support/FaultyFiles.h"

#include <cstring>

namespace qv::test {

FaultyFiles::FaultyFiles() { files::setLayerForTesting(this); }
FaultyFiles::~FaultyFiles() { files::setLayerForTesting(nullptr); }

void FaultyFiles::fail(Call call, int error, int times, std::string pathPart) {
    std::lock_guard lock(mutex_);
    faults_[call] = {error, times, std::move(pathPart)};
}

void FaultyFiles::heal() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

int FaultyFiles::failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

bool FaultyFiles::strikes(Call call, const char* path) {
    std::lock_guard lock(mutex_);
    auto it = faults_.find(call);
    if (it == faults_.end() || it->second.times == 0) return false;
    if (!it->second.pathPart.empty() && (!path || !std::strstr(path, it->second.pathPart.c_str()))) return false;
    if (it->second.times > 0) --it->second.times;
    ++failures_;
    errno = it->second.error;
    return true;
}

int FaultyFiles::open(const char* path, int flags, mode_t mode) {
    return strikes(Call::open, path) ? -1 : Layer::open(path, flags, mode);
}
ssize_t FaultyFiles::read(int fd, void* buffer, size_t size) {
    return strikes(Call::read, nullptr) ? -1 : Layer::read(fd, buffer, size);
}
ssize_t FaultyFiles::write(int fd, const void* data, size_t size) {
    return strikes(Call::write, nullptr) ? -1 : Layer::write(fd, data, size);
}
int FaultyFiles::fsync(int fd) { return strikes(Call::fsync, nullptr) ? -1 : Layer::fsync(fd); }
int FaultyFiles::rename(const char* from, const char* to) {
    return strikes(Call::rename, to) ? -1 : Layer::rename(from, to);
}
int FaultyFiles::flock(int fd, int operation) {
    return strikes(Call::flock, nullptr) ? -1 : Layer::flock(fd, operation);
}

}  // namespace qv::test
