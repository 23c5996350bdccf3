#pragma once
// A rule's object written as JSON text, for the automation tests.

#include "app/automations/EditorDraft.h"
#include "core/model/Record.h"

namespace qv::app::pages::test {

inline RuleObject object(const char* text) { return *JSONValue::fromJson(parseJson(text)).asObject(); }

}  // namespace qv::app::pages::test
