// The core's tests run in the locale the environment names, as every program
// of ours does once Qt has started (it sets the process locale from the
// environment): a suite run under a decimal-comma LC_NUMERIC then reads and
// writes its files, answers and requests the way a German member's would.

#include <clocale>

namespace {

const bool processLocaleSet = [] {
    std::setlocale(LC_ALL, "");
    return true;
}();

}  // namespace
