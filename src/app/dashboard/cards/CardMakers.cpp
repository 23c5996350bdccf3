#include "app/dashboard/cards/CardMakers.h"

#include <array>
#include <utility>

#include "app/dashboard/cards/ClimateCard.h"

namespace qv::app::pages {

namespace {
using Maker = QWidget* (*)(const DashCardHost&, QWidget*);

constexpr std::array<std::pair<std::string_view, Maker>, 1> kMakers{{
    {"climate", [](const DashCardHost& host, QWidget* parent) -> QWidget* { return new ClimateCard(host, parent); }},
}};
}  // namespace

QWidget* makeDashCard(std::string_view id, const DashCardHost& host, QWidget* parent) {
    for (const auto& [known, make] : kMakers)
        if (known == id) return make(host, parent);
    return nullptr;
}

}  // namespace qv::app::pages
