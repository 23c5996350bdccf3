// Taking cookies from answers, where two answers race: the server cannot
// deliver them in a chosen order on demand, so the answers are made here.

#include <gtest/gtest.h>

#include "core/net/API.h"
#include "core/store/Store.h"
#include "support/TestHome.h"

namespace qv {
namespace {

HttpResponse answerSetting(std::vector<std::string> cookies) {
    HttpResponse response;
    response.status = 200;
    response.url = "https://car.example/api/app/summary";
    for (auto& cookie : cookies) response.headers.push_back({"Set-Cookie", std::move(cookie)});
    return response;
}

class CaptureCookiesTest : public ::testing::Test {
protected:
    void SetUp() override { Store::setServerURL("https://car.example/"); }

    static void storeSession(const std::string& value) {
        Store::writeSessionCookie(value);
        Store::cacheCookie(Store::kSessionCookie, value);
    }

    test::TestHome home_;
};

TEST_F(CaptureCookiesTest, RotationIsStoredOnlyOverTheCookieTheRequestCarried) {
    storeSession("S1");
    const auto generation = Store::sessionGeneration();
    API::captureCookies(answerSetting({"ts_session=S2; Path=/"}), "S1");
    EXPECT_EQ(Store::sessionCookie(), "S2");
    EXPECT_EQ(Store::sessionGeneration(), generation);

    // A second answer to a request that also carried S1 arrives late.
    API::captureCookies(answerSetting({"ts_session=S3; Path=/"}), "S1");
    EXPECT_EQ(Store::sessionCookie(), "S2");
    EXPECT_EQ(Store::sessionGeneration(), generation);
}

TEST_F(CaptureCookiesTest, ClearedOrExpiredSessionStartsANewGeneration) {
    for (const char* field : {"ts_session=; Max-Age=0", "ts_session=S1; Expires=Thu, 01 Jan 1970 00:00:00 GMT"}) {
        storeSession("S1");
        const auto generation = Store::sessionGeneration();
        API::captureCookies(answerSetting({field}), "S1");
        EXPECT_FALSE(Store::sessionCookie()) << field;
        EXPECT_EQ(Store::sessionGeneration(), generation + 1) << field;
    }
}

TEST_F(CaptureCookiesTest, SignInAnswerWithoutAnEarlierSession) {
    const auto generation = Store::sessionGeneration();
    API::captureCookies(answerSetting({"ts_session=NEW", "ts_back=B1", "unrelated=x"}), std::nullopt);
    EXPECT_EQ(Store::sessionCookie(), "NEW");
    EXPECT_EQ(Store::backCookie(), "B1");
    EXPECT_EQ(Store::sessionGeneration(), generation + 2);  // one for the session, one for the back cookie

    // The same values again change nothing.
    API::captureCookies(answerSetting({"ts_session=NEW", "ts_back=B1"}), "NEW");
    EXPECT_EQ(Store::sessionGeneration(), generation + 2);
}

TEST_F(CaptureCookiesTest, CookiesForAnotherDomainOrWithoutAnAddressAreIgnored) {
    storeSession("S1");
    API::captureCookies(answerSetting({"ts_session=EVIL; Domain=other.example"}), "S1");
    EXPECT_EQ(Store::sessionCookie(), "S1");

    auto noAddress = answerSetting({"ts_session=S9"});
    noAddress.url.clear();
    API::captureCookies(noAddress, "S1");
    EXPECT_EQ(Store::sessionCookie(), "S1");
}

// A record with nothing to confirm may opt in to reading an empty body; one
// with an "ok" to read never does, opted in or not.
struct Receipt {
    std::optional<std::string> note;
    static constexpr bool emptyBodyMeansSuccess = true;
    static constexpr std::string_view recordName = "Receipt";
    static constexpr auto fields = FieldTable{field("note", &Receipt::note)};
};
struct Confirmation {
    std::optional<bool> ok;
    static constexpr bool emptyBodyMeansSuccess = true;
    static constexpr std::string_view recordName = "Confirmation";
    static constexpr auto fields = FieldTable{field("ok", &Confirmation::ok)};
};
static_assert(kEmptyBodyMeansSuccess<Receipt> && kEmptyBodyMeansSuccess<EmptyObject>);
static_assert(!kEmptyBodyMeansSuccess<Confirmation> && !kEmptyBodyMeansSuccess<OkResponse>);
static_assert(!kEmptyBodyMeansSuccess<Json> && !kEmptyBodyMeansSuccess<SparkPoint>);

TEST(API, ServerOrigin) {
    EXPECT_EQ(API::serverOrigin(*Url::parse("https://car.example:8443/tesla?x=1")).text(), "https://car.example:8443/");
    // Without a host there is no origin: the address itself.
    EXPECT_EQ(API::serverOrigin(*Url::parse("file:///srv/x")).text(), "file:///srv/x");
}

}  // namespace
}  // namespace qv
