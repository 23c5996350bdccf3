#pragma once
// The server's access log: rows fold the requests of one minute per address,
// account and page together, with a count.

#include "core/model/Record.h"

namespace qv {

struct AccessLogWho {
    std::optional<std::string> email;
    std::optional<std::string> name;

    static constexpr std::string_view recordName = "AccessLogRow.Who";
    static constexpr auto fields = FieldTable{
        field("email", &AccessLogWho::email),
        field("name", &AccessLogWho::name),
    };
};

// One folded row; identity `id`.
struct AccessLogRow {
    using Who = AccessLogWho;

    std::int64_t id = 0;
    double ts = 0;
    std::optional<double> last_ts;
    std::optional<double> n;
    std::string ip;
    std::optional<std::string> country;
    std::optional<std::string> city;
    std::optional<std::int64_t> user_id;
    std::optional<std::int64_t> link;
    std::optional<std::string> platform;
    std::optional<std::string> ua;
    std::string method;
    std::string path;
    std::optional<std::string> query;
    std::int64_t status = 0;
    std::optional<double> ms_sum;
    std::optional<double> ms_max;
    std::optional<Who> user;

    static constexpr std::string_view recordName = "AccessLogRow";
    static constexpr auto fields = FieldTable{
        field("id", &AccessLogRow::id),           field("ts", &AccessLogRow::ts),
        field("last_ts", &AccessLogRow::last_ts), field("n", &AccessLogRow::n),
        field("ip", &AccessLogRow::ip),           field("country", &AccessLogRow::country),
        field("city", &AccessLogRow::city),       field("user_id", &AccessLogRow::user_id),
        field("link", &AccessLogRow::link),       field("platform", &AccessLogRow::platform),
        field("ua", &AccessLogRow::ua),           field("method", &AccessLogRow::method),
        field("path", &AccessLogRow::path),       field("query", &AccessLogRow::query),
        field("status", &AccessLogRow::status),   field("ms_sum", &AccessLogRow::ms_sum),
        field("ms_max", &AccessLogRow::ms_max),   field("user", &AccessLogRow::user),
    };
};

// One of the busiest addresses; identity `k`.
struct AccessLogTopIP {
    std::string k;
    std::optional<double> n;
    std::optional<std::string> country;
    std::optional<double> last;

    static constexpr std::string_view recordName = "AccessLogTopIP";
    static constexpr auto fields = FieldTable{
        field("k", &AccessLogTopIP::k),
        field("n", &AccessLogTopIP::n),
        field("country", &AccessLogTopIP::country),
        field("last", &AccessLogTopIP::last),
    };
};

// A ranked key (country, page, member or device kind) with its count.
struct QVRankRow {
    std::optional<std::string> k;
    std::optional<double> n;

    // Rows without a key share the identity "—".
    std::string id() const { return k.value_or("—"); }

    static constexpr std::string_view recordName = "QVRankRow";
    static constexpr auto fields = FieldTable{
        field("k", &QVRankRow::k),
        field("n", &QVRankRow::n),
    };
};

struct AccessLogSummary {
    std::optional<double> rows;
    std::optional<double> hits;
    std::optional<double> ips;
    std::optional<std::vector<AccessLogTopIP>> topIPs;
    std::optional<std::vector<QVRankRow>> countries;
    std::optional<std::vector<QVRankRow>> paths;
    std::optional<std::vector<QVRankRow>> people;
    std::optional<std::vector<QVRankRow>> platforms;

    static constexpr std::string_view recordName = "AccessLogSummary";
    static constexpr auto fields = FieldTable{
        field("rows", &AccessLogSummary::rows),
        field("hits", &AccessLogSummary::hits),
        field("ips", &AccessLogSummary::ips),
        field("topIPs", &AccessLogSummary::topIPs),
        field("countries", &AccessLogSummary::countries),
        field("paths", &AccessLogSummary::paths),
        field("people", &AccessLogSummary::people),
        field("platforms", &AccessLogSummary::platforms),
    };
};

// The answer of "/api/admin/access-log".
struct AccessLogPage {
    std::optional<double> from;
    std::optional<double> to;
    std::optional<std::string> note;
    std::optional<bool> more;
    std::optional<std::int64_t> next;  // passed back as `before` for older rows
    std::vector<AccessLogRow> rows;
    std::optional<AccessLogSummary> summary;

    static constexpr std::string_view recordName = "AccessLogPage";
    static constexpr auto fields = FieldTable{
        field("from", &AccessLogPage::from),       field("to", &AccessLogPage::to),
        field("note", &AccessLogPage::note),       field("more", &AccessLogPage::more),
        field("next", &AccessLogPage::next),       field("rows", &AccessLogPage::rows),
        field("summary", &AccessLogPage::summary),
    };
};

QV_EXTERN_RECORD_CODEC(AccessLogWho)
QV_EXTERN_RECORD_CODEC(AccessLogRow)
QV_EXTERN_RECORD_CODEC(AccessLogTopIP)
QV_EXTERN_RECORD_CODEC(QVRankRow)
QV_EXTERN_RECORD_CODEC(AccessLogSummary)
QV_EXTERN_RECORD_CODEC(AccessLogPage)

}  // namespace qv
