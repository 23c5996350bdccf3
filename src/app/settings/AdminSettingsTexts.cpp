#include "app/settings/AdminSettingsTexts.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/kit/TypedNumber.h"
#include "app/model/ErrorText.h"
#include "core/model/Admin.h"
#include "core/model/PushDevices.h"
#include "core/model/Streaming.h"
#include "core/text/CountText.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"
#include "core/text/LocaleNumbers.h"
#include "core/text/MoneyText.h"
#include "core/text/NumberText.h"

namespace qv::app::pages::settings {

namespace {

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

QString counted(std::int64_t count, const char* one, const char* other) {
    return fromUtf8(formatCount(double(count), one, other));
}

bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

std::string trimmed(const std::string& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    const auto last = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); });
    return first >= last.base() ? std::string() : std::string(first, last.base());
}

}  // namespace

const std::vector<AdminChoice>& pollMinutesChoices() {
    static const std::vector<AdminChoice> choices{
        {QStringLiteral("2 minutes"), 2},   {QStringLiteral("5 minutes"), 5},   {QStringLiteral("10 minutes"), 10},
        {QStringLiteral("15 minutes"), 15}, {QStringLiteral("30 minutes"), 30}, {QStringLiteral("1 hour"), 60},
    };
    return choices;
}

const std::vector<AdminChoice>& drivingMinutesChoices() {
    static const std::vector<AdminChoice> choices{
        {QStringLiteral("Every 15 s"), 0.25},  {QStringLiteral("Every 30 s"), 0.5},
        {QStringLiteral("Every minute"), 1},   {QStringLiteral("Every 2 minutes"), 2},
        {QStringLiteral("Same as parked"), 5},  // a fixed rate, not a copy of "Check every"
    };
    return choices;
}

const std::vector<AdminChoice>& alertsHoursChoices() {
    static const std::vector<AdminChoice> choices{
        {QStringLiteral("Hour"), 1},
        {QStringLiteral("6 hours"), 6},
        {QStringLiteral("12 hours"), 12},
        {QStringLiteral("Day"), 24},
    };
    return choices;
}

const std::vector<StreamingModeChoice>& streamingModeChoices() {
    static const std::vector<StreamingModeChoice> choices{
        {"adaptive", QStringLiteral("Adaptive"),
         QStringLiteral("1 s driving \u00b7 5 s watched \u00b7 10 s charging \u00b7 30 s parked")},
        {"full", QStringLiteral("Full"), QStringLiteral("1 s always")},
        {"economy", QStringLiteral("Economy"), QStringLiteral("5 s always")},
    };
    return choices;
}

namespace {
const StreamingModeChoice* modeChoice(const std::string& mode) {
    for (const auto& choice : streamingModeChoices())
        if (mode == choice.key) return &choice;
    return nullptr;
}
}  // namespace

QString streamingModeDescription(const std::string& mode) {
    const auto* choice = modeChoice(mode);
    return choice ? choice->description : QString();
}

QString streamingSavedText(const std::string& mode) {
    const auto* choice = modeChoice(mode);
    return QStringLiteral("Streaming: ") + (choice ? choice->label : fromUtf8(mode));
}

std::optional<QString> pollerStatusLine(const std::optional<JSONValue>& poller, std::optional<double> nowMs) {
    const auto* record = poller ? poller->asObject() : nullptr;
    if (!record) return std::nullopt;
    const auto lastRun = record->find("last_run");
    const double* ms = lastRun == record->end() ? nullptr : lastRun->second.asNumber();
    if (!ms || !(*ms > 0)) return std::nullopt;
    FormatContext context;
    context.nowMs = nowMs;
    QString line = QStringLiteral("Last check ") + fromUtf8(formatAgo(*ms, context));
    const auto result = record->find("last_result");
    const auto* outcome = result == record->end() ? nullptr : result->second.asObject();
    if (!outcome) return line;
    const auto polled = outcome->find("polled");
    const auto* cars = polled == outcome->end() ? nullptr : polled->second.asArray();
    if (cars && !cars->empty())
        line += QStringLiteral(" \u00b7 read ") + counted(static_cast<std::int64_t>(cars->size()), "car", "cars");
    return line;
}

std::optional<QString> streamingActivityText(const StreamingCar& car) {
    QStringList parts;
    if (car.pushes_today && *car.pushes_today >= 1)
        parts << counted(*car.pushes_today, "switch", "switches") + QStringLiteral(" today");
    if (car.last_switch && car.last_switch->reason && !car.last_switch->reason->empty())
        parts << fromUtf8(*car.last_switch->reason);
    if (parts.isEmpty()) return std::nullopt;
    return parts.join(QStringLiteral(" \u00b7 "));
}

std::optional<QString> streamingPendingText(const StreamingCar& car,
                                            const std::optional<std::map<std::string, double>>& profiles) {
    if (car.streaming.value_or(false) && car.desired && car.current != car.desired)
        return QStringLiteral("\u2192 ") + fromUtf8(StreamingStatus::profileLabel(car.desired, profiles));
    if (car.watching.value_or(false)) return QStringLiteral("watched now");
    return std::nullopt;
}

std::optional<double> readTypedNumber(const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty()) return std::nullopt;
    // The member's own separator, and a comma forgiven as a point anywhere.
    const design::BoxReading reading = design::readTypedNumber(typed.toStdString(), localeDecimalSeparator());
    if (const double* value = std::get_if<double>(&reading)) return *value;
    return readNumberText(QString(typed).replace(QLatin1Char(','), QLatin1Char('.')).toStdString());
}

QString userTitle(const AdminUser& user, bool isYou) {
    QString title = user.email ? fromUtf8(*user.email) : QString::fromUtf8(kMissing.data(), kMissing.size());
    if (isYou) title += QStringLiteral(" (you)");
    return title;
}

QString userDetailLine(const AdminUser& user) {
    QStringList parts;
    parts << (user.name && !user.name->empty() ? fromUtf8(*user.name)
                                               : QString::fromUtf8(kMissing.data(), kMissing.size()));
    if (user.created_at && *user.created_at > 0)
        parts << QStringLiteral("added ") + fromUtf8(formatDateTime(*user.created_at));
    if (user.calls_month && *user.calls_month > 0)
        parts << counted(*user.calls_month, "API call", "API calls") + QStringLiteral(" this month (") +
                     fromUtf8(formatMoney(user.usd_month.value_or(0), "USD", 2)) + QStringLiteral(")");
    return parts.join(QStringLiteral(" \u00b7 "));
}

std::optional<QString> userDeletionNotice(const AdminUser& user) {
    if (!user.deletion_requested_at) return std::nullopt;
    return QStringLiteral("Permanent deletion requested ") + fromUtf8(formatMediumDate(user.deletion_requested_at)) +
           QStringLiteral(". Complete account and personal-data erasure within 30 days.");
}

QString userRole(const AdminUser& user) { return user.role ? fromUtf8(*user.role) : QStringLiteral("user"); }
bool userIsAdmin(const AdminUser& user) { return user.role == "admin"; }

QString signInAsText(const AdminUser& user) {
    return QStringLiteral("Sign in as ") + (user.email ? fromUtf8(*user.email) : QStringLiteral("user"));
}

QString removeUserMessage(const AdminUser& user) {
    return (user.email ? fromUtf8(*user.email) : QStringLiteral("This account")) +
           QStringLiteral(" loses access to every car shared with them.");
}

QString peopleLoadFailure(std::exception_ptr error) {
    // A bare 403 says nothing a member can read.
    if (unwordedRefusalStatus(error) == 403) return QStringLiteral("Admins only");
    return fromUtf8(describeFailure(error));
}

QString applePushStatusLine(bool configured, std::int64_t devices) {
    if (!configured)
        return QStringLiteral(
            "Not configured yet \u2014 the apps fall back to background refresh, which iOS runs only a few times a "
            "day. With a key here, alerts reach every iPhone and Mac within seconds, app open or closed.");
    return QStringLiteral("Apple Push is configured \u2014 ") + counted(devices, "device", "devices") +
           QStringLiteral(" registered across all accounts.");
}

std::map<std::string, JSONValue> mailPatch(const MailForm& form) {
    std::map<std::string, JSONValue> patch{
        {"smtp_host", JSONValue::string(form.host)},
        {"smtp_port", JSONValue::wholeNumber(form.port)},
        {"smtp_secure", JSONValue::boolean(form.secure)},
        {"smtp_user", JSONValue::string(form.user)},
        {"smtp_from", JSONValue::string(form.from)},
        {"admin_notify_email", JSONValue::string(form.adminEmail)},
        {"support_email", JSONValue::string(form.supportEmail)},
    };
    // An empty field keeps the password the server holds.
    if (!form.password.empty()) patch.emplace("smtp_pass", JSONValue::string(form.password));
    return patch;
}

std::optional<std::string> mailTestRecipient(const std::string& adminEmail, const std::string& ownEmail) {
    const std::string& to = adminEmail.empty() ? ownEmail : adminEmail;
    if (to.find('@') == std::string::npos) return std::nullopt;
    return to;
}

std::map<std::string, JSONValue> applePushPatch(const std::string& team, const std::string& keyId,
                                                const std::string& bundle, const std::string& key) {
    std::map<std::string, JSONValue> patch{
        {"apns_team_id", JSONValue::string(team)},
        {"apns_key_id", JSONValue::string(keyId)},
        {"apns_bundle_id", JSONValue::string(bundle)},
    };
    // A blank editor keeps the key the server holds.
    if (!isBlank(key)) patch.emplace("apns_key", JSONValue::string(trimmed(key)));
    return patch;
}

}  // namespace qv::app::pages::settings
