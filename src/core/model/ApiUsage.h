#pragma once
// The month's report of Tesla API calls, streamed signals and AI usage with
// their costs in US dollars.

#include "core/model/Assistant.h"
#include "core/model/Record.h"

namespace qv {

// Usage and cost of one scope; in `projected` the month-end estimates.
struct ApiUsageBucket {
    std::optional<std::int64_t> calls;
    std::optional<double> usd;      // streamed signals not included
    std::optional<double> net_usd;  // after the monthly credit
    std::optional<std::int64_t> data;
    std::optional<std::int64_t> command;
    std::optional<std::int64_t> wake;
    std::optional<std::int64_t> today_calls;
    std::optional<double> today_usd;
    std::optional<double> today_gross_usd;
    std::optional<double> gross_usd;  // absent: `usd` stands for it
    std::optional<double> credit_used_usd;
    std::optional<double> credit_remaining_usd;
    std::optional<std::int64_t> excluded;  // 5xx answers, left out of the costs
    std::optional<std::int64_t> legacy;    // calls recorded without a status

    bool operator==(const ApiUsageBucket&) const = default;
    static constexpr std::string_view recordName = "ApiUsage.Bucket";
    static constexpr auto fields = FieldTable{
        field("calls", &ApiUsageBucket::calls),
        field("usd", &ApiUsageBucket::usd),
        field("net_usd", &ApiUsageBucket::net_usd),
        field("data", &ApiUsageBucket::data),
        field("command", &ApiUsageBucket::command),
        field("wake", &ApiUsageBucket::wake),
        field("today_calls", &ApiUsageBucket::today_calls),
        field("today_usd", &ApiUsageBucket::today_usd),
        field("today_gross_usd", &ApiUsageBucket::today_gross_usd),
        field("gross_usd", &ApiUsageBucket::gross_usd),
        field("credit_used_usd", &ApiUsageBucket::credit_used_usd),
        field("credit_remaining_usd", &ApiUsageBucket::credit_remaining_usd),
        field("excluded", &ApiUsageBucket::excluded),
        field("legacy", &ApiUsageBucket::legacy),
    };
};

// One member's direct calls; identity `id`.
struct ApiUsagePerUser {
    std::int64_t id = 0;
    std::optional<std::string> email;
    std::optional<std::string> name;
    std::optional<std::int64_t> calls;
    std::optional<std::int64_t> data;
    std::optional<std::int64_t> command;
    std::optional<std::int64_t> wake;
    std::optional<double> usd;
    std::optional<std::int64_t> today_calls;

    bool operator==(const ApiUsagePerUser&) const = default;
    static constexpr std::string_view recordName = "ApiUsage.PerUser";
    static constexpr auto fields = FieldTable{
        field("id", &ApiUsagePerUser::id),
        field("email", &ApiUsagePerUser::email),
        field("name", &ApiUsagePerUser::name),
        field("calls", &ApiUsagePerUser::calls),
        field("data", &ApiUsagePerUser::data),
        field("command", &ApiUsagePerUser::command),
        field("wake", &ApiUsagePerUser::wake),
        field("usd", &ApiUsagePerUser::usd),
        field("today_calls", &ApiUsagePerUser::today_calls),
    };
};

// Prices per 1,000 of each kind.
struct ApiUsageRates {
    std::optional<double> data;
    std::optional<double> command;
    std::optional<double> wake;
    // Named apart from its key: Qt's keyword macro `signals` would rewrite it.
    std::optional<double> streamed_signals;

    bool operator==(const ApiUsageRates&) const = default;
    static constexpr std::string_view recordName = "ApiUsage.Rates";
    static constexpr auto fields = FieldTable{
        field("data", &ApiUsageRates::data),
        field("command", &ApiUsageRates::command),
        field("wake", &ApiUsageRates::wake),
        field("signals", &ApiUsageRates::streamed_signals),
    };
};

// One car's streamed signals; identity `vin`.
struct ApiUsageStreamingCar {
    std::string vin;
    std::optional<std::string> name;
    std::optional<std::int64_t> signal_count;  // key "signals"
    std::optional<std::int64_t> today_signals;
    std::optional<double> usd;

    bool operator==(const ApiUsageStreamingCar&) const = default;
    static constexpr std::string_view recordName = "ApiUsage.Streaming.Car";
    static constexpr auto fields = FieldTable{
        field("vin", &ApiUsageStreamingCar::vin),
        field("name", &ApiUsageStreamingCar::name),
        field("signals", &ApiUsageStreamingCar::signal_count),
        field("today_signals", &ApiUsageStreamingCar::today_signals),
        field("usd", &ApiUsageStreamingCar::usd),
    };
};

struct ApiUsageStreaming {
    using Car = ApiUsageStreamingCar;

    std::optional<std::int64_t> signal_count;  // key "signals"
    std::optional<std::int64_t> today_signals;
    std::optional<double> usd;
    std::optional<std::vector<ApiUsageStreamingCar>> cars;

    bool operator==(const ApiUsageStreaming&) const = default;
    static constexpr std::string_view recordName = "ApiUsage.Streaming";
    static constexpr auto fields = FieldTable{
        field("signals", &ApiUsageStreaming::signal_count),
        field("today_signals", &ApiUsageStreaming::today_signals),
        field("usd", &ApiUsageStreaming::usd),
        field("cars", &ApiUsageStreaming::cars),
    };
};

struct ApiUsage {
    using Bucket = ApiUsageBucket;
    using PerUser = ApiUsagePerUser;
    using Rates = ApiUsageRates;
    using Streaming = ApiUsageStreaming;

    std::optional<std::string> month;
    std::optional<std::string> timezone;
    std::optional<double> generated_at;  // ms since 1970
    std::optional<double> rate_per_1k;
    std::optional<double> free_credit_usd;
    std::optional<Rates> rates;
    std::optional<Bucket> total;
    std::optional<Bucket> system;  // the server's own background work
    std::optional<std::vector<PerUser>> users;
    std::optional<Streaming> streaming;
    std::optional<Bucket> projected;  // month-end estimate
    std::optional<bool> partial;      // the streaming rate is not set: costs leave signals out
    std::optional<AIUsage> ai;

    bool operator==(const ApiUsage&) const = default;
    static constexpr std::string_view recordName = "ApiUsage";
    static constexpr auto fields = FieldTable{
        field("month", &ApiUsage::month),
        field("timezone", &ApiUsage::timezone),
        field("generated_at", &ApiUsage::generated_at),
        field("rate_per_1k", &ApiUsage::rate_per_1k),
        field("free_credit_usd", &ApiUsage::free_credit_usd),
        field("rates", &ApiUsage::rates),
        field("total", &ApiUsage::total),
        field("system", &ApiUsage::system),
        field("users", &ApiUsage::users),
        field("streaming", &ApiUsage::streaming),
        field("projected", &ApiUsage::projected),
        field("partial", &ApiUsage::partial),
        field("ai", &ApiUsage::ai),
    };
};

QV_EXTERN_RECORD_CODEC(ApiUsageBucket)
QV_EXTERN_RECORD_CODEC(ApiUsagePerUser)
QV_EXTERN_RECORD_CODEC(ApiUsageRates)
QV_EXTERN_RECORD_CODEC(ApiUsageStreamingCar)
QV_EXTERN_RECORD_CODEC(ApiUsageStreaming)
QV_EXTERN_RECORD_CODEC(ApiUsage)

}  // namespace qv
