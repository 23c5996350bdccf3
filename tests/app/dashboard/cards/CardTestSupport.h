#pragma once
// Helpers of the card tests: latest values from a JSON text of readings, and
// English numbers and dates in UTC for every test of a suite.

#include <gtest/gtest.h>

#include <string>

#include "core/json/Json.h"
#include "core/model/Latest.h"
#include "core/model/Record.h"
#include "core/text/FormatContext.h"

namespace qv::app::pages {

// {"Version": {"v": "1"}} as the "data" of a latest record.
inline Latest latestWith(const std::string& readings) {
    return fromJson<Latest>(Json::parse(R"({"data":)" + readings + "}"));
}

template <typename T>
T recordOf(const std::string& json) {
    return fromJson<T>(Json::parse(json));
}

class EnglishCardTest : public ::testing::Test {
protected:
    void SetUp() override { setDefaultFormatContextForTesting({"en_US", "UTC", {}}); }
    void TearDown() override { setDefaultFormatContextForTesting({}); }
};

}  // namespace qv::app::pages
