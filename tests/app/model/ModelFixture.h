#pragma once
// A model against a private local server, in a home of its own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/design/ScrollGate.h"
#include "app/model/AppModel.h"
#include "app/support/EventLoop.h"
#include "core/http/HttpTransport.h"
#include "core/net/API.h"
#include "core/net/SessionCalls.h"
#include "core/store/Store.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv::app::test {

inline constexpr const char* kNova = "5YJ3E7EB2NF000001";
inline constexpr const char* kComet = "7SAYGDEE9PF000002";

// Counts the emissions of one signal of the model or one of its area models.
class SignalCount {
public:
    template <class Object, class Signal>
    SignalCount(Object* object, Signal signal) {
        QObject::connect(object, signal, &context_, [this] { ++count_; });
    }
    int count() const { return count_; }

private:
    QObject context_;
    int count_ = 0;
};

class ModelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The gate is process-wide: forget movements other tests left behind.
        design::ScrollGate::shared().resetForTesting();
        design::ScrollGate::shared().setClockForTesting([this] { return gateClock_; });
        design::ScrollGate::shared().setScrolling(false);
        gateClock_ = 1000;
        Store::setServerURL(server_.url());
        model_ = std::make_unique<AppModel>();
        model_->timing().streamDelay = [](bool, int) { return 0.01; };
    }
    void TearDown() override {
        model_.reset();
        design::ScrollGate::shared().setClockForTesting({});
        closePooledConnections();
    }

    void signIn() {
        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
        ASSERT_TRUE(Store::isSignedIn());
    }

    // Runs a refresh and waits for it to end.
    void refreshAndWait(double maxAge = 0) {
        bool done = false;
        model_->refresh(maxAge, [&] { done = true; });
        ASSERT_TRUE(qv::test::waitUntil([&] { return done; }, 5000));
    }

    // The paths of the requests under "/api/" that the server saw, oldest first.
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& entry : server_.requests()) {
            std::string path = entry["path"].get<std::string>();
            if (path.starts_with("/api/")) out.push_back(entry["method"].get<std::string>() + " " + path);
        }
        return out;
    }

    // Answers a path with a fixture's body.
    void answer(const std::string& path, const std::string& body, int status = 200) {
        server_.fault(Json{{"path", path}, {"mode", "status"}, {"status", status}, {"body", body}});
    }

    qv::test::TestHome home_;
    qv::test::DevServer server_;
    std::unique_ptr<AppModel> model_;
    double gateClock_ = 1000;
};

}  // namespace qv::app::test
