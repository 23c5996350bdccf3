#pragma once
// The route tables. Adding an endpoint is one handler function and one line in
// a table; an endpoint that answers a sample file is one line only.

#include <httplib.h>

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Accounts.h"
#include "Reply.h"
#include "ServerState.h"

namespace qv::devserver {

struct RouteRequest {
    const httplib::Request& http;
    std::map<std::string, std::string, std::less<>> params;  // ":name" segments of the pattern
    std::optional<std::string> session;                      // the live ts_session the request carried
    std::optional<Member> member;                            // who that session belongs to

    // The body as a JSON object; absent when it is not one.
    std::optional<Json> jsonBody() const;
};

using RouteHandler = Reply (*)(ServerState&, const RouteRequest&);

struct Route {
    std::string_view method;
    std::string_view pattern;  // "/api/app/latest/:vin"
    RouteHandler handler;
};

struct FixtureRoute {
    std::string_view method;
    std::string_view pattern;
    std::string_view file;  // in the data folder
};

std::span<const Route> apiRoutes();
std::span<const FixtureRoute> fixtureRoutes();
std::span<const Route> controlRoutes();
// The summary and the view as another member (ImpersonationRoutes.cpp), tried first.
std::span<const Route> impersonationRoutes();
// Administration and settings endpoints (AdminRoutes.cpp), tried after `apiRoutes`.
std::span<const Route> adminRoutes();
// The telemetry receiver and the tunnel, as they were left (OperationsRoutes.cpp).
std::span<const Route> operationsRoutes();
// The storage report and the deletions of history, kept (StorageRoutes.cpp); before the admin routes.
std::span<const Route> storageRoutes();
// The drive list and trip changes (DriveRoutes.cpp), over the server's drive log.
std::span<const Route> driveRoutes();
// Import and export jobs and the past imports (TransferRoutes.cpp).
std::span<const Route> transferRoutes();
// "/__control/transfer": the transfer switches (TransferRoutes.cpp).
Reply controlTransfer(ServerState& state, const RouteRequest& request);
// "/__control/archive": a real zip of another program's export, of a size asked for (TransferRoutes.cpp).
Reply controlArchive(ServerState& state, const RouteRequest& request);
// Car sharing, the access overview and the generated access log (AccessRoutes.cpp), tried first.
std::span<const Route> accessRoutes();
// The cars of a car list ("vehicles") with their "shared_users" and
// "shared_links" counted from the sharing book, as the server counts them
// (a link past its end no longer counts); a car the book does not know keeps
// its sample counts.
void putSharingCounts(ServerState& state, Json& cars);

// Settings as an administrator is told them: admins are never limited, so
// their assistant quota ("ai_quota") carries no limit.
void liftQuotaForAdmin(const RouteRequest& request, Json& settings);
// Settings as a visitor of the demo is told them, wherever they come from
// (the car list, the settings themselves, a save): they name the visitor,
// which is how the client knows the demo (CarRoutes.cpp).
void nameTheDemoVisitor(const RouteRequest& request, Json& settings);

// Matches a path against a pattern; ":name" segments match one segment each.
bool matchPattern(std::string_view pattern, std::string_view path,
                  std::map<std::string, std::string, std::less<>>& params);

// A query value as sent, and as a whole number (absent when it is not one).
std::optional<std::string> param(const RouteRequest& request, const char* name);
std::optional<std::int64_t> wholeParam(const RouteRequest& request, const char* name);

// A sample answer from the data folder; absent when missing or not JSON.
std::optional<Json> readSampleJson(const ServerState& state, std::string_view file);

}  // namespace qv::devserver
