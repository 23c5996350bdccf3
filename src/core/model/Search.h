#pragma once
// The server-side search's answer: the query and its matches in groups.

#include "core/model/Record.h"

namespace qv {

// One group of matches; items are free-form values the palette reads.
struct SearchGroup {
    std::optional<std::string> kind;
    std::optional<std::string> title;
    std::optional<std::vector<JSONValue>> items;

    // `kind` then `title`, without a separator, each empty when absent.
    std::string id() const { return kind.value_or("") + title.value_or(""); }

    bool operator==(const SearchGroup&) const = default;
    static constexpr std::string_view recordName = "SearchGroup";
    static constexpr auto fields = FieldTable{
        field("kind", &SearchGroup::kind),
        field("title", &SearchGroup::title),
        field("items", &SearchGroup::items),
    };
};

struct SearchResponse {
    std::optional<std::string> q;
    std::optional<std::vector<SearchGroup>> groups;

    bool operator==(const SearchResponse&) const = default;
    static constexpr std::string_view recordName = "SearchResponse";
    static constexpr auto fields = FieldTable{
        field("q", &SearchResponse::q),
        field("groups", &SearchResponse::groups),
    };
};

QV_EXTERN_RECORD_CODEC(SearchGroup)
QV_EXTERN_RECORD_CODEC(SearchResponse)

}  // namespace qv
