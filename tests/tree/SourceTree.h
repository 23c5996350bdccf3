#pragma once
// Reads the project's own sources for the rules that keep the tree in shape:
// which files lie under a folder, and their lines with comments blanked out
// so that a rule never trips over prose.

#include <filesystem>
#include <string>
#include <vector>

namespace qv::tree {

// One source line, numbered from 1, with comments replaced by spaces (string
// literals are kept: some rules look inside them).
struct SourceLine {
    int number = 0;
    std::string code;
};

struct SourceFile {
    std::filesystem::path path;  // absolute
    std::string relative;        // from the project root, with '/'
    std::string code;            // the whole text, comments blanked
    std::vector<SourceLine> lines;

    // The line number (from 1) of an offset into `code`.
    int lineAt(std::size_t offset) const;
};

// The project root the test was built from.
std::filesystem::path projectRoot();

// The C++ sources (.h, .cpp) under `folder` (relative to the root), sorted,
// leaving out every file whose relative path starts with one of `excluded`.
std::vector<SourceFile> readSources(const std::string& folder, const std::vector<std::string>& excluded = {});

// The text with // and /* */ comments blanked, line breaks kept; quotes
// inside string and character literals do not start comments.
std::string withoutComments(const std::string& text);

// The text between the parenthesis or brace at `open` and its partner
// (exclusive); empty when it is never closed. Calls may span lines.
std::string enclosed(const std::string& code, std::size_t open);

// A finding, printed as "file:line: what".
std::string located(const SourceFile& file, int line, const std::string& what);

}  // namespace qv::tree
