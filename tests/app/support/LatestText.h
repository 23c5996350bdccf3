#pragma once
// A car's latest reading written as the JSON of its "data", for the tests.

#include <string>

#include "core/json/Json.h"
#include "core/model/Latest.h"
#include "core/model/Record.h"

namespace qv::test {

inline Latest latest(const std::string& data) { return fromJson<Latest>(Json::parse(R"({"data":)" + data + "}")); }

}  // namespace qv::test
