#pragma once
// The server's internet tunnel and the state of its tunnel client.

#include "core/model/Record.h"

namespace qv {

// One entry of the client's log in its object form.
struct TunnelLogLine {
    std::optional<double> ts;
    std::optional<std::string> text;

    static constexpr std::string_view recordName = "TunnelStatus.LogLine";
    static constexpr auto fields = FieldTable{
        field("ts", &TunnelLogLine::ts),
        field("text", &TunnelLogLine::text),
    };
};

// Read key by key: a value of an unexpected type leaves only its own field
// absent, so a newer server's status never blanks the whole page. Only a
// value that is not an object fails.
struct TunnelStatus {
    using LogLine = TunnelLogLine;

    std::optional<bool> installed;
    std::optional<std::string> version;
    std::optional<bool> downloading;
    std::optional<bool> portable;
    std::optional<bool> logged_in;
    std::optional<std::string> login_url;
    std::optional<bool> login_pending;
    std::optional<std::string> state;
    std::optional<std::string> url;
    std::optional<std::string> mode;
    std::optional<std::string> hostname;
    std::optional<std::string> name;
    std::optional<bool> autostart;
    std::optional<std::string> error;
    // The server sends log lines as texts or as objects; written as texts.
    std::optional<std::vector<std::string>> log;

    static TunnelStatus readJson(const Json& json);

    static constexpr std::string_view recordName = "TunnelStatus";
    static constexpr auto fields = FieldTable{
        field("installed", &TunnelStatus::installed, FieldRule::lenient),
        field("version", &TunnelStatus::version, FieldRule::lenient),
        field("downloading", &TunnelStatus::downloading, FieldRule::lenient),
        field("portable", &TunnelStatus::portable, FieldRule::lenient),
        field("logged_in", &TunnelStatus::logged_in, FieldRule::lenient),
        field("login_url", &TunnelStatus::login_url, FieldRule::lenient),
        field("login_pending", &TunnelStatus::login_pending, FieldRule::lenient),
        field("state", &TunnelStatus::state, FieldRule::lenient),
        field("url", &TunnelStatus::url, FieldRule::lenient),
        field("mode", &TunnelStatus::mode, FieldRule::lenient),
        field("hostname", &TunnelStatus::hostname, FieldRule::lenient),
        field("name", &TunnelStatus::name, FieldRule::lenient),
        field("autostart", &TunnelStatus::autostart, FieldRule::lenient),
        field("error", &TunnelStatus::error, FieldRule::lenient),
        field("log", &TunnelStatus::log, FieldRule::lenient),
    };
};

// The result of downloading the client or setting up the tunnel.
struct TunnelOpResult {
    std::optional<bool> ok;
    std::optional<std::string> error;
    std::optional<std::string> version;
    std::optional<std::string> hostname;
    std::optional<TunnelStatus> status;

    static constexpr std::string_view recordName = "TunnelOpResult";
    static constexpr auto fields = FieldTable{
        field("ok", &TunnelOpResult::ok),           field("error", &TunnelOpResult::error),
        field("version", &TunnelOpResult::version), field("hostname", &TunnelOpResult::hostname),
        field("status", &TunnelOpResult::status),
    };
};

struct TunnelLoginResult {
    std::optional<bool> ok;
    std::optional<std::string> error;
    std::optional<std::string> url;
    std::optional<bool> pending;
    std::optional<bool> already;
    std::optional<bool> logged_in;

    static constexpr std::string_view recordName = "TunnelLoginResult";
    static constexpr auto fields = FieldTable{
        field("ok", &TunnelLoginResult::ok),           field("error", &TunnelLoginResult::error),
        field("url", &TunnelLoginResult::url),         field("pending", &TunnelLoginResult::pending),
        field("already", &TunnelLoginResult::already), field("logged_in", &TunnelLoginResult::logged_in),
    };
};

QV_EXTERN_RECORD_CODEC(TunnelLogLine)
QV_EXTERN_RECORD_CODEC(TunnelStatus)
QV_EXTERN_RECORD_CODEC(TunnelOpResult)
QV_EXTERN_RECORD_CODEC(TunnelLoginResult)

}  // namespace qv
