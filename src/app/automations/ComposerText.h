#pragma once
// The message composer without its widgets: inserting a variable token at
// the caret (offsets in UTF-16 code units, as the editor counts them), the
// preview with current values, the quick variables and the field search.

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/automations/EditorFieldGroups.h"
#include "core/model/Lenient.h"
#include "core/model/ServerSettings.h"

namespace qv::app::pages {

struct TextSelection {
    int start = 0;
    int end = 0;
};

struct Insertion {
    QString text;
    int caret = 0;
};
// Replaces the selection (or appends without one) with the token; no blanks added.
Insertion insertAtCaret(const QString& text, std::optional<TextSelection> selection, const QString& token);

using ValueLookup = std::function<std::optional<JSONValue>(const std::string& field)>;

// Each token with a current value replaced by its text; the others as written.
std::string renderPreview(const std::string& text, const ValueLookup& value,
                          const std::optional<ServerSettings>& settings);

struct QuickVariable {
    const char* token;
    const char* field;
    const char* label;
};
const std::vector<QuickVariable>& quickVariables();
// The quick variables offered for these groups: the car's name always.
std::vector<QuickVariable> offeredQuickVariables(const FieldGroups& groups);

// Fields whose key, words or group hold the query; sorted, at most 30.
std::vector<std::string> matchingFields(const FieldGroups& groups, const std::string& query);

}  // namespace qv::app::pages
