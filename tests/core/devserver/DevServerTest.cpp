// The local server as the tests and the client see it: sign-in, the session
// rule of the app endpoints, the fault switches, rotation and the request log.

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/DevServerProcess.h"

namespace qv::test {
namespace {

constexpr const char* kFirstVin = "5YJ3E7EB2NF000001";
constexpr const char* kSecondVin = "7SAYGDEE9PF000002";

std::vector<std::string> setCookies(const httplib::Result& result) {
    std::vector<std::string> values;
    const auto count = result->get_header_value_count("Set-Cookie");
    for (std::size_t i = 0; i < count; ++i) values.push_back(result->get_header_value("Set-Cookie", i));
    return values;
}

// The value a Set-Cookie line gives `name`, or absent when it names another cookie.
std::optional<std::string> cookieIn(const std::string& setCookie, const std::string& name) {
    if (!setCookie.starts_with(name + "=")) return std::nullopt;
    return setCookie.substr(name.size() + 1, setCookie.find(';') - name.size() - 1);
}

std::optional<std::string> cookieSet(const httplib::Result& result, const std::string& name) {
    for (const auto& line : setCookies(result)) {
        if (auto value = cookieIn(line, name)) return value;
    }
    return std::nullopt;
}

// A client of the server with the session it signed in to.
struct Session {
    explicit Session(const DevServer& server) : client("127.0.0.1", server.port()) {
        client.set_read_timeout(std::chrono::seconds(5));
    }

    httplib::Result login(const std::string& email, const std::string& password) {
        auto result =
            client.Post("/api/login", dumpJson(Json{{"email", email}, {"password", password}}), "application/json");
        if (result && result->status == 200) {
            session = cookieSet(result, "ts_session").value_or("");
            back = cookieSet(result, "ts_back").value_or("");
        }
        return result;
    }

    httplib::Headers cookieHeader() const {
        std::string cookie = "ts_session=" + session;
        if (!back.empty()) cookie += "; ts_back=" + back;
        return {{"Cookie", cookie}};
    }

    httplib::Result get(const std::string& path) { return client.Get(path, cookieHeader()); }

    httplib::Client client;
    std::string session;
    std::string back;
};

Json vinsOf(const std::string& summaryText) {
    const auto summary = parseJson(summaryText);
    Json vins = Json::array();
    for (const auto& car : summary.at("vehicles")) vins.push_back(car.at("vin"));
    return vins;
}

TEST(DevServer, LoginSetsBothCookiesAndOpensTheSummary) {
    DevServer server;
    Session user(server);
    const auto login = user.login(server.email(), server.password());
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 200);
    const auto answer = parseJson(login->body);
    EXPECT_EQ(answer.at("ok"), true);
    EXPECT_EQ(answer.at("user").at("email"), server.email());
    EXPECT_FALSE(answer.at("user").contains("password"));

    const auto lines = setCookies(login);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ts_session=" + user.session + "; Path=/; HttpOnly; SameSite=Lax");
    EXPECT_EQ(lines[1], "ts_back=" + user.back + "; Path=/; HttpOnly");
    EXPECT_EQ(user.session.size(), 32u);
    EXPECT_EQ(user.session.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_FALSE(user.back.empty());

    const auto summary = user.get("/api/app/summary");
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->status, 200);
    EXPECT_EQ(vinsOf(summary->body), (Json{kFirstVin, kSecondVin}));

    const auto auth = parseJson(user.get("/api/auth")->body);
    EXPECT_EQ(auth.at("authed"), true);
    EXPECT_EQ(auth.at("signup_allowed"), true);
    EXPECT_EQ(auth.at("user").at("email"), server.email());
}

TEST(DevServer, AppEndpointsNeedALiveSession) {
    DevServer server;
    httplib::Client client("127.0.0.1", server.port());
    const struct {
        const char* path;
        const char* cookie;  // nullptr: no Cookie header
    } cases[] = {
        {"/api/app/summary", nullptr},
        {"/api/app/summary", "ts_session=00000000000000000000000000000000"},
        // The back cookie alone is no session.
        {"/api/app/summary", "ts_back=whatever"},
        // Unknown app paths too: the session rule comes before routing.
        {"/api/app/no-such-page", nullptr},
    };
    for (const auto& c : cases) {
        httplib::Headers headers;
        if (c.cookie) headers.emplace("Cookie", c.cookie);
        const auto result = client.Get(c.path, headers);
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, 401) << c.path << " " << (c.cookie ? c.cookie : "");
        EXPECT_EQ(parseJson(result->body), (Json{{"error", "unauthorized"}}));
    }
    const auto auth = parseJson(client.Get("/api/auth")->body);
    EXPECT_EQ(auth.at("authed"), false);
    EXPECT_FALSE(auth.contains("user"));
}

TEST(DevServer, WrongCredentialsAreRefusedWithTheErrorBody) {
    DevServer server;
    const Json refused{{"ok", false}, {"error", "invalid_credentials"}, {"message", "Wrong e-mail or password."}};
    const struct {
        std::string email;
        std::string password;
    } cases[] = {
        {server.email(), "wrong"},
        {"nobody@quorvel.test", server.password()},
        // A prefix of the password must not pass.
        {server.email(), server.password().substr(0, 4)},
    };
    for (const auto& c : cases) {
        Session user(server);
        const auto result = user.login(c.email, c.password);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 401) << c.email;
        EXPECT_EQ(parseJson(result->body), refused);
        EXPECT_FALSE(result->has_header("Set-Cookie"));
    }
    httplib::Client client("127.0.0.1", server.port());
    const auto malformed = client.Post("/api/login", "{not json", "application/json");
    ASSERT_TRUE(malformed);
    EXPECT_EQ(malformed->status, 400);
    EXPECT_EQ(parseJson(malformed->body).at("error"), "invalid_request");
}

TEST(DevServer, SignUpResetAndLogout) {
    DevServer server;
    httplib::Client client("127.0.0.1", server.port());
    const Json newcomer{{"email", "new@quorvel.test"}, {"password", "secret-1"}, {"name", "New Driver"}};
    const auto signUp = client.Post("/api/signup", dumpJson(newcomer), "application/json");
    ASSERT_TRUE(signUp);
    EXPECT_EQ(signUp->status, 200);
    EXPECT_EQ(parseJson(signUp->body).at("user").at("name"), "New Driver");
    EXPECT_TRUE(cookieSet(signUp, "ts_session"));

    const auto again = client.Post("/api/signup", dumpJson(newcomer), "application/json");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 409);
    EXPECT_EQ(parseJson(again->body).at("ok"), false);
    EXPECT_TRUE(parseJson(again->body).at("error").is_string());

    Session member(server);
    ASSERT_EQ(member.login("new@quorvel.test", "secret-1")->status, 200);

    const auto reset = client.Post("/api/reset/request", R"({"email":"new@quorvel.test"})", "application/json");
    ASSERT_TRUE(reset);
    EXPECT_EQ(parseJson(reset->body), (Json{{"ok", true}}));

    const auto logout = member.client.Post("/api/logout", member.cookieHeader(), "{}", "application/json");
    ASSERT_TRUE(logout);
    EXPECT_EQ(parseJson(logout->body), (Json{{"ok", true}}));
    EXPECT_EQ(setCookies(logout),
              (std::vector<std::string>{"ts_session=; Max-Age=0; Path=/", "ts_back=; Max-Age=0; Path=/"}));
    EXPECT_EQ(member.get("/api/app/summary")->status, 401);
}

TEST(DevServer, FaultModesAnswerAsAsked) {
    DevServer server;
    Session user(server);
    ASSERT_EQ(user.login(server.email(), server.password())->status, 200);

    server.fault({{"path", "/api/app/summary"}, {"mode", "status"}, {"status", 503}, {"count", 1}});
    auto result = user.get("/api/app/summary");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 503);
    EXPECT_EQ(parseJson(result->body).at("ok"), false);
    EXPECT_EQ(user.get("/api/app/summary")->status, 200) << "count 1 runs out after one answer";

    server.fault({{"path", "/api/app/summary"}, {"mode", "status"}, {"status", 401}, {"body", R"({"error":"x"})"}});
    EXPECT_EQ(user.get("/api/app/summary")->body, R"({"error":"x"})");
    EXPECT_EQ(user.get("/api/app/summary")->status, 401) << "without count the fault stays";
    server.clearFaults();
    EXPECT_EQ(user.get("/api/app/summary")->status, 200);

    server.fault({{"path", "/api/app/summary"}, {"mode", "garbage"}, {"count", 1}});
    result = user.get("/api/app/summary");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_THROW(parseJson(result->body), DecodeError);

    server.fault({{"path", "/api/app/summary"}, {"mode", "drop"}, {"count", 1}});
    EXPECT_FALSE(user.get("/api/app/summary")) << "a dropped connection gives no answer at all";
    EXPECT_EQ(user.get("/api/app/summary")->status, 200);

    server.fault({{"path", "/api/app/summary"}, {"mode", "expired-cookie"}, {"count", 1}});
    result = user.get("/api/app/summary");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(vinsOf(result->body).size(), 2u);
    EXPECT_EQ(setCookies(result), (std::vector<std::string>{"ts_session=" + user.session +
                                                            "; Expires=Thu, 01 Jan 1970 00:00:00 GMT; Path=/"}));

    // Written byte for byte: repeated fields in order, the declared length of the whole body.
    server.fault({{"path", "/api/app/summary"},
                  {"mode", "raw"},
                  {"status", 201},
                  {"body", "{}"},
                  {"headers", Json::array({Json::array({"Set-Cookie", "a=1"}), Json::array({"Set-Cookie", "b=2"})})},
                  {"count", 1}});
    result = user.get("/api/app/summary");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 201);
    EXPECT_EQ(result->body, "{}");
    EXPECT_EQ(setCookies(result), (std::vector<std::string>{"a=1", "b=2"}));

    const auto stallStart = std::chrono::steady_clock::now();
    server.fault({{"path", "/api/app/summary"}, {"mode", "stall"}, {"ms", 150}, {"count", 1}});
    result = user.get("/api/app/summary");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_GE(std::chrono::steady_clock::now() - stallStart, std::chrono::milliseconds(150));
}

TEST(DevServer, FaultsMatchMethodAndPath) {
    DevServer server;
    httplib::Client client("127.0.0.1", server.port());
    server.fault({{"path", "/api/login"}, {"method", "GET"}, {"mode", "status"}, {"status", 500}});
    server.fault({{"path", "/api/reset/*"}, {"mode", "status"}, {"status", 502}});
    EXPECT_EQ(client.Get("/api/login")->status, 500);
    EXPECT_EQ(client.Post("/api/login", "{}", "application/json")->status, 400) << "a GET fault leaves POST alone";
    EXPECT_EQ(client.Post("/api/reset/request", "{}", "application/json")->status, 502) << "prefix pattern";
    EXPECT_EQ(client.Get("/api/auth")->status, 200);
}

TEST(DevServer, MalformedFaultsAreRefused) {
    DevServer server;
    const Json cases[] = {
        {{"mode", "status"}},                                         // no path
        {{"path", "/api/auth"}, {"mode", "explode"}},                 // unknown mode
        {{"path", "/api/auth"}, {"mode", "status"}, {"status", 42}},  // not an HTTP status
        {{"path", "/api/auth"}, {"mode", "stall"}},                   // a stall needs a length
        {{"path", "/api/auth"}, {"mode", "drop"}, {"count", 0}},      // would never fire
        {{"path", "/api/auth"}, {"mode", "status"}, {"gzip", true}},  // only a raw answer is cut or compressed
        {{"path", "/api/auth"}, {"mode", "raw"}, {"headers", {{"Location", "/"}}}},  // pairs, not an object
    };
    for (const auto& spec : cases) EXPECT_THROW(server.fault(spec), std::runtime_error) << spec.dump();
    httplib::Client client("127.0.0.1", server.port());
    EXPECT_EQ(client.Get("/api/auth")->status, 200) << "no refused fault was kept";
}

TEST(DevServer, RotationSetsANewCookieOnce) {
    DevServer server;
    Session user(server);
    ASSERT_EQ(user.login(server.email(), server.password())->status, 200);
    const auto oldSession = user.session;
    const auto oldBack = user.back;

    server.rotate("ts_session");
    auto result = user.get("/api/app/summary");
    ASSERT_TRUE(result);
    const auto newSession = cookieSet(result, "ts_session");
    ASSERT_TRUE(newSession);
    EXPECT_NE(*newSession, oldSession);
    EXPECT_FALSE(cookieSet(result, "ts_back"));
    EXPECT_FALSE(user.get("/api/app/summary")->has_header("Set-Cookie")) << "only the next answer rotates";

    user.session = *newSession;
    EXPECT_EQ(user.get("/api/app/summary")->status, 200);
    user.session = oldSession;
    EXPECT_EQ(user.get("/api/app/summary")->status, 200) << "the old value stays valid for a while";

    server.rotate("ts_back");
    result = user.get("/api/auth");
    const auto newBack = cookieSet(result, "ts_back");
    ASSERT_TRUE(newBack);
    EXPECT_NE(*newBack, oldBack);
    EXPECT_FALSE(cookieSet(result, "ts_session"));

    EXPECT_THROW(server.rotate("other"), std::runtime_error);
}

TEST(DevServer, RotationWaitsForAnAuthenticatedRequest) {
    DevServer server;
    server.rotate("ts_session");
    httplib::Client client("127.0.0.1", server.port());
    EXPECT_FALSE(client.Get("/api/auth")->has_header("Set-Cookie")) << "a visitor gets no session";
    Session user(server);
    ASSERT_EQ(user.login(server.email(), server.password())->status, 200);
    EXPECT_TRUE(cookieSet(user.get("/api/app/summary"), "ts_session"));
}

TEST(DevServer, RequestLogHoldsWhatWasSent) {
    DevServer server;
    httplib::Client client("127.0.0.1", server.port());
    client.Get("/api/auth?x=1&y=two", {{"X-Quorvel-Platform", "linux"}, {"Cookie", "ts_session=abc"}});
    client.Post("/api/reset/request", R"({"email":"a@b.c"})", "application/json");
    server.fault({{"path", "/api/none"}, {"mode", "status"}});  // control requests are not logged

    const auto log = server.requests();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].at("method"), "GET");
    EXPECT_EQ(log[0].at("path"), "/api/auth");
    EXPECT_EQ(log[0].at("query"), "x=1&y=two");
    EXPECT_EQ(log[0].at("headers").at("X-Quorvel-Platform"), "linux");
    EXPECT_EQ(log[0].at("headers").at("Cookie"), "ts_session=abc");
    EXPECT_FALSE(log[0].at("headers").contains("REMOTE_ADDR")) << "the library's own entries are not headers";
    EXPECT_EQ(log[1].at("method"), "POST");
    EXPECT_EQ(log[1].at("body"), R"({"email":"a@b.c"})");

    server.clearRequests();
    EXPECT_TRUE(server.requests().empty());
}

TEST(DevServer, ResetForgetsSessionsFaultsAndLog) {
    DevServer server;
    Session user(server);
    ASSERT_EQ(user.login(server.email(), server.password())->status, 200);
    server.fault({{"path", "/api/auth"}, {"mode", "status"}, {"status", 500}});
    server.reset();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(user.get("/api/app/summary")->status, 401);
    EXPECT_EQ(user.get("/api/auth")->status, 200);
}

TEST(DevServer, RefusesForeignHostsAndCrossSiteControl) {
    DevServer server;
    httplib::Client client("127.0.0.1", server.port());
    // A page whose host name was rebound to 127.0.0.1 still sends its own name.
    const auto rebound = client.Get("/api/auth", {{"Host", "attacker.example"}});
    ASSERT_TRUE(rebound);
    EXPECT_EQ(rebound->status, 403);
    // A form post from a web page cannot carry a JSON content type.
    const auto form = client.Post("/__control/reset", "x=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 415);
}

TEST(DevServer, SampleDataComesFromTheDataFolder) {
    const auto folder = std::filesystem::temp_directory_path() / ("quorvel-devserver-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "summary.json") << R"({"vehicles":[{"vin":"OTHER"}]})";
    {
        DevServer server({"--data", folder.string()});
        Session user(server);
        ASSERT_EQ(user.login(server.email(), server.password())->status, 200);
        EXPECT_EQ(vinsOf(user.get("/api/app/summary")->body), (Json{"OTHER"}));

        // A missing sample file is a clear server error, not an empty answer.
        std::filesystem::remove(folder / "summary.json");
        const auto missing = user.get("/api/app/summary");
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->status, 500);
        EXPECT_EQ(parseJson(missing->body).at("ok"), false);
    }
    std::filesystem::remove_all(folder);
}

TEST(DevServer, BadCommandLineFailsToStart) {
    EXPECT_THROW(DevServer({"--port", "70000"}), std::runtime_error);
    EXPECT_THROW(DevServer({"--data", "/nonexistent/quorvel"}), std::runtime_error);
}

TEST(DevServer, StopsCleanlyRightAfterStart) {
    // The port line comes only once a stop signal can reach the listener.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(DevServer().stop(), 0);
}

TEST(DevServer, StopEndsAStallAndExitsCleanly) {
    DevServer server;
    server.fault({{"path", "/api/auth"}, {"mode", "stall"}, {"ms", 60000}});
    std::thread stalled([port = server.port()] {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(std::chrono::seconds(30));
        EXPECT_FALSE(client.Get("/api/auth")) << "a stopped server answers nothing";
    });
    while (server.requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(server.stop(), 0) << "a stall that held the server would have needed a kill";
    stalled.join();
}

}  // namespace
}  // namespace qv::test
