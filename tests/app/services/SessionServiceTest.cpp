// The sign-in work against the local server: what each request hands over,
// and that a request without a usable address starts nothing.

#include <algorithm>

#include "app/model/ErrorText.h"
#include "app/model/ModelFixture.h"
#include "app/services/SessionService.h"

namespace qv::app::test {
namespace {

class SessionServiceTest : public ModelFixture {
protected:
    // Waits for one request of the service to report.
    struct Outcome {
        bool ended = false;
        std::optional<User> user;
        std::string error;
    };
    SessionService::SignedIn signedIn(Outcome& outcome) {
        return [&outcome](std::optional<User> user) {
            outcome.user = std::move(user);
            outcome.ended = true;
        };
    }
    TaskFailure failed(Outcome& outcome) {
        return [&outcome](std::exception_ptr error) {
            outcome.error = describeFailure(error);
            outcome.ended = true;
        };
    }
    void wait(const Outcome& outcome) {
        ASSERT_TRUE(qv::test::waitUntil([&] { return outcome.ended; }, 5000));
    }

    QObject owner_;
    SessionService service_{&owner_};
};

TEST_F(SessionServiceTest, SignInHandsOverASessionAndAWrongPasswordFails) {
    Outcome wrong;
    ASSERT_TRUE(service_.signIn(server_.url(), server_.email(), "not-the-password", signedIn(wrong), failed(wrong)));
    wait(wrong);
    EXPECT_FALSE(wrong.error.empty());
    EXPECT_FALSE(Store::isSignedIn());

    Outcome right;
    ASSERT_TRUE(service_.signIn(server_.url(), server_.email(), server_.password(), signedIn(right), failed(right)));
    wait(right);
    EXPECT_EQ(right.error, "");
    EXPECT_TRUE(Store::isSignedIn());
}

TEST_F(SessionServiceTest, TheDemoSignsInAReadOnlyVisitor) {
    Outcome demo;
    ASSERT_TRUE(service_.startDemo(server_.url(), signedIn(demo), failed(demo)));
    wait(demo);
    EXPECT_EQ(demo.error, "");
    EXPECT_TRUE(Store::isSignedIn());
    const auto& seen = server_.requests();
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const Json& entry) { return entry["path"] == "/demo"; }));
}

TEST_F(SessionServiceTest, TheSignInCheckReadsWhetherSignUpIsOffered) {
    answer("/api/auth", R"({"authed":false,"signup_allowed":false})");
    std::optional<std::optional<bool>> allowed;
    service_.checkSignIn([&](std::optional<bool> value) { allowed = value; }, [] { FAIL() << "no answer"; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return allowed.has_value(); }, 5000));
    EXPECT_EQ(*allowed, false);
}

TEST_F(SessionServiceTest, WithoutAUsableAddressNothingStarts) {
    server_.clearRequests();
    Outcome never;
    for (const std::string address : {"", "not an address"}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(SessionService::isUsableAddress(address));
        EXPECT_FALSE(service_.signIn(address, "a@b.c", "secret", signedIn(never), failed(never)));
        EXPECT_FALSE(service_.signUp(address, "a@b.c", "secret", "", signedIn(never), failed(never)));
        EXPECT_FALSE(service_.startDemo(address, signedIn(never), failed(never)));
        EXPECT_FALSE(service_.requestPasswordReset(address, "a@b.c", [&] { never.ended = true; }));
    }
    qv::test::settle(50);
    EXPECT_FALSE(never.ended);
    EXPECT_TRUE(paths().empty());
    EXPECT_EQ(SessionService::noServerText(), "No server configured yet.");
}

}  // namespace
}  // namespace qv::app::test
