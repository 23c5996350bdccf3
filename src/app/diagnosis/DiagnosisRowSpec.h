#pragma once
// One row of a Diagnosis card, and the short judgement it may carry.

#include <optional>
#include <string>
#include <vector>

#include "app/kit/Tones.h"

namespace qv::app::pages {

struct Verdict {
    design::QVTone tone = design::QVTone::Neutral;
    std::string text;
    bool operator==(const Verdict&) const = default;
};

struct DiagRowSpec {
    std::string label;
    std::optional<std::string> value;  // "—" when absent
    std::optional<std::string> note;
    std::optional<Verdict> verdict;
    bool operator==(const DiagRowSpec&) const = default;
};

using DiagRows = std::vector<DiagRowSpec>;

}  // namespace qv::app::pages
