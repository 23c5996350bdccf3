#pragma once
// The member's arrangement of the dashboard cards.

#include "core/model/Record.h"

namespace qv {

struct DashboardLayout {
    std::optional<std::vector<std::string>> order;
    std::optional<std::vector<std::string>> hidden;

    // The saved identifiers that the dashboard knows (first occurrence, saved
    // order), then the known ones not yet listed in their default order.
    static std::vector<std::string> resolvedOrder(const std::vector<std::string>& known,
                                                  const std::optional<std::vector<std::string>>& saved);

    bool operator==(const DashboardLayout&) const = default;
    static constexpr std::string_view recordName = "DashboardLayout";
    static constexpr auto fields = FieldTable{
        field("order", &DashboardLayout::order),
        field("hidden", &DashboardLayout::hidden),
    };
};

QV_EXTERN_RECORD_CODEC(DashboardLayout)

}  // namespace qv
