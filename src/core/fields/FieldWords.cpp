#include "core/fields/FieldWords.h"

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

}  // namespace qv::fields
