#pragma once
// A car's newest signals for the kit's tests, given as {name: value}.

#include "core/json/Json.h"
#include "core/model/Latest.h"
#include "core/text/DetailFormat.h"

namespace qv::design::testing {

inline Latest latestWith(const Json& values) {
    Json data = Json::object();
    for (const auto& [name, value] : values.items()) data[name] = {{"v", value}, {"ts", 1000}};
    return fromJson<Latest>(Json{{"data", data}});
}

// Numbers in US English for the length of a test.
struct EnglishNumbers {
    EnglishNumbers() { qv::setDefaultFormatContextForTesting({"en_US", "UTC", {}}); }
    ~EnglishNumbers() { qv::setDefaultFormatContextForTesting({}); }
    EnglishNumbers(const EnglishNumbers&) = delete;
    EnglishNumbers& operator=(const EnglishNumbers&) = delete;
};

}  // namespace qv::design::testing
