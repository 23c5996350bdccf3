#pragma once
// The command line of quorvel-devserver.

#include <optional>
#include <string>
#include <variant>

namespace qv::devserver {

struct Options {
    int port = 0;  // 0: a free port
    std::string dataDir;
    std::string email = "driver@quorvel.test";
    std::string password = "quorvel-demo";
    std::string name = "Demo Driver";
    bool drive = false;      // the live stream plays a short drive
    bool driveYear = false;  // a year of drives of both sample cars
    bool driveFast = false;  // the drive sends its speed and power four times a second
    bool help = false;
};

// The options, or the text of what is wrong with the command line.
std::variant<Options, std::string> parseOptions(int argc, const char* const* argv, std::string defaultDataDir);

inline constexpr const char* kUsage =
    "usage: quorvel-devserver [--port N] [--data DIR] [--email E] [--password P] [--name NAME] [--drive]\n"
    "                        [--drive-year] [--drive-fast]\n"
    "  --drive       the live stream plays a short drive of the first sample car\n"
    "  --drive-year  the drive log holds a year of drives of both sample cars\n"
    "  --drive-fast  the live stream plays the drive with speed and power four times a second\n";

}  // namespace qv::devserver
