#include "tree/SourceTree.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace qv::tree {
namespace fs = std::filesystem;

fs::path projectRoot() { return fs::path(QUORVEL_SOURCE_DIR); }

std::string withoutComments(const std::string& text) {
    enum class State { Code, LineComment, BlockComment, String, Char };
    std::string out = text;
    State state = State::Code;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (state) {
            case State::Code:
                if (c == '/' && next == '/') {
                    state = State::LineComment;
                    out[i] = ' ';
                } else if (c == '/' && next == '*') {
                    state = State::BlockComment;
                    out[i] = ' ';
                    out[++i] = ' ';
                } else if (c == 'R' && next == '"' &&
                           (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
                    // A raw string runs to )delimiter" and may hold quotes and slashes.
                    const std::size_t open = text.find('(', i + 2);
                    if (open == std::string::npos) return out;
                    const std::string closing = ")" + text.substr(i + 2, open - i - 2) + "\"";
                    const std::size_t end = text.find(closing, open);
                    if (end == std::string::npos) return out;
                    i = end + closing.size() - 1;
                } else if (c == '"') {
                    state = State::String;
                } else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1])))) {
                    // A quote after a digit is a digit separator (1'000), not a character.
                    state = State::Char;
                }
                break;
            case State::LineComment:
                if (c == '\n')
                    state = State::Code;
                else
                    out[i] = ' ';
                break;
            case State::BlockComment:
                if (c == '*' && next == '/') {
                    out[i] = ' ';
                    out[++i] = ' ';
                    state = State::Code;
                } else if (c != '\n') {
                    out[i] = ' ';
                }
                break;
            case State::String:
            case State::Char:
                if (c == '\\')
                    ++i;
                else if ((state == State::String && c == '"') || (state == State::Char && c == '\''))
                    state = State::Code;
                else if (c == '\n')
                    state = State::Code;  // an unterminated literal ends with its line
                break;
        }
    }
    return out;
}

std::vector<SourceFile> readSources(const std::string& folder, const std::vector<std::string>& excluded) {
    const fs::path root = projectRoot();
    std::vector<SourceFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        if (!entry.is_regular_file()) continue;
        const auto extension = entry.path().extension();
        if (extension != ".h" && extension != ".cpp") continue;
        const std::string relative = fs::relative(entry.path(), root).generic_string();
        if (std::any_of(excluded.begin(), excluded.end(),
                        [&](const std::string& prefix) { return relative.starts_with(prefix); }))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        SourceFile file{entry.path(), relative, withoutComments(buffer.str()), {}};
        std::istringstream lines(file.code);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) file.lines.push_back({number, line});
        files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.relative < b.relative; });
    return files;
}

int SourceFile::lineAt(std::size_t offset) const {
    const auto end = code.begin() + static_cast<std::ptrdiff_t>(std::min(offset, code.size()));
    return 1 + static_cast<int>(std::count(code.begin(), end, '\n'));
}

std::string enclosed(const std::string& code, std::size_t open) {
    if (open >= code.size()) return {};
    const char opening = code[open];
    const char closing = opening == '(' ? ')' : opening == '{' ? '}' : '\0';
    if (closing == '\0') return {};
    int depth = 0;
    for (std::size_t i = open; i < code.size(); ++i) {
        if (code[i] == '(' || code[i] == '{') ++depth;
        if (code[i] == ')' || code[i] == '}') --depth;
        if (depth == 0) return code.substr(open + 1, i - open - 1);
    }
    return {};
}

std::string located(const SourceFile& file, int line, const std::string& what) {
    return file.relative + ":" + std::to_string(line) + ": " + what;
}

}  // namespace qv::tree
