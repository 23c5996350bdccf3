#pragma once
// The member's view of the server's settings, with the administrator's parts
// where the member administers the server.

#include "core/model/Assistant.h"
#include "core/model/Dashboard.h"
#include "core/model/Mail.h"
#include "core/model/Push.h"
#include "core/model/Record.h"
#include "core/model/User.h"

namespace qv {

struct ServerSettings {
    std::optional<std::string> units_distance;  // "km", else miles
    std::optional<std::string> units_temp;      // "C", else Fahrenheit
    std::optional<std::string> units_pressure;
    std::optional<double> retention_days;
    std::optional<double> access_log_days;
    std::optional<bool> allow_signups;
    std::optional<std::string> theme;
    std::optional<std::string> notify_channel;
    std::optional<std::string> notify_min_severity;
    std::optional<std::string> notify_sound;
    std::optional<std::string> notify_volume;
    std::optional<std::map<std::string, JSONValue>> notify_rules;  // per rule: a switch or a number
    std::optional<std::map<std::string, bool>> notify_cars;        // per VIN: alerts on
    std::optional<bool> live_activity_driving;
    std::optional<bool> live_activity_charging;
    std::optional<std::map<std::string, bool>> live_activity_cars;  // per VIN
    std::optional<std::map<std::string, double>> notify_snooze;     // per VIN: snoozed until (ms since 1970)
    std::optional<std::string> notify_plan;
    std::optional<bool> notify_plan_asked;
    std::optional<std::string> email_digest;
    std::optional<bool> push_apple;
    std::optional<AIFabPos> ai_fab_pos;
    std::optional<DashboardLayout> dashboard_layout;
    std::optional<SmtpInfo> smtp;  // administrators
    std::optional<ApnsInfo> apns;  // administrators
    std::optional<bool> poll_enabled;
    std::optional<double> poll_minutes;
    std::optional<double> poll_alerts_hours;
    std::optional<double> poll_driving_minutes;
    std::optional<std::string> streaming_mode;
    std::optional<std::int64_t> realtime_limit_week;
    std::optional<std::int64_t> realtime_minutes;
    std::optional<double> api_usd_per_1k_signals;
    std::optional<double> store_resolution_seconds;
    std::optional<double> store_resolution_drive_seconds;
    std::optional<double> store_resolution_charge_seconds;
    std::optional<std::string> rate_currency;  // currency code of the rates
    std::optional<double> rate_home;
    std::optional<double> rate_ac;
    std::optional<double> rate_dc;
    std::optional<std::string> role;
    std::optional<bool> is_admin;
    std::optional<bool> ai_available;
    std::optional<AIStatus> ai;  // administrators
    std::optional<AIQuota> ai_quota;
    std::optional<bool> has_password;
    std::optional<User> user;

    // Rules switched off (false or a number of 0 or less), sorted. A rule the
    // map does not name is on, except "automationRan", which is off unless
    // the member switched it on.
    std::vector<std::string> disabledRules() const;
    // Cars whose alerts are off, sorted.
    std::vector<std::string> mutedVins() const;

    bool operator==(const ServerSettings&) const = default;
    static constexpr std::string_view recordName = "ServerSettings";
    static constexpr auto fields = FieldTable{
        field("units_distance", &ServerSettings::units_distance),
        field("units_temp", &ServerSettings::units_temp),
        field("units_pressure", &ServerSettings::units_pressure),
        field("retention_days", &ServerSettings::retention_days),
        field("access_log_days", &ServerSettings::access_log_days),
        field("allow_signups", &ServerSettings::allow_signups),
        field("theme", &ServerSettings::theme),
        field("notify_channel", &ServerSettings::notify_channel),
        field("notify_min_severity", &ServerSettings::notify_min_severity),
        field("notify_sound", &ServerSettings::notify_sound),
        field("notify_volume", &ServerSettings::notify_volume),
        field("notify_rules", &ServerSettings::notify_rules),
        field("notify_cars", &ServerSettings::notify_cars),
        field("live_activity_driving", &ServerSettings::live_activity_driving),
        field("live_activity_charging", &ServerSettings::live_activity_charging),
        field("live_activity_cars", &ServerSettings::live_activity_cars),
        field("notify_snooze", &ServerSettings::notify_snooze),
        field("notify_plan", &ServerSettings::notify_plan),
        field("notify_plan_asked", &ServerSettings::notify_plan_asked),
        field("email_digest", &ServerSettings::email_digest),
        field("push_apple", &ServerSettings::push_apple),
        field("ai_fab_pos", &ServerSettings::ai_fab_pos),
        field("dashboard_layout", &ServerSettings::dashboard_layout),
        field("smtp", &ServerSettings::smtp),
        field("apns", &ServerSettings::apns),
        field("poll_enabled", &ServerSettings::poll_enabled),
        field("poll_minutes", &ServerSettings::poll_minutes),
        field("poll_alerts_hours", &ServerSettings::poll_alerts_hours),
        field("poll_driving_minutes", &ServerSettings::poll_driving_minutes),
        field("streaming_mode", &ServerSettings::streaming_mode),
        field("realtime_limit_week", &ServerSettings::realtime_limit_week),
        field("realtime_minutes", &ServerSettings::realtime_minutes),
        field("api_usd_per_1k_signals", &ServerSettings::api_usd_per_1k_signals),
        field("store_resolution_seconds", &ServerSettings::store_resolution_seconds),
        field("store_resolution_drive_seconds", &ServerSettings::store_resolution_drive_seconds),
        field("store_resolution_charge_seconds", &ServerSettings::store_resolution_charge_seconds),
        field("rate_currency", &ServerSettings::rate_currency),
        field("rate_home", &ServerSettings::rate_home),
        field("rate_ac", &ServerSettings::rate_ac),
        field("rate_dc", &ServerSettings::rate_dc),
        field("role", &ServerSettings::role),
        field("is_admin", &ServerSettings::is_admin),
        field("ai_available", &ServerSettings::ai_available),
        field("ai", &ServerSettings::ai),
        field("ai_quota", &ServerSettings::ai_quota),
        field("has_password", &ServerSettings::has_password),
        field("user", &ServerSettings::user),
    };
};

QV_EXTERN_RECORD_CODEC(ServerSettings)

}  // namespace qv
