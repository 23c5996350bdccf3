#pragma once
// Switches the process's LC_NUMERIC to a locale that writes "4,5" for one
// test, and back when it goes. `active()` is false when no such locale is
// installed; the test then says so and skips.

#include <clocale>
#include <string>

namespace qv::test {

class DecimalCommaLocale {
public:
    DecimalCommaLocale() {
        const char* before = std::setlocale(LC_NUMERIC, nullptr);
        before_ = before ? before : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"})
            if (std::setlocale(LC_NUMERIC, name) && std::string(std::localeconv()->decimal_point) == ",") {
                active_ = true;
                return;
            }
        std::setlocale(LC_NUMERIC, before_.c_str());
    }
    ~DecimalCommaLocale() { std::setlocale(LC_NUMERIC, before_.c_str()); }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool active() const { return active_; }

private:
    std::string before_;
    bool active_ = false;
};

}  // namespace qv::test
