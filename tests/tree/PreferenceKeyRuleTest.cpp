// Preference keys are declared once, typed, in src/core/store/PreferenceKeys.h:
// outside the store, no code opens a suite by hand (Store::shared(),
// Store::standard(), SharedDefaults), so no key name is spelled twice.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tree/SourceTree.h"

namespace qv::tree {
namespace {

TEST(PreferenceKeys, OnlyTheStoreOpensASuiteByHand) {
    const std::regex byHand(R"(\bStore::(shared|standard)\s*\(|\bSharedDefaults\b)");
    std::vector<std::string> findings;
    for (const char* folder : {"src", "tools", "bench"}) {
        for (const auto& file : readSources(folder, {"src/core/store/"})) {
            for (const auto& line : file.lines) {
                if (std::regex_search(line.code, byHand))
                    findings.push_back(located(file, line.number, "a suite opened by hand; use a key of prefs::"));
            }
        }
    }
    for (const auto& finding : findings) ADD_FAILURE() << finding;
}

}  // namespace
}  // namespace qv::tree
