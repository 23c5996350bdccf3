#include "core/fields/FieldWords.h"

#include <map>

#include "core/text/Ascii.h"

namespace qv::fields {

std::string humanizeFieldName(std::string_view field) {
    // First pass: "([a-z0-9])([A-Z])" -> "$1 $2".
    std::string first;
    first.reserve(field.size() + 8);
    for (std::size_t i = 0; i < field.size(); ++i) {
        first.push_back(field[i]);
        if (i + 1 < field.size() && (isAsciiLower(field[i]) || isAsciiDigit(field[i])) && isAsciiUpper(field[i + 1]))
            first.push_back(' ');
    }
    // Second pass: "([A-Z]+)([A-Z][a-z])" -> "$1 $2", matches taken left to
    // right without overlap, as a regular-expression replace does.
    std::string out;
    out.reserve(first.size() + 8);
    std::size_t i = 0;
    while (i < first.size()) {
        if (!isAsciiUpper(first[i])) {
            out.push_back(first[i++]);
            continue;
        }
        std::size_t run = i;
        while (run < first.size() && isAsciiUpper(first[run])) ++run;
        // The run's last capital starts the next word when a lower-case letter follows it.
        if (run - i >= 2 && run < first.size() && isAsciiLower(first[run])) {
            out.append(first, i, run - 1 - i);
            out.push_back(' ');
            out.push_back(first[run - 1]);
            out.push_back(first[run]);
            i = run + 1;
        } else {
            out.append(first, i, run - i);
            i = run;
        }
    }
    return out;
}

std::string fieldWords(std::string_view field) {
    // The abbreviations of the car's signal names, word for word.
    static const std::map<std::string, std::string, std::less<>> spelled{
        {"Tpms", "Tyre"},
        {"Rcp", "Recommended Pressure"},
        {"Fl", "Front Left"},
        {"Fr", "Front Right"},
        {"Rl", "Rear Left"},
        {"Rr", "Rear Right"},
        {"Fd", "Front Driver"},
        {"Fp", "Front Passenger"},
        {"Rd", "Rear Driver"},
        {"Rp", "Rear Passenger"},
        {"Di", "Drive Unit"},
        {"Soc", "State of Charge"},
        {"BMS", "Battery Management"},
        {"Hvil", "High-Voltage Interlock"},
        {"Est", "Estimated"},
        {"Temp", "Temperature"},
        {"Gps", "GPS"},
    };
    const std::string words = humanizeFieldName(field);
    std::string out;
    std::size_t start = 0;
    while (start <= words.size()) {
        const std::size_t end = std::min(words.find(' ', start), words.size());
        const std::string_view word(words.data() + start, end - start);
        const auto found = spelled.find(word);
        if (!out.empty()) out.push_back(' ');
        out += found == spelled.end() ? std::string(word) : found->second;
        start = end + 1;
    }
    return out;
}

}  // namespace qv::fields
