#pragma once
// The words of removing a car and of the removal's answer: the three-way
// confirmation, and the result sheet's title, summary and revocation part.

#include <optional>
#include <string>

#include "core/model/CarRemoval.h"

namespace qv::app {

std::string removeCarTitle(const std::string& name);
std::string removeCarMessage(const std::string& vin);

std::string removalResultTitle(const CarRemovalResult& result);
// "2 car(s) removed. Saved history deleted."
std::string removalSummary(const CarRemovalResult& result);
// The link the account owner must open: only when revocation is required
// and the address is a web address.
std::optional<std::string> removalRevocationLink(const CarRemovalResult& result);

}  // namespace qv::app
