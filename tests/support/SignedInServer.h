#pragma once
// A test against a private local server, signed in with the sample account
// over plain HTTP: the server's answers as a client receives them.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/DevServerProcess.h"

namespace qv::test {

class SignedInServerTest : public ::testing::Test {
protected:
    SignedInServerTest() = default;
    // `serverArguments` go on the server's command line.
    explicit SignedInServerTest(std::vector<std::string> serverArguments) : server_(std::move(serverArguments)) {}

    void SetUp() override {
        client_.set_read_timeout(std::chrono::seconds(30));
        signIn();
    }

    void signIn() {
        cookie_.clear();
        const auto login =
            client_.Post("/api/login", dumpJson(Json{{"email", server_.email()}, {"password", server_.password()}}),
                         "application/json");
        ASSERT_TRUE(login && login->status == 200);
        for (std::size_t i = 0; i < login->get_header_value_count("Set-Cookie"); ++i) {
            const auto line = login->get_header_value("Set-Cookie", i);
            if (!cookie_.empty()) cookie_ += "; ";
            cookie_ += line.substr(0, line.find(';'));
        }
    }

    // The answer's body; an empty object, and a failure, when it did not answer 200.
    Json get(const std::string& path) {
        const auto answer = client_.Get(path, {{"Cookie", cookie_}});
        if (!answer || answer->status != 200) {
            ADD_FAILURE() << path << " did not answer";
            return Json::object();
        }
        return parseJson(answer->body);
    }

    Json post(const std::string& path, const Json& body) {
        const auto answer = client_.Post(path, {{"Cookie", cookie_}}, dumpJson(body), "application/json");
        if (!answer || answer->status != 200) {
            ADD_FAILURE() << path << " did not answer";
            return Json::object();
        }
        return parseJson(answer->body);
    }

    DevServer server_;
    httplib::Client client_{"127.0.0.1", server_.port()};
    std::string cookie_;
};

}  // namespace qv::test
