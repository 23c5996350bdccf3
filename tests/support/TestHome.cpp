#include "support/TestHome.h"

#include <cstdlib>
#include <stdexcept>

#include "core/store/Store.h"

namespace qv::test {

TestHome::TestHome(std::optional<std::string> keyringGroup) : secrets_(std::make_shared<MemorySecretStore>()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a test home");
    root_ = pattern;
    Store::configure({root_ / "config", root_ / "cache", secrets_, std::move(keyringGroup)});
}

TestHome::~TestHome() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

}  // namespace qv::test
