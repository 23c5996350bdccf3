#pragma once
// The AI assistant's set-up, usage and quota as the server reports them.

#include "core/model/Record.h"

namespace qv {

struct AIUsageSpan {
    std::optional<double> n;
    std::optional<double> usd;
    std::optional<double> tokens_in;
    std::optional<double> tokens_out;

    bool operator==(const AIUsageSpan&) const = default;
    static constexpr std::string_view recordName = "AIUsageSpan";
    static constexpr auto fields = FieldTable{
        field("n", &AIUsageSpan::n),
        field("usd", &AIUsageSpan::usd),
        field("tokens_in", &AIUsageSpan::tokens_in),
        field("tokens_out", &AIUsageSpan::tokens_out),
    };
};

struct AIUsageRow {
    std::optional<std::string> who;
    std::optional<std::string> label;
    std::optional<AIUsageSpan> today;
    std::optional<AIUsageSpan> month;

    // A total row often comes without `who` and `label`.
    std::string id() const { return who ? *who : label ? *label : "total"; }

    bool operator==(const AIUsageRow&) const = default;
    static constexpr std::string_view recordName = "AIUsageRow";
    static constexpr auto fields = FieldTable{
        field("who", &AIUsageRow::who),
        field("label", &AIUsageRow::label),
        field("today", &AIUsageRow::today),
        field("month", &AIUsageRow::month),
    };
};

struct AIUsage {
    std::optional<std::string> month;
    std::optional<std::string> note;
    std::optional<AIUsageSpan> projected;
    std::optional<std::vector<AIUsageRow>> rows;
    std::optional<AIUsageRow> total;
    std::optional<bool> subscription;
    std::optional<std::string> model;

    bool operator==(const AIUsage&) const = default;
    static constexpr std::string_view recordName = "AIUsage";
    static constexpr auto fields = FieldTable{
        field("month", &AIUsage::month), field("note", &AIUsage::note),   field("projected", &AIUsage::projected),
        field("rows", &AIUsage::rows),   field("total", &AIUsage::total), field("subscription", &AIUsage::subscription),
        field("model", &AIUsage::model),
    };
};

// The limits are questions per day; 0 means no limit.
struct AIStatus {
    std::optional<std::string> provider;
    std::optional<std::string> model;
    std::optional<bool> has_key;
    std::optional<bool> has_oauth;
    std::optional<bool> has_chatgpt;
    std::optional<std::string> auth;
    std::optional<bool> research;
    std::optional<bool> configured;
    std::optional<std::int64_t> limit_user_day;
    std::optional<std::int64_t> limit_demo_day;
    std::optional<std::int64_t> limit_link_day;
    std::optional<AIUsage> usage;

    // The limits may arrive with a fraction, and a usage block the client
    // cannot read must not cost the member the whole settings answer.
    static AIStatus readJson(const Json& json);

    bool operator==(const AIStatus&) const = default;
    static constexpr std::string_view recordName = "AIStatus";
    static constexpr auto fields = FieldTable{
        field("provider", &AIStatus::provider),
        field("model", &AIStatus::model),
        field("has_key", &AIStatus::has_key),
        field("has_oauth", &AIStatus::has_oauth),
        field("has_chatgpt", &AIStatus::has_chatgpt),
        field("auth", &AIStatus::auth),
        field("research", &AIStatus::research),
        field("configured", &AIStatus::configured),
        field("limit_user_day", &AIStatus::limit_user_day),
        field("limit_demo_day", &AIStatus::limit_demo_day),
        field("limit_link_day", &AIStatus::limit_link_day),
        field("usage", &AIStatus::usage, FieldRule::lenient),
    };
};

// The member's questions today against the daily limit. Never fails on the
// object's content: a bad value only leaves its field absent.
struct AIQuota {
    std::optional<std::int64_t> used;
    std::optional<std::int64_t> limit;

    static AIQuota readJson(const Json& json);

    bool operator==(const AIQuota&) const = default;
    static constexpr std::string_view recordName = "AIQuota";
    static constexpr auto fields = FieldTable{
        field("used", &AIQuota::used),
        field("limit", &AIQuota::limit),
    };
};

// Where the floating assistant button was left.
struct AIFabPos {
    std::optional<double> x;
    std::optional<double> y;

    bool operator==(const AIFabPos&) const = default;
    static constexpr std::string_view recordName = "AIFabPos";
    static constexpr auto fields = FieldTable{
        field("x", &AIFabPos::x),
        field("y", &AIFabPos::y),
    };
};

QV_EXTERN_RECORD_CODEC(AIUsageSpan)
QV_EXTERN_RECORD_CODEC(AIUsageRow)
QV_EXTERN_RECORD_CODEC(AIUsage)
QV_EXTERN_RECORD_CODEC(AIStatus)
QV_EXTERN_RECORD_CODEC(AIQuota)
QV_EXTERN_RECORD_CODEC(AIFabPos)

}  // namespace qv
