#include "Options.h"

#include <charconv>
#include <string_view>

namespace qv::devserver {

std::variant<Options, std::string> parseOptions(int argc, const char* const* argv, std::string defaultDataDir) {
    Options options;
    options.dataDir = std::move(defaultDataDir);
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        if (option == "--drive") {
            options.drive = true;
            continue;
        }
        if (option == "--drive-fast") {
            options.drive = true;
            options.driveFast = true;
            continue;
        }
        if (option == "--drive-year") {
            options.driveYears = 1;
            continue;
        }
        std::string* text = option == "--data"       ? &options.dataDir
                            : option == "--email"    ? &options.email
                            : option == "--password" ? &options.password
                            : option == "--name"     ? &options.name
                                                     : nullptr;
        if (!text && option != "--port" && option != "--drive-years") return "unknown option " + std::string(option);
        if (i + 1 >= argc) return std::string(option) + " needs a value";
        const std::string_view value = argv[++i];
        if (text) {
            *text = value;
            continue;
        }
        if (option == "--drive-years") {
            int years = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), years);
            if (error != std::errc{} || end != value.data() + value.size() || years < 1 || years > kMaxDriveYears)
                return "--drive-years takes a number from 1 to " + std::to_string(kMaxDriveYears);
            options.driveYears = years;
            continue;
        }
        int port = -1;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
        if (error != std::errc{} || end != value.data() + value.size() || port < 0 || port > 65535)
            return "--port takes a number from 0 to 65535";
        options.port = port;
    }
    if (options.email.empty() || options.password.empty()) return "the sample account needs an e-mail and a password";
    return options;
}

}  // namespace qv::devserver
