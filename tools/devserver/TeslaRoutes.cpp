// The car maker's side: the accounts page's endpoints over the Tesla book,
// the web sign-in (a small page on loopback that sends the browser back to
// "/?tesla=connected"), removal of accounts and cars, and the set-up state
// the car list carries, which tests set through "/__control/tesla".

#include "TeslaRoutes.h"

#include <algorithm>

#include "Routes.h"
#include "core/url/Url.h"

namespace qv::devserver {
// Named rather than unnamed: the server's sources compile in batches.
namespace teslaroutes {

constexpr const char* kDefaultRevocation = "https://auth.tesla.com/user/revoke/consent?revoke_client_id=quorvel-local";

Json seededAccounts(ServerState& state, const std::function<void(Json&)>& change = {}) {
    return state.tesla.accounts([&] { return readSampleJson(state, "tesla-accounts.json"); }, change);
}

std::optional<Json> sampleSetup(const ServerState& state) {
    const auto summary = readSampleJson(state, "summary.json");
    if (!summary || !summary->contains("tesla_setup")) return std::nullopt;
    return (*summary)["tesla_setup"];
}

Json changeSetup(ServerState& state, const std::function<void(Json&)>& change) {
    return state.tesla.changeSetup([&] { return sampleSetup(state); }, change);
}

std::optional<Reply> refuseSignedOut(const RouteRequest& request) {
    if (!request.member) return jsonReply(401, Json{{"error", "unauthorized"}});
    return std::nullopt;
}

std::optional<Reply> refuseNonAdmin(const RouteRequest& request) {
    if (auto refused = refuseSignedOut(request)) return refused;
    if (request.member->role != "admin") return errorReply(403, "forbidden", "Only administrators may do this.");
    return std::nullopt;
}

bool isAdmin(const RouteRequest& request) { return request.member && request.member->role == "admin"; }

std::optional<std::int64_t> accountId(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    if (text.size() > 15) return std::nullopt;
    return std::stoll(std::string(text));
}

// The account's entry in the book, or the end; whoever may touch it.
Json::iterator findAccount(Json& document, std::int64_t id) {
    auto& list = document["accounts"];
    return std::find_if(list.begin(), list.end(),
                        [id](const Json& account) { return account.value("account_id", std::int64_t{-1}) == id; });
}

bool mayTouch(const RouteRequest& request, const Json& account) {
    return isAdmin(request) || (request.member && account.value("owner_id", std::int64_t{-1}) == request.member->id);
}

std::int64_t nextAccountId(const Json& document) {
    std::int64_t highest = 0;
    for (const auto& account : document["accounts"])
        highest = std::max(highest, account.value("account_id", std::int64_t{0}));
    return highest + 1;
}

Json newAccount(std::int64_t id, const Member& owner, std::string label, bool shared) {
    return Json{{"owner_id", owner.id},       {"cars", Json::array()},
                {"account_id", id},           {"label", std::move(label)},
                {"owner_email", owner.email}, {"region", "eu"},
                {"has_secret", false},        {"shared_credentials", shared},
                {"configured", shared},       {"connected", false},
                {"scopes", Json::array()},    {"calls", Json{{"today", 0}, {"month", 0}, {"total", 0}}}};
}

// ---- the accounts page ----------------------------------------------------

Reply listAccounts(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseSignedOut(request)) return *refused;
    Json answer = seededAccounts(state);
    Json shown = Json::array();
    for (auto account : answer["accounts"]) {
        const bool mine = account.value("owner_id", std::int64_t{-1}) == request.member->id;
        if (!mine && !isAdmin(request)) continue;
        account["mine"] = mine;
        shown.push_back(std::move(account));
    }
    answer["accounts"] = std::move(shown);
    if (!isAdmin(request)) answer["can_register"] = false;
    return jsonReply(200, answer);
}

Reply addAccount(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    const auto body = request.jsonBody();
    if (!body || !(*body)["label"].is_string()) return invalidRequest("\"label\" is a text.");
    seededAccounts(state, [&](Json& document) {
        document["accounts"].push_back(
            newAccount(nextAccountId(document), *request.member, (*body)["label"].get<std::string>(), false));
    });
    return okReply();
}

Reply updateAccount(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseSignedOut(request)) return *refused;
    const auto id = accountId(request.params.at("id"));
    const auto body = request.jsonBody();
    if (!body) return invalidRequest("Send the application as a JSON object.");
    const auto region = body->value("region", std::string("eu"));
    if (region != "eu" && region != "na" && region != "cn") return invalidRequest("\"region\" is eu, na or cn.");
    std::optional<Reply> refused;
    bool found = false;
    seededAccounts(state, [&](Json& document) {
        const auto account = id ? findAccount(document, *id) : document["accounts"].end();
        if (account == document["accounts"].end()) return;
        found = true;
        if (!mayTouch(request, *account)) {
            refused = errorReply(403, "forbidden", "This account is someone else's.");
            return;
        }
        (*account)["client_id"] = body->value("client_id", std::string());
        (*account)["region"] = region;
        // A secret left out keeps the stored one; an empty one clears it.
        if (const auto secret = body->find("client_secret"); secret != body->end() && secret->is_string())
            (*account)["has_secret"] = !secret->get<std::string>().empty();
        (*account)["configured"] =
            account->value("shared_credentials", false) ||
            (!(*account)["client_id"].get<std::string>().empty() && account->value("has_secret", false));
    });
    if (!found) return errorReply(404, "not_found", "No such account.");
    return refused ? *refused : okReply();
}

Reply removeAccount(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseSignedOut(request)) return *refused;
    const auto body = request.jsonBody();
    const auto flag = body ? body->find("delete_history") : Json::const_iterator{};
    if (!body || flag == body->end() || !flag->is_boolean()) return invalidRequest("\"delete_history\" is required.");
    const auto id = accountId(request.params.at("id"));
    std::optional<Json> removed;
    std::optional<Reply> refused;
    seededAccounts(state, [&](Json& document) {
        const auto account = id ? findAccount(document, *id) : document["accounts"].end();
        if (account == document["accounts"].end()) return;
        if (!mayTouch(request, *account)) {
            refused = errorReply(403, "forbidden", "This account is someone else's.");
            return;
        }
        removed = *account;
        document["accounts"].erase(account);
    });
    if (refused) return *refused;
    if (!id) return errorReply(404, "not_found", "No such account.");
    // An account the book does not hold is already gone: nothing more to remove.
    if (!removed) removed = Json{{"cars", Json::array()}};
    Json vins = Json::array();
    for (const auto& car : (*removed)["cars"]) vins.push_back(car.value("vin", std::string()));
    return jsonReply(200, Json{{"ok", true},
                               {"removed", std::move(vins)},
                               {"history_deleted", *flag},
                               {"revocation_required", true},
                               {"revocation_url", removed->value("revocation_url", std::string(kDefaultRevocation))},
                               {"warnings", Json::array()}});
}

Reply removeVehicle(ServerState& state, const RouteRequest& request) {
    const auto& vin = request.params.at("vin");
    if (!isValidVin(vin)) return errorReply(404, "not_found", "No such car.");
    const auto body = request.jsonBody();
    const auto flag = body ? body->find("delete_history") : Json::const_iterator{};
    if (!body || flag == body->end() || !flag->is_boolean()) return invalidRequest("\"delete_history\" is required.");
    auto answer = readSampleJson(state, "car-removal.json");
    if (!answer) return errorReply(500, "no_sample_data", "This endpoint has no sample data.");
    seededAccounts(state, [&](Json& document) {
        for (auto& account : document["accounts"]) {
            auto& cars = account["cars"];
            if (!cars.is_array()) continue;
            cars.erase(std::remove_if(cars.begin(), cars.end(),
                                      [&](const Json& car) { return car.value("vin", std::string()) == vin; }),
                       cars.end());
        }
    });
    (*answer)["removed"] = Json::array({vin});
    (*answer)["history_deleted"] = *flag;
    return jsonReply(200, *answer);
}

// Starts a connection: a new account entry of the member and the path of its sign-in.
Reply connectAccount(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseSignedOut(request)) return *refused;
    const auto document = seededAccounts(state);
    if (!document.value("can_connect", false))
        return errorReply(403, "forbidden", "Ask your administrator to finish Tesla sign-in setup.");
    std::int64_t id = 0;
    seededAccounts(state, [&](Json& change) {
        id = nextAccountId(change);
        change["accounts"].push_back(newAccount(id, *request.member, "My Tesla", true));
    });
    return jsonReply(200, Json{{"id", id}, {"path", "/auth/tesla/start?account=" + std::to_string(id)}});
}

Reply setDomain(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    const auto body = request.jsonBody();
    if (!body) return invalidRequest("Send the domain or the redirect mode as a JSON object.");
    for (const char* key : {"domain", "redirect_mode"})
        if (body->contains(key) && !(*body)[key].is_string()) return invalidRequest("Both are texts.");
    seededAccounts(state, [&](Json& document) {
        // The server keeps domains in lower case, as hosts are.
        if (body->contains("domain")) {
            auto domain = (*body)["domain"].get<std::string>();
            std::transform(domain.begin(), domain.end(), domain.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            document["domain"] = domain;
        }
        if (body->contains("redirect_mode")) document["redirect_mode"] = (*body)["redirect_mode"];
    });
    return okReply();
}

Reply registerPartner(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    const auto document = seededAccounts(state);
    if (document.value("domain", std::string()).empty())
        return jsonReply(200, Json{{"ok", false}, {"error", "Set the public domain first."}});
    seededAccounts(state, [](Json& change) { change["partner_registered"] = true; });
    return jsonReply(200, Json{{"ok", true}});
}

Reply checkPartner(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    const auto document = seededAccounts(state);
    const bool registered = document.value("partner_registered", false);
    Json answer{{"ok", true}, {"registered", registered}};
    if (!registered) answer["error"] = "The public key is not reachable at the domain yet.";
    return jsonReply(200, answer);
}

// ---- the web sign-in --------------------------------------------------------

Reply htmlReply(int status, std::string body) {
    Reply reply;
    reply.status = status;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = std::move(body);
    return reply;
}

std::string page(std::string_view title, std::string_view body) {
    return "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + std::string(title) +
           "</title><style>body{font-family:sans-serif;max-width:28em;margin:3em auto;padding:0 1em}"
           "button{font-size:1em;padding:.5em 1.2em}</style></head><body>" +
           std::string(body) + "</body></html>";
}

// The maker's sign-in, as far as the client sees it: the member allows access.
Reply signInPage(ServerState& state, const RouteRequest& request) {
    if (!request.member)
        return htmlReply(401,
                         page("Sign in first", "<h1>Sign in first</h1><p>This page needs your Quorvel session.</p>"));
    const auto id = accountId(param(request, "account").value_or(""));
    auto document = seededAccounts(state);
    const auto account = id ? findAccount(document, *id) : document["accounts"].end();
    if (account == document["accounts"].end() || !mayTouch(request, *account))
        return htmlReply(404, page("No such account", "<h1>No such account</h1>"));
    const std::string number = std::to_string(*id);
    return htmlReply(200, page("Tesla sign-in (local)",
                               "<h1>Tesla sign-in</h1><p>The local server stands in for the car maker. Allow "
                               "Quorvel to read and command the cars of this account?</p>"
                               "<form method=\"post\" action=\"/auth/tesla/callback\">"
                               "<input type=\"hidden\" name=\"account\" value=\"" +
                                   number +
                                   "\">"
                                   "<button id=\"allow\" type=\"submit\">Allow access</button></form>"));
}

// The maker sends the member back: the account connects, its cars arrive and
// the browser goes to the server's root with "tesla=connected".
Reply signInCallback(ServerState& state, const RouteRequest& request) {
    if (!request.member) return htmlReply(401, page("Sign in first", "<h1>Sign in first</h1>"));
    const auto id = accountId(param(request, "account").value_or(""));
    bool connected = false;
    Json cars = Json::array();
    if (const auto setup = sampleSetup(state))
        for (const auto& car : (*setup)["cars"]) cars.push_back(Json{{"vin", car["vin"]}, {"name", car["name"]}});
    seededAccounts(state, [&](Json& document) {
        const auto account = id ? findAccount(document, *id) : document["accounts"].end();
        if (account == document["accounts"].end() || !mayTouch(request, *account)) return;
        (*account)["connected"] = true;
        (*account)["configured"] = true;
        if ((*account)["cars"].empty()) (*account)["cars"] = cars;
        connected = true;
    });
    if (!connected) return htmlReply(404, page("No such account", "<h1>No such account</h1>"));
    changeSetup(state, [&](Json& setup) {
        const auto stateName = setup.value("state", std::string());
        if (stateName != "key" && stateName != "ready") setup["state"] = "key";
        setup["account_id"] = *id;
        setup["connected_accounts"] = setup.value("connected_accounts", 0) + 1;
    });
    Reply reply = htmlReply(302, page("Connected", "<p>Connected.</p>"));
    reply.headers.emplace_back("Location", "/?tesla=connected");
    return reply;
}

Reply serverRoot(ServerState&, const RouteRequest&) {
    return htmlReply(200, page("Quorvel", "<h1>Quorvel local server</h1><p>Use the Quorvel application.</p>"));
}

}  // namespace teslaroutes

void takeKeyRefresh(ServerState& state, const std::string& vin) {
    if (!state.tesla.keysPairOnCheck()) return;
    if (!state.tesla.setup() && !teslaroutes::sampleSetup(state)) return;
    teslaroutes::changeSetup(state, [&](Json& setup) {
        bool all = true;
        for (auto& car : setup["cars"]) {
            if (car.value("vin", std::string()) == vin) car["key_paired"] = true;
            all = all && car.value("key_paired", false);
        }
        if (all && setup.value("state", std::string()) == "key") setup["state"] = "ready";
    });
}

void takeKeyRefreshOfEveryCar(ServerState& state) {
    const auto setup = state.tesla.setup() ? state.tesla.setup() : teslaroutes::sampleSetup(state);
    if (!setup || !(*setup)["cars"].is_array()) return;
    for (const auto& car : (*setup)["cars"]) takeKeyRefresh(state, car.value("vin", std::string()));
}

std::optional<Json> teslaSetupOverride(const ServerState& state) { return state.tesla.setup(); }

std::optional<bool> keyPaired(const ServerState& state, const std::string& vin) {
    const auto setup = state.tesla.setup() ? state.tesla.setup() : teslaroutes::sampleSetup(state);
    if (!setup || !(*setup)["cars"].is_array()) return std::nullopt;
    for (const auto& car : (*setup)["cars"])
        if (car.value("vin", std::string()) == vin && car.contains("key_paired") && car["key_paired"].is_boolean())
            return car["key_paired"].get<bool>();
    return std::nullopt;
}

Reply controlTesla(ServerState& state, const RouteRequest& request) {
    if (request.http.method == "GET")
        return jsonReply(200, Json{{"setup", state.tesla.setup().value_or(Json())},
                                   {"accounts", teslaroutes::seededAccounts(state)}});
    const auto body = request.jsonBody();
    if (!body) return errorReply(400, "invalid_request", "a JSON object of set-up fields");
    if (const auto pair = body->find("keys_pair"); pair != body->end() && pair->is_boolean())
        state.tesla.setKeysPairOnCheck(pair->get<bool>());
    const auto setup = teslaroutes::changeSetup(state, [&](Json& current) {
        for (const char* key : {"state", "can_connect", "account_id", "connected_accounts", "cars", "key_url"}) {
            const auto found = body->find(key);
            if (found == body->end()) continue;
            if (found->is_null())
                current.erase(key);
            else
                current[key] = *found;
        }
    });
    return jsonReply(200, setup);
}

namespace teslaroutes {

constexpr Route kTeslaRoutes[] = {
    {"GET", "/api/tesla/accounts", listAccounts},
    {"POST", "/api/tesla/accounts", addAccount},
    {"POST", "/api/tesla/accounts/:id", updateAccount},
    {"DELETE", "/api/tesla/accounts/:id", removeAccount},
    {"POST", "/api/tesla/connect", connectAccount},
    {"POST", "/api/tesla/domain", setDomain},
    {"POST", "/api/tesla/register", registerPartner},
    {"POST", "/api/tesla/check", checkPartner},
    {"DELETE", "/api/app/vehicles/:vin", removeVehicle},
    {"GET", "/auth/tesla/start", signInPage},
    {"POST", "/auth/tesla/callback", signInCallback},
    {"GET", "/auth/tesla/callback", signInCallback},
    {"GET", "/", serverRoot},
};

}  // namespace teslaroutes

std::span<const Route> teslaRoutes() { return teslaroutes::kTeslaRoutes; }

}  // namespace qv::devserver
