#pragma once
// A private home for one benchmark run: settings and caches in a folder of
// its own, the session in memory, all removed at the end.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/store/SecretStore.h"
#include "core/store/Store.h"

namespace qv::bench {

class BenchHome {
public:
    explicit BenchHome(const std::string& name)
        : root_(std::filesystem::temp_directory_path() / ("quorvel-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root_);
        Store::configure({root_ / "config", root_ / "cache", std::make_shared<MemorySecretStore>(), std::nullopt});
    }
    ~BenchHome() { std::filesystem::remove_all(root_); }

private:
    std::filesystem::path root_;
};

}  // namespace qv::bench
