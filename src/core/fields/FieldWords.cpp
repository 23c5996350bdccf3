#include "core/fields/FieldWords.h"

namespace qv::fields {
namespace {
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string humanizeFieldName(std::string_view field) {
    // First pass: "([a-z0-9])([A-Z])" -> "$1 $2".
    std::string first;
    first.reserve(field.size() + 8);
    for (std::size_t i = 0; i < field.size(); ++i) {
        first.push_back(field[i]);
        if (i + 1 < field.size() && (isLower(field[i]) || isDigit(field[i])) && isUpper(field[i + 1]))
            first.push_back(' ');
    }
    // Second pass: "([A-Z]+)([A-Z][a-z])" -> "$1 $2", matches taken left to
    // right without overlap, as a regular-expression replace does.
    std::string out;
    out.reserve(first.size() + 8);
    std::size_t i = 0;
    while (i < first.size()) {
        if (!isUpper(first[i])) {
            out.push_back(first[i++]);
            continue;
        }
        std::size_t run = i;
        while (run < first.size() && isUpper(first[run])) ++run;
        // The run's last capital starts the next word when a lower-case letter follows it.
        if (run - i >= 2 && run < first.size() && isLower(first[run])) {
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
