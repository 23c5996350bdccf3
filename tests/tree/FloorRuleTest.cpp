// The floors of the tree, as a reader meets them: every source file has a
// name of its own, and each floor declares its code in its own namespace.
// (Which floor may include which is checked when the build is configured.)

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tree/SourceTree.h"

namespace qv::tree {
namespace {

// The namespace of each floor; a folder not named here is a page area.
struct Floor {
    std::string folder;
    std::string ns;
};
const std::vector<Floor>& floors() {
    static const std::vector<Floor> table = {
        {"src/core/", "qv"},
        {"src/app/handback/", "qv::handback"},
        {"src/app/startup/", "qv::startup"},
        {"src/app/design/", "qv::design"},
        {"src/app/kit/", "qv::design"},
        {"src/app/charts/", "qv::design"},
        {"src/app/mapview/", "qv::design"},
        {"src/app/model/", "qv::app"},
        {"src/app/services/", "qv::app"},
        {"src/app/page/", "qv::app"},
        {"src/app/shared/", "qv::app"},
        {"src/app/shell/", "qv::app::shell"},
        {"src/app/main.cpp", "qv::app::shell"},
        {"src/app/", "qv::app::pages"},
    };
    return table;
}

std::string floorNamespace(const std::string& relative) {
    for (const auto& floor : floors())
        if (relative.rfind(floor.folder, 0) == 0) return floor.ns;
    return {};
}

// True when `ns` is the floor's namespace or one nested in it. The app model's
// namespace encloses the pages' and the shell's, so those never count as it.
bool belongsTo(const std::string& ns, const std::string& floorNs) {
    if (ns != floorNs && ns.rfind(floorNs + "::", 0) != 0) return false;
    const auto within = [&](const std::string& outer) { return ns == outer || ns.rfind(outer + "::", 0) == 0; };
    if (floorNs == "qv")
        return !within("qv::handback") && !within("qv::startup") && !within("qv::design") && !within("qv::app");
    if (floorNs == "qv::app") return !within("qv::app::pages") && !within("qv::app::shell");
    return true;
}

// A block that only names types of another floor ("class AppModel;").
bool onlyForwardDeclarations(const std::string& block) {
    static const std::regex declarations(R"re(^(\s*(class|struct)\s+\w+\s*;)*\s*$)re");
    return std::regex_match(block, declarations);
}

TEST(FloorRule, EveryFloorDeclaresItsCodeInItsOwnNamespace) {
    static const std::regex opening(R"re(\bnamespace\s+(qv(?:::\w+)*)\s*\{)re");
    std::vector<std::string> findings;
    for (const auto& file : readSources("src")) {
        const std::string floorNs = floorNamespace(file.relative);
        if (floorNs.empty()) continue;
        for (auto it = std::sregex_iterator(file.code.begin(), file.code.end(), opening); it != std::sregex_iterator();
             ++it) {
            const std::string ns = (*it)[1].str();
            if (belongsTo(ns, floorNs)) continue;
            const std::size_t brace = static_cast<std::size_t>(it->position() + it->length() - 1);
            if (onlyForwardDeclarations(enclosed(file.code, brace))) continue;
            findings.push_back(located(file, file.lineAt(static_cast<std::size_t>(it->position())),
                                       "code in " + ns + ", the floor's namespace is " + floorNs));
        }
    }
    EXPECT_TRUE(findings.empty()) << ::testing::PrintToString(findings);
}

TEST(FloorRule, EverySourceFileHasANameOfItsOwn) {
    std::map<std::string, std::vector<std::string>> byName;
    for (const char* folder : {"src", "tests", "tools", "bench"})
        for (const auto& file : readSources(folder, {"tests/fixtures/"}))
            byName[file.path.filename().string()].push_back(file.relative);
    std::vector<std::string> shared;
    for (const auto& [name, paths] : byName)
        if (paths.size() > 1) shared.push_back(name + ": " + ::testing::PrintToString(paths));
    EXPECT_TRUE(shared.empty()) << ::testing::PrintToString(shared);
}

TEST(FloorRule, NamespaceTableCases) {
    struct Case {
        const char* ns;
        const char* floor;
        bool belongs;
    };
    const Case cases[] = {
        {"qv", "qv", true},
        {"qv::geo", "qv", true},
        {"qv::design", "qv", false},  // the design system is a floor of its own
        {"qv::startup", "qv", false},
        {"qv::appearance", "qv", true},  // a name that only starts like the app's
        {"qv::design::motion", "qv::design", true},
        {"qv::app", "qv::app", true},
        {"qv::app::carimage", "qv::app", true},
        {"qv::app::pages", "qv::app", false},  // nested by name, yet a floor above
        {"qv::app::shell", "qv::app::pages", false},
        {"qv::application", "qv::app", false},
    };
    for (const auto& c : cases) EXPECT_EQ(belongsTo(c.ns, c.floor), c.belongs) << c.ns << " in " << c.floor;
    EXPECT_TRUE(onlyForwardDeclarations("\nclass AppModel;\nstruct Summary;\n"));
    EXPECT_FALSE(onlyForwardDeclarations("\nclass AppModel { int x; };\n"));
}

}  // namespace
}  // namespace qv::tree
