#pragma once
// What the administrator's settings cards say and send, without widgets: the
// choices of the polling and streaming pickers, the status lines, a person's
// row, the realtime limits' bounds, the mail and push patches and the test
// push's outcome. Plain functions, tested by tables.

#include <QString>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Lenient.h"

namespace qv {
struct AdminUser;
struct PushTestResponse;
struct StreamingCar;
}  // namespace qv

namespace qv::app::pages::settings {

// One entry of a picker: the text shown and the value sent.
struct AdminChoice {
    QString text;
    double value;
};
const std::vector<AdminChoice>& pollMinutesChoices();     // "2 minutes" … "1 hour"
const std::vector<AdminChoice>& drivingMinutesChoices();  // "Every 15 s" 0.25 … "Same as parked" 5
const std::vector<AdminChoice>& alertsHoursChoices();     // "Hour" 1 … "Day" 24

struct StreamingModeChoice {
    const char* key;
    QString label;
    QString description;
};
const std::vector<StreamingModeChoice>& streamingModeChoices();
// The description of a mode; empty when no choice has that key.
QString streamingModeDescription(const std::string& mode);
// "Streaming: Economy", or the key itself when no choice has it.
QString streamingSavedText(const std::string& mode);

// "Last check 5m ago · read 2 cars" from the car list's poller record; absent
// without a positive "last_run".
std::optional<QString> pollerStatusLine(const std::optional<JSONValue>& poller, std::optional<double> nowMs = {});

// "3 switches today · <reason>"; absent when there is nothing to say.
std::optional<QString> streamingActivityText(const StreamingCar& car);
// The arrow line of a streaming car ("→ 1 s · driving", "watched now"); absent when neither.
std::optional<QString> streamingPendingText(const StreamingCar& car,
                                            const std::optional<std::map<std::string, double>>& profiles);

// A number the member typed, read with the member's locale (a decimal comma
// too) or plainly; absent when the text is not a number.
std::optional<double> readTypedNumber(const QString& text);

// The realtime limits' bounds: sessions 0…10000, minutes 0…1440.
inline constexpr std::int64_t kRealtimeLimitHighest = 10000;
inline constexpr std::int64_t kRealtimeMinutesHighest = 1440;

// A person's row.
QString userTitle(const AdminUser& user, bool isYou);  // "alex@example.com (you)", "—"
QString userDetailLine(const AdminUser& user);  // "Alex · added Dec 1, 9:00 AM · 12 API calls this month ($0.40)"
// "Permanent deletion requested Dec 24, 2026. Complete account …", absent without a request.
std::optional<QString> userDeletionNotice(const AdminUser& user);
QString userRole(const AdminUser& user);  // "user" when absent
bool userIsAdmin(const AdminUser& user);
QString signInAsText(const AdminUser& user);       // "Sign in as sam@example.com"
QString removeUserMessage(const AdminUser& user);  // "… loses access to every car shared with them."
// Why the people could not be read: "Admins only" for a refusal the server
// did not word, else the server's or the connection's sentence.
QString peopleLoadFailure(std::exception_ptr error);

// "Apple Push is configured — 2 devices registered across all accounts." or the not-configured line.
QString applePushStatusLine(bool configured, std::int64_t devices);

// The mail card's fields, as saved.
struct MailForm {
    std::string host;
    std::int64_t port = 465;
    bool secure = true;
    std::string user;
    std::string password;  // typed; never filled from the server
    std::string from;
    std::string adminEmail;
    std::string supportEmail;
};
// The seven keys always; "smtp_pass" only when a password was typed.
std::map<std::string, JSONValue> mailPatch(const MailForm& form);
// Where "Send test" goes: the operator address, else the member's own; absent
// (nothing is sent) when that has no at sign.
std::optional<std::string> mailTestRecipient(const std::string& adminEmail, const std::string& ownEmail);

// The three identifiers as typed; "apns_key" only when the pasted key is not blank (sent trimmed).
std::map<std::string, JSONValue> applePushPatch(const std::string& team, const std::string& keyId,
                                                const std::string& bundle, const std::string& key);

}  // namespace qv::app::pages::settings
