// Preference keys are declared once, typed, in src/core/store/PreferenceKeys.h:
// outside the store, no code opens a suite by hand (Store::shared(),
// Store::standard(), SharedDefaults), so no key name is spelled twice. And
// the pages and the shell write no preference and patch no car list of their
// own: the model floor's owners do (AccountSettings, ViewPreferences, …).

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>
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

// The folders under src/app/ below the pages; every other one is a page area
// or the shell.
bool belowThePages(const std::string& relative) {
    for (const std::string_view floor :
         {"src/app/handback/", "src/app/startup/", "src/app/design/", "src/app/kit/", "src/app/charts/",
          "src/app/mapview/", "src/app/model/", "src/app/services/", "src/app/page/", "src/app/shared/"})
        if (relative.starts_with(floor)) return true;
    return false;
}

TEST(PreferenceKeys, PagesAndTheShellLeaveWritesToTheModel) {
    const std::regex write(R"(\bprefs::(set|edit|remove)\s*\(|\bmodifySummary\s*\()");
    int pageFiles = 0;
    std::vector<std::string> findings;
    for (const auto& file : readSources("src/app")) {
        if (belowThePages(file.relative)) continue;
        ++pageFiles;
        for (const auto& line : file.lines)
            if (std::regex_search(line.code, write))
                findings.push_back(located(file, line.number,
                                           "a page writes a preference or the car list itself; "
                                           "go through its owner in the model"));
    }
    EXPECT_GT(pageFiles, 0) << "no page sources found";
    for (const auto& finding : findings) ADD_FAILURE() << finding;
}

}  // namespace
}  // namespace qv::tree
