// The send panel against the local server: listing the cars, sending to the
// chosen one, the outcome it records, the failures it shows and the hand-over
// without a sign-in.

#include <gtest/gtest.h>

#include "app/shared/DestinationShareView.h"
#include "app/support/EventLoop.h"
#include "core/http/HttpTransport.h"
#include "core/net/API.h"
#include "core/net/SessionCalls.h"
#include "core/store/Store.h"
#include "core/store/WidgetBookkeeping.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv::app {
namespace {

constexpr const char* kNova = "5YJ3E7EB2NF000001";
constexpr const char* kComet = "7SAYGDEE9PF000002";

SharedDestination place(const std::string& text) { return SharedDestination{"id-1", text}; }

TEST(DestinationShareLogic, AcceptsOnlySendablePlaces) {
    struct Case {
        std::string value;
        std::optional<std::string> accepted;
    };
    const Case cases[] = {
        {"  1 Infinite Loop\n\n", "1 Infinite Loop"},
        {"geo:52.52,13.40", "geo:52.52,13.40"},
        {"", std::nullopt},
        {" \n\t ", std::nullopt},
        {"ftp://maps.example/x", std::nullopt},  // a link the navigation cannot take
        {std::string(8001, 'a'), std::nullopt},  // over 8000 UTF-16 units
        {std::string(8000, 'a'), std::string(8000, 'a')},
    };
    for (const Case& c : cases) EXPECT_EQ(share::acceptedDestination(c.value), c.accepted) << c.value.substr(0, 30);
}

TEST(DestinationShareLogic, Texts) {
    Vehicle named;
    named.vin = kNova;
    named.name.wrappedValue = "Nova";
    named.model.wrappedValue = "Model 3";
    Vehicle bare;
    bare.vin = kComet;
    bare.name.wrappedValue = "";
    EXPECT_EQ(share::displayName(named), "Nova");
    EXPECT_EQ(share::displayName(bare), kComet);
    EXPECT_EQ(share::carDetail(named), "Model 3 \u00b7 VIN \u2026000001");
    EXPECT_EQ(share::carDetail(bare), "Tesla \u00b7 VIN \u2026000002");
    EXPECT_EQ(share::offeredOutcome(1), "1 car offered, waiting for a choice");
    EXPECT_EQ(share::offeredOutcome(2), "2 cars offered, waiting for a choice");
    EXPECT_EQ(share::sendTitle(false, std::nullopt), "Choose a car");
    EXPECT_EQ(share::sendTitle(false, bare), "Send to 7SAYGDEE9PF000002");
    EXPECT_EQ(share::sendTitle(true, named), "Sending\u2026");
}

class DestinationShare : public ::testing::Test {
protected:
    void SetUp() override { Store::setServerURL(server_.url()); }
    void TearDown() override { closePooledConnections(); }

    void signIn() {
        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
        server_.clearRequests();
    }
    // Shows a panel and waits until its car list has loaded.
    std::unique_ptr<DestinationShareView> open(const std::string& text, bool shareSheet = false) {
        auto view = std::make_unique<DestinationShareView>(place(text), shareSheet, [this] { ++closed_; });
        view->resize(440, 570);
        view->show();
        EXPECT_TRUE(qv::test::waitUntil([&] { return !view->loading(); }, 5000));
        return view;
    }
    void sendAndWait(DestinationShareView& view) {
        view.sendDestination();
        ASSERT_TRUE(qv::test::waitUntil([&] { return !view.sending(); }, 5000));
    }
    std::string outcome() const { return Store::shared().string("lastShareOutcome").value_or("<none>"); }
    std::vector<Json> commandRequests() const {
        std::vector<Json> out;
        for (const auto& entry : server_.requests())
            if (entry["path"].get<std::string>().starts_with("/api/app/command/")) out.push_back(entry);
        return out;
    }

    qv::test::TestHome home_;
    qv::test::DevServer server_;
    int closed_ = 0;
};

TEST_F(DestinationShare, SendsTheTrimmedPlaceToTheChosenCar) {
    signIn();
    auto view = open("  Alexanderplatz 1, Berlin \n");
    ASSERT_EQ(view->vehicles().size(), 2u);
    EXPECT_FALSE(view->selectedVIN());  // never chosen in advance
    EXPECT_FALSE(view->canSend());
    EXPECT_EQ(outcome(), "2 cars offered, waiting for a choice");
    EXPECT_EQ(Store::shared().string("lastShareVia"), "the app");
    EXPECT_EQ(Store::shared().value("lastShareTypes"), Json::array());

    view->selectCar(kComet);
    ASSERT_TRUE(view->canSend());
    sendAndWait(*view);
    EXPECT_EQ(view->sentTo(), "Comet");
    EXPECT_FALSE(view->error());
    EXPECT_EQ(outcome(), "sent to Comet");

    const auto sent = commandRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["method"], "POST");
    EXPECT_EQ(sent[0]["path"], std::string("/api/app/command/") + kComet + "/navigation_request");
    EXPECT_EQ(parseJson(sent[0]["body"].get<std::string>()), (Json{{"value", "Alexanderplatz 1, Berlin"}}));
}

TEST_F(DestinationShare, ShowsWhyASendFailedAndKeepsTheChoice) {
    signIn();
    auto view = open("Alexanderplatz 1");
    view->selectCar(kNova);
    const std::string path = std::string("/api/app/command/") + kNova + "/navigation_request";
    struct Case {
        const char* why;
        int status;
        std::string body;
        std::string error;
    };
    const Case cases[] = {
        {"refused without a code", 200, R"({"ok":false})", "Tesla did not accept the destination."},
        {"refused with a message", 200, R"({"ok":false,"error":"asleep","message":"The car is asleep."})",
         "The car is asleep."},
        {"no ok at all", 200, R"({})", "Tesla did not accept the destination."},
        {"server error", 502, R"({"error":"upstream","message":"Tesla is unreachable."})", "Tesla is unreachable."},
    };
    for (const Case& c : cases) {
        server_.clearFaults();
        server_.fault(Json{{"path", path}, {"mode", "status"}, {"status", c.status}, {"body", c.body}});
        sendAndWait(*view);
        EXPECT_EQ(view->error(), c.error) << c.why;
        EXPECT_FALSE(view->sentTo()) << c.why;
        EXPECT_EQ(view->selectedVIN(), kNova) << c.why;
        EXPECT_EQ(outcome(), "send failed: " + c.error) << c.why;
    }
    EXPECT_EQ(view->value(), "Alexanderplatz 1");  // the text survives
}

TEST_F(DestinationShare, ListsOnlyCarsUnderControl) {
    signIn();
    server_.fault(Json{{"path", "/api/app/summary"},
                       {"mode", "status"},
                       {"status", 200},
                       {"body", R"({"vehicles":[{"vin":"5YJ3E7EB2NF000001","name":"Nova","can_control":false},
                                   {"vin":"7SAYGDEE9PF000002","can_control":true}]})"}});
    auto view = open("Somewhere");
    ASSERT_EQ(view->vehicles().size(), 1u);
    EXPECT_EQ(view->vehicles()[0].vin, kComet);
    EXPECT_EQ(outcome(), "1 car offered, waiting for a choice");

    server_.clearFaults();
    server_.fault(Json{{"path", "/api/app/summary"},
                       {"mode", "status"},
                       {"status", 200},
                       {"body", R"({"vehicles":[{"vin":"5YJ3E7EB2NF000001","can_control":false}]})"}});
    view->loadCars();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !view->loading(); }, 5000));
    EXPECT_TRUE(view->vehicles().empty());
    EXPECT_EQ(view->error(), share::kNoControlledCars);
    EXPECT_EQ(outcome(), "no cars with control access");
}

TEST_F(DestinationShare, RefusesTheDemoAndFailedLoads) {
    signIn();
    server_.fault(Json{{"path", "/api/auth"},
                       {"mode", "status"},
                       {"status", 200},
                       {"body", R"({"authed":true,"user":{"email":"demo@x","demo":true}})"}});
    auto view = open("Somewhere");
    EXPECT_EQ(view->error(), share::kDemoRefused);
    EXPECT_EQ(outcome(), "read-only demo account");

    server_.clearFaults();
    server_.fault(Json{{"path", "/api/app/summary"}, {"mode", "status"}, {"status", 500}});
    view->loadCars();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !view->loading(); }, 5000));
    ASSERT_TRUE(view->error());
    EXPECT_EQ(outcome(), "could not load the cars: " + *view->error());
    EXPECT_TRUE(view->vehicles().empty());
}

TEST_F(DestinationShare, AChangedSessionEmptiesTheListInsteadOfSending) {
    signIn();
    auto view = open("Somewhere");
    view->selectCar(kNova);
    const std::string before = outcome();
    Store::bumpSessionGeneration();  // as a sign-in elsewhere would
    view->sendDestination();
    EXPECT_EQ(view->error(), share::kAccountChanged);
    EXPECT_TRUE(view->vehicles().empty());
    EXPECT_FALSE(view->selectedVIN());
    EXPECT_EQ(outcome(), before);  // nothing recorded
    EXPECT_TRUE(commandRequests().empty());
}

TEST_F(DestinationShare, WithoutASignInTheShareSheetHandsThePlaceOver) {
    struct Case {
        const char* why;
        bool shareSheet;
        std::string text;
        std::string error;
        std::optional<std::string> pending;
        std::string outcome;
    };
    const Case cases[] = {
        {"share sheet with a place", true, " Main St 1\n", share::kHandedOver, " Main St 1\n",
         "no sign-in visible to the share panel; destination handed to the app"},
        {"share sheet without a place", true, "", share::kNotSignedIn, std::nullopt, "not signed in"},
        {"the app never hands over", false, "Main St 1", share::kNotSignedIn, std::nullopt, "not signed in"},
    };
    for (const Case& c : cases) {
        store::setPendingDestination(std::nullopt);
        auto view = open(c.text, c.shareSheet);
        EXPECT_EQ(view->error(), c.error) << c.why;
        EXPECT_EQ(store::pendingDestination(), c.pending) << c.why;
        EXPECT_EQ(outcome(), c.outcome) << c.why;
    }
    EXPECT_TRUE(server_.requests().empty());
}

}  // namespace
}  // namespace qv::app
