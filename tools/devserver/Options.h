#pragma once
// The command line of quorvel-devserver.

#include <optional>
#include <string>
#include <variant>

namespace qv::devserver {

inline constexpr int kMaxDriveYears = 10;

struct Options {
    int port = 0;  // 0: a free port
    std::string dataDir;
    std::string email = "driver@quorvel.test";
    std::string password = "quorvel-demo";
    std::string name = "Demo Driver";
    bool drive = false;      // the car on a drive reports every second
    int driveYears = 0;      // years of drives of both sample cars, up to now
    bool driveFast = false;  // the car on a drive reports four times a second
    bool help = false;
};

// The options, or the text of what is wrong with the command line.
std::variant<Options, std::string> parseOptions(int argc, const char* const* argv, std::string defaultDataDir);

inline constexpr const char* kUsage =
    "usage: quorvel-devserver [--port N] [--data DIR] [--email E] [--password P] [--name NAME] [--drive]\n"
    "                        [--drive-year] [--drive-years N] [--drive-fast]\n"
    "  --drive       the sample car on a drive reports every second\n"
    "  --drive-year  the drive log holds a year of drives of both sample cars\n"
    "  --drive-years N  the drive log holds N years of them (1 to 10)\n"
    "  --drive-fast  the sample car on a drive reports four times a second\n";

}  // namespace qv::devserver
