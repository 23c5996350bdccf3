#pragma once
// Placeholders such as {battery} in the messages members write: the pattern
// that finds them and the field of the car's latest values each one shows.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// "{name}": a letter or "_" first, then letters, digits or "_".
inline constexpr std::string_view kTemplatePlaceholderPattern = "\\{([A-Za-z_][A-Za-z0-9_]*)\\}";

// Lower-case placeholder name to the field it shows.
const std::map<std::string, std::string, std::less<>>& templateVariableFields();

struct TemplatePlaceholder {
    std::size_t offset = 0;  // of the opening brace
    std::size_t length = 0;  // braces included
    std::string name;        // as written
};

// Every placeholder of `text`, in order; "{ battery }" and "{1st}" are none.
std::vector<TemplatePlaceholder> findTemplatePlaceholders(std::string_view text);

// The field a placeholder shows, its name looked up lower-cased.
std::optional<std::string> templateFieldFor(std::string_view name);

}  // namespace qv
