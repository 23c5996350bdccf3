#pragma once
// The server's outgoing-mail set-up as an administrator sees it. The mail
// password never travels; the server only says whether it holds one.

#include "core/model/Record.h"

namespace qv {

struct SmtpInfo {
    std::optional<std::string> host;
    std::optional<double> port;
    std::optional<std::string> user;
    std::optional<std::string> from;
    std::optional<bool> secure;
    std::optional<bool> has_pass;
    std::optional<bool> configured;
    std::optional<std::string> admin_notify_email;
    std::optional<std::string> support_email;

    bool operator==(const SmtpInfo&) const = default;
    static constexpr std::string_view recordName = "SmtpInfo";
    static constexpr auto fields = FieldTable{
        field("host", &SmtpInfo::host),
        field("port", &SmtpInfo::port),
        field("user", &SmtpInfo::user),
        field("from", &SmtpInfo::from),
        field("secure", &SmtpInfo::secure),
        field("has_pass", &SmtpInfo::has_pass),
        field("configured", &SmtpInfo::configured),
        field("admin_notify_email", &SmtpInfo::admin_notify_email),
        field("support_email", &SmtpInfo::support_email),
    };
};

QV_EXTERN_RECORD_CODEC(SmtpInfo)

}  // namespace qv
