// The administrator's settings: the streaming report follows the saved mode,
// the member list keeps what the people card changed, and the mail and push
// keys of a settings patch land in the records the settings report.

#include "SettingsAdminRoutes.h"

#include <algorithm>
#include <charconv>

namespace qv::devserver {
namespace {

std::optional<Reply> refusedToMembers(const RouteRequest& request) {
    if (!request.member) return jsonReply(401, Json{{"error", "unauthorized"}});
    if (request.member->role != "admin") return errorReply(403, "forbidden", "Only administrators may do this.");
    return std::nullopt;
}

Json sampleUsers(const ServerState& state) { return samplePeople(state); }

std::optional<std::int64_t> idOf(const RouteRequest& request) {
    const auto& text = request.params.at("id");
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return id;
}

Json savedSettings(const ServerState& state) {
    const auto sample = readSampleJson(state, "settings.json");
    return state.savedSettings.over(sample.value_or(Json::object()));
}

Reply streaming(ServerState& state, const RouteRequest& request) {
    if (auto refused = refusedToMembers(request)) return *refused;
    auto report = readSampleJson(state, "streaming.json");
    if (!report) return errorReply(500, "no_sample_data", "This endpoint has no sample data.");
    const auto settings = savedSettings(state);
    const auto mode = settings.find("streaming_mode");
    if (mode != settings.end() && mode->is_string() && *mode != "auto") (*report)["mode"] = *mode;
    return jsonReply(200, *report);
}

Reply users(ServerState& state, const RouteRequest& request) {
    if (auto refused = refusedToMembers(request)) return *refused;
    return jsonReply(200, Json{{"users", state.people.users(sampleUsers(state))}});
}

Reply addUser(ServerState& state, const RouteRequest& request) {
    if (auto refused = refusedToMembers(request)) return *refused;
    const auto body = request.jsonBody();
    const auto text = [&](const char* key) {
        const auto found = body ? body->find(key) : Json::const_iterator{};
        return body && found != body->end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    const auto email = text("email");
    const auto role = text("role");
    if (email.find('@') == std::string::npos) return invalidRequest("Enter the new member's e-mail address.");
    if (role.empty()) return invalidRequest("Give the new member a role.");
    if (!state.people.add(sampleUsers(state), email, text("name"), role))
        return errorReply(409, "email_taken", "An account with this e-mail already exists.");
    return okReply();
}

Reply updateUser(ServerState& state, const RouteRequest& request) {
    if (auto refused = refusedToMembers(request)) return *refused;
    const auto id = idOf(request);
    if (!id || !state.people.contains(sampleUsers(state), *id)) return errorReply(404, "not_found", "No such member.");
    const auto body = request.jsonBody();
    if (!body) return invalidRequest("Send the role or the password.");
    const auto role = body->find("role");
    const auto password = body->find("password");
    if ((role != body->end() && !role->is_string()) || (password != body->end() && !password->is_string()))
        return invalidRequest("The role and the password are texts.");
    if (role != body->end()) state.people.setRole(sampleUsers(state), *id, role->get<std::string>());
    return okReply();  // a password is not kept
}

Reply removeUser(ServerState& state, const RouteRequest& request) {
    if (auto refused = refusedToMembers(request)) return *refused;
    const auto id = idOf(request);
    if (!id || !state.people.remove(sampleUsers(state), *id)) return errorReply(404, "not_found", "No such member.");
    return okReply();
}

constexpr Route kSettingsAdminRoutes[] = {
    {"GET", "/api/admin/streaming", streaming},     {"GET", "/api/admin/users", users},
    {"POST", "/api/admin/users", addUser},          {"POST", "/api/admin/users/:id", updateUser},
    {"DELETE", "/api/admin/users/:id", removeUser},
};

// Moves `from` of the patch to `to` of `record` when the patch has it.
void move(Json& patch, const char* from, Json& record, const char* to) {
    const auto found = patch.find(from);
    if (found == patch.end()) return;
    record[to] = *found;
    patch.erase(found);
}

bool filled(const Json& record, const char* key) {
    const auto found = record.find(key);
    return found != record.end() && found->is_string() && !found->get<std::string>().empty();
}

}  // namespace

Json samplePeople(const ServerState& state) {
    const auto sample = readSampleJson(state, "users.json");
    Json users = sample ? sample->value("users", Json::array()) : Json::array();
    const auto report = readSampleJson(state, "usage.json");
    const Json billed = report ? report->value("users", Json::array()) : Json::array();
    for (auto& user : users) {
        const auto id = user.value("id", std::int64_t{0});
        // The month's calls and their cost are the usage report's, priced once.
        for (const auto& row : billed) {
            if (!row.is_object() || row.value("id", std::int64_t{-1}) != id) continue;
            user["calls_month"] = row.value("calls", 0);
            user["usd_month"] = row.value("usd", 0.0);
        }
        const auto account = state.accounts.find(id);
        if (!account || account->role != "admin") continue;
        user["email"] = account->email;
        user["name"] = account->name;
    }
    // Whoever else signs in is one of the people too (the member without
    // administrator rights), not only those of the sample file.
    for (const auto& account : state.accounts.members()) {
        if (account.demo) continue;
        const bool listed = std::any_of(users.begin(), users.end(), [&](const Json& user) {
            return user.value("id", std::int64_t{0}) == account.id || user.value("email", "") == account.email;
        });
        if (listed) continue;
        users.push_back(Json{{"id", account.id},
                             {"email", account.email},
                             {"name", account.name},
                             {"role", account.role == "admin" ? "admin" : "user"},
                             {"active", 1},
                             {"created_at", state.startedMs()},
                             {"calls_month", 0},
                             {"usd_month", 0}});
    }
    return users;
}

Json usageReport(ServerState& state) {
    auto report = readSampleJson(state, "usage.json");
    if (!report || !report->is_object()) return Json();
    const Json people = state.people.users(samplePeople(state));
    const auto personOf = [&people](std::int64_t id) -> const Json* {
        for (const auto& person : people)
            if (person.is_object() && person.value("id", std::int64_t{0}) == id) return &person;
        return nullptr;
    };
    if (auto rows = report->find("users"); rows != report->end() && rows->is_array())
        for (auto& row : *rows) {
            const Json* person = row.is_object() ? personOf(row.value("id", std::int64_t{-1})) : nullptr;
            if (!person) continue;
            row["email"] = person->value("email", std::string());
            row["name"] = person->value("name", std::string());
        }
    // The assistant's rows name a member as "u<id>".
    if (auto ai = report->find("ai"); ai != report->end() && ai->is_object())
        if (auto rows = ai->find("rows"); rows != ai->end() && rows->is_array())
            for (auto& row : *rows) {
                const std::string who = row.is_object() ? row.value("who", std::string()) : std::string();
                std::int64_t id = -1;
                if (who.size() < 2 || who[0] != 'u') continue;
                const auto [end, error] = std::from_chars(who.data() + 1, who.data() + who.size(), id);
                if (error != std::errc{} || end != who.data() + who.size()) continue;
                if (const Json* person = personOf(id)) row["label"] = person->value("name", std::string());
            }
    return *report;
}

std::span<const Route> settingsAdminRoutes() { return kSettingsAdminRoutes; }

Json foldMailAndPush(const ServerState& state, Json patch) {
    if (!patch.is_object()) return patch;
    const auto current = savedSettings(state);
    const auto touches = [&](std::initializer_list<const char*> keys) {
        return std::any_of(keys.begin(), keys.end(), [&](const char* key) { return patch.contains(key); });
    };
    if (touches({"smtp_host", "smtp_port", "smtp_secure", "smtp_user", "smtp_pass", "smtp_from", "admin_notify_email",
                 "support_email"})) {
        Json smtp = current.value("smtp", Json::object());
        move(patch, "smtp_host", smtp, "host");
        move(patch, "smtp_port", smtp, "port");
        move(patch, "smtp_secure", smtp, "secure");
        move(patch, "smtp_user", smtp, "user");
        move(patch, "smtp_from", smtp, "from");
        move(patch, "admin_notify_email", smtp, "admin_notify_email");
        move(patch, "support_email", smtp, "support_email");
        if (patch.contains("smtp_pass")) {
            smtp["has_pass"] = true;  // the password itself is not kept
            patch.erase("smtp_pass");
        }
        smtp["configured"] = filled(smtp, "host") && smtp.value("has_pass", false);
        patch["smtp"] = std::move(smtp);
    }
    if (touches({"apns_team_id", "apns_key_id", "apns_bundle_id", "apns_key"})) {
        Json apns = current.value("apns", Json::object());
        move(patch, "apns_team_id", apns, "team_id");
        move(patch, "apns_key_id", apns, "key_id");
        move(patch, "apns_bundle_id", apns, "bundle_id");
        if (patch.contains("apns_key")) {
            apns["has_key"] = true;  // the key itself is not kept
            patch.erase("apns_key");
        }
        apns["configured"] = filled(apns, "team_id") && filled(apns, "key_id") && apns.value("has_key", false);
        patch["apns"] = std::move(apns);
    }
    return patch;
}

}  // namespace qv::devserver
