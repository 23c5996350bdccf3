#include "core/module/LateModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/BuildConfig.h"

namespace qv {

namespace {

std::vector<std::filesystem::path> moduleFolders() {
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        folders.push_back(program.parent_path());
        folders.push_back((program.parent_path() / build::modulesBeside).lexically_normal());
    }
    folders.emplace_back(build::moduleInstallDir);
    folders.emplace_back(build::moduleBuildDir);  // a program run from its build folder
    return folders;
}

}  // namespace

void* lateSymbol(std::string_view name, const char* symbol, std::string* error) {
    std::string reasons;
    const std::string file = "lib" + std::string(name) + ".so";
    for (const auto& folder : moduleFolders()) {
        const auto path = folder / file;
        std::error_code missing;
        if (!std::filesystem::exists(path, missing)) continue;
        // Never closed: what it made lives as long as the process.
        void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (void* found = module ? dlsym(module, symbol) : nullptr) return found;
        if (!reasons.empty()) reasons += '\n';
        const char* why = dlerror();
        reasons += why ? why : path.string() + ": no " + symbol;
    }
    if (error) *error = reasons.empty() ? "The module " + std::string(name) + " is not installed." : std::move(reasons);
    return nullptr;
}

}  // namespace qv
