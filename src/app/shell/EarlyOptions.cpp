#include "app/shell/EarlyOptions.h"

#include <cstdio>
#include <string_view>

#include "core/BuildConfig.h"

namespace qv::app::shell {
namespace {

constexpr const char* kUsage =
    "Usage: quorvel [options] [links...]\n"
    "Quorvel: your cars on your own server.\n"
    "\n"
    "Options:\n"
    "  --server <URL>  The Quorvel server's address (for this run; also\n"
    "                  QUORVEL_SERVER_URL).\n"
    "  -h, --help      Shows this help and ends.\n"
    "  -v, --version   Shows the version and ends.\n"
    "\n"
    "Arguments:\n"
    "  links           quorvel:// links to open.\n";

}  // namespace

std::optional<int> answerWithoutWindow(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;  // links only from here on
        if (arg == "--server") {
            ++i;  // its value is an address, never an option
        } else if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "-v" || arg == "--version") {
            std::printf("quorvel %s\n", build::version);
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace qv::app::shell
