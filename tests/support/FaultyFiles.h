#pragma once
// A file layer that fails chosen calls with chosen errors — a full disk
// (ENOSPC), a read-only folder (EROFS), EMFILE, EIO — installed for the life
// of the object. Everything else goes to the plain system calls.

#include <cerrno>
#include <map>
#include <mutex>
#include <string>

#include "core/store/FileLayer.h"

namespace qv::test {

class FaultyFiles : public files::Layer {
public:
    enum class Call { open, read, write, fsync, rename, flock };

    FaultyFiles();
    ~FaultyFiles() override;

    // Fails the next `times` calls (every call when negative). `pathPart`
    // limits open and rename to paths that contain it.
    void fail(Call call, int error, int times = -1, std::string pathPart = {});
    void heal();
    int failures() const;  // calls failed so far

    int open(const char* path, int flags, mode_t mode) override;
    ssize_t read(int fd, void* buffer, size_t size) override;
    ssize_t write(int fd, const void* data, size_t size) override;
    int fsync(int fd) override;
    int rename(const char* from, const char* to) override;
    int flock(int fd, int operation) override;

private:
    struct Fault {
        int error = 0;
        int times = -1;
        std::string pathPart;
    };
    bool strikes(Call call, const char* path);

    mutable std::mutex mutex_;
    std::map<Call, Fault> faults_;
    int failures_ = 0;
};

}  // namespace qv::test
