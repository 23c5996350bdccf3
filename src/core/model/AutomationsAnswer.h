#pragma once
// The automations answer as it came: the records, and per automation the
// keys of a newer server that this client does not read, so that saving an
// automation gives them back unchanged.

#include <cstdint>
#include <map>

#include "core/model/Automation.h"

namespace qv {

struct AutomationsAnswer {
    AutomationsResponse response;
    std::map<std::int64_t, Automation::Object> otherKeys;  // by automation id

    static AutomationsAnswer readJson(const Json& json);
    Json writeJson() const;

    static constexpr std::string_view recordName = "AutomationsResponse";
    static constexpr auto fields = FieldTable<>{};  // read and written whole, above
};

// The keys of an automation object that its record does not read.
Automation::Object otherAutomationKeys(const Json& object);
// The body of saving `automation`: its record, then the kept keys it does not set.
Json automationBody(const Automation& automation, const Automation::Object& otherKeys);

}  // namespace qv
