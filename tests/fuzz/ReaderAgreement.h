#pragma once
// Both readers of the records over the same bytes: the one that reads the
// bytes directly (what `decode` uses) and the document reader. They must agree
// on every text: the same record, or the same error.

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "core/model/OnDemandReader.h"

namespace qv::test {

template <class T>
std::string written(const T& value) {
    return "reads " + dumpJson(toJson(value));
}

template <class T>
std::string documentOutcome(std::string_view text) {
    try {
        return written(fromJson<T>(parseJson(text)));
    } catch (const DecodeError& error) {
        return std::string("refused: ") + error.what();
    }
}

template <class T>
std::string decodeOutcome(std::string_view text) {
    try {
        return written(decode<T>(text));
    } catch (const DecodeError& error) {
        return std::string("refused: ") + error.what();
    }
}

// The direct reader alone, without the document reader behind it.
template <class T>
std::optional<std::string> directOutcome(std::string_view text) {
    auto read = ondemand::tryRead<T>(text);
    if (!read) return std::nullopt;
    return written(*read);
}

template <class T>
std::string nameOf() {
    if constexpr (Record<T>) {
        return std::string(T::recordName);
    } else {
        return typeid(T).name();
    }
}

// Empty when the readers agree on `text` read as T, else what differs.
template <class T>
std::string disagreement(std::string_view text) {
    const std::string document = documentOutcome<T>(text);
    const std::string decoded = decodeOutcome<T>(text);
    if (decoded != document) return nameOf<T>() + ": decode " + decoded + "; document " + document;
    if (auto direct = directOutcome<T>(text); direct && *direct != document)
        return nameOf<T>() + ": direct " + *direct + "; document " + document;
    return {};
}

}  // namespace qv::test
