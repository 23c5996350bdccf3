// The application's own stream source against quorvel-devserver: a stream the
// reader gives up on is a failure to back off from, however long it lasted.

#include "app/model/ModelFixture.h"
#include "core/stream/EventStreamParser.h"

namespace qv::app::test {
namespace {

class EventStreamSourceTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // Every connection counts as one that lasted.
        model_->timing().streamLiveLongEnough = 0;
        model_->timing().streamDelay = [this](bool retrySoon, int attempt) {
            delays_.emplace_back(retrySoon, attempt);
            return 60.0;  // no second connection within the test
        };
    }

    void streamControl(const Json& body) const {
        HttpRequest request;
        request.url = server_.url() + "/__control/stream";
        request.method = "POST";
        request.headers = {{"Content-Type", "application/json"}};
        request.body = dumpJson(body);
        ASSERT_EQ(performRequest(request, SessionConfig::quick()).status, 200);
    }

    std::vector<std::pair<bool, int>> delays_;
};

TEST_F(EventStreamSourceTest, ALineOverTheLimitBacksOffWhateverTheConnectionsAge) {
    signIn();
    streamControl({{"script", false}});
    model_->startStream();
    ASSERT_TRUE(qv::test::waitUntil([&] { return model_->streamLive(); }, 5000));
    streamControl(
        {{"push", {{"event", "data"}, {"raw", std::string(EventStreamParser::kDefaultMaxLineBytes + 1, 'x')}}}});
    ASSERT_TRUE(qv::test::waitUntil([&] { return !delays_.empty(); }, 5000));
    model_->stopStream();
    EXPECT_EQ(delays_.front(), std::make_pair(false, 1));
}

TEST_F(EventStreamSourceTest, ADropAfterALastingConnectionComesBackSoon) {
    signIn();
    streamControl({{"script", false}});
    model_->startStream();
    ASSERT_TRUE(qv::test::waitUntil([&] { return model_->streamLive(); }, 5000));
    streamControl({{"drop_now", true}});
    ASSERT_TRUE(qv::test::waitUntil([&] { return !delays_.empty(); }, 5000));
    model_->stopStream();
    EXPECT_EQ(delays_.front(), std::make_pair(true, 0));
}

}  // namespace
}  // namespace qv::app::test
