#pragma once
// Sample server answers under tests/fixtures/server, shared with the local server.

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "core/json/Json.h"

namespace qv::test {

inline std::string fixtureText(const std::string& name) {
    std::ifstream in(std::string(QUORVEL_FIXTURES) + "/server/" + name, std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline Json fixture(const std::string& name) { return parseJson(fixtureText(name)); }

}  // namespace qv::test
