// Stream messages mapped into live state, held updates while scrolling, and
// the selection rules that keep one car's values off another.

#include "app/model/ModelFixture.h"
#include "app/model/StreamTelemetry.h"
#include "core/model/Account.h"
#include "core/model/Driving.h"
#include "core/model/Event.h"
#include "core/model/Latest.h"
#include "core/model/OnDemandReader.h"
#include "core/model/Record.h"
#include "core/store/CacheFiles.h"

namespace qv::app::test {
namespace {

constexpr const char* kTwoCars = R"({"vehicles":[
  {"vin":"5YJ3E7EB2NF000001","name":"Nova","state":"online","status":"parked","speed":0},
  {"vin":"7SAYGDEE9PF000002","name":"Comet","state":"online","status":"parked","speed":0}]})";

class MessagesTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        model_->setSummary(decode<Summary>(kTwoCars));
        model_->setLatest(decode<Latest>(R"({"data":{"BatteryLevel":{"v":80,"ts":1},"Odometer":{"v":100,"ts":1}}})"));
    }
    void send(const char* event, const std::string& body) { model_->handleStreamEvent(event, body); }
    const FieldEntry& signal(const char* name) const { return model_->latest()->data->at(name); }
    void scroll(bool moving) {
        design::ScrollGate::shared().setScrolling(moving);
        if (!moving) gateClock_ += 0.4;  // quiet once 0.3 s passed since the last motion
    }
};

TEST_F(MessagesTest, ADataMessageChangesExactlyTheSignalsItNames) {
    SignalCount latest(model_.get(), &AppModel::latestChanged);
    send("data", R"({"vin":"5YJ3E7EB2NF000001","ts":50,"data":{"BatteryLevel":79,"InsideTemp":21.5}})");
    EXPECT_EQ(latest.count(), 1);
    EXPECT_EQ(signal("BatteryLevel"), (FieldEntry{JSONValue::number(79), 50}));
    EXPECT_EQ(signal("InsideTemp"), (FieldEntry{JSONValue::number(21.5), 50}));
    EXPECT_EQ(signal("Odometer"), (FieldEntry{JSONValue::number(100), 1}));  // untouched

    // The same values again, with a new time: nothing changes.
    send("data", R"({"vin":"5YJ3E7EB2NF000001","ts":60,"data":{"BatteryLevel":79}})");
    EXPECT_EQ(latest.count(), 1);
    EXPECT_EQ(signal("BatteryLevel").ts, 50);
}

// A batch leaves the model as the same messages one by one would, and says so once.
TEST_F(MessagesTest, ABatchMergesAsMessagesOneByOne) {
    using Messages = std::vector<std::pair<std::string, std::string>>;
    const std::pair<const char*, Messages> cases[] = {
        {"one signal again and again, the same value in between",
         {{"data", R"({"vin":"5YJ3E7EB2NF000001","ts":50,"data":{"BatteryLevel":79}})"},
          {"data", R"({"vin":"5YJ3E7EB2NF000001","ts":60,"data":{"BatteryLevel":79}})"},
          {"data", R"({"vin":"5YJ3E7EB2NF000001","ts":70,"data":{"BatteryLevel":78,"InsideTemp":20}})"},
          {"data", R"({"vin":"5YJ3E7EB2NF000001","ts":80,"data":{"InsideTemp":null}})"}}},
        {"states between the signals",
         {{"state", R"({"vin":"5YJ3E7EB2NF000001","state":"asleep","ts":10})"},
          {"data", R"({"vin":"5YJ3E7EB2NF000001","ts":20,"data":{"Odometer":101}})"},
          {"state", R"({"vin":"5YJ3E7EB2NF000001","state":"online","ts":30})"}}},
        {"the other car, alerts, the server's health and unreadable text",
         {{"data",
           R"({"vin":"7SAYGDEE9PF000002","ts":5,"data":{"BatteryLevel":12,"Location":{"latitude":1,"longitude":2}}})"},
          {"feed", R"({"id":7,"ts":5,"name":"Door open"})"},
          {"drive", R"({"vin":"7SAYGDEE9PF000002"})"},
          {"api", R"({"ok":false})"},
          {"data", "not json"},
          {"feed", R"({"id":8,"ts":6})"},
          {"api", R"({"ok":true})"}}},
    };
    for (const auto& [name, messages] : cases) {
        SCOPED_TRACE(name);
        auto reset = [](AppModel& model) {
            model.setSummary(decode<Summary>(kTwoCars));
            model.setLatest(decode<Latest>(R"({"data":{"BatteryLevel":{"v":80,"ts":1},"Odometer":{"v":100,"ts":1}}})"));
            model.setEvents({});
            model.setAlertBadge(0);
        };
        AppModel oneByOne;
        AppModel batched;
        reset(oneByOne);
        reset(batched);
        for (const auto& [event, body] : messages) oneByOne.handleStreamEvent(event, body);

        SignalCount latest(&batched, &AppModel::latestChanged);
        SignalCount summary(&batched, &AppModel::summaryChanged);
        std::vector<StreamUpdate> batch;
        for (const auto& [event, body] : messages) batch.push_back(readStreamUpdate(event, body));
        batched.applyStreamBatch(std::move(batch));

        EXPECT_EQ(encode(*batched.latest()), encode(*oneByOne.latest()));
        EXPECT_EQ(encode(*batched.summary()), encode(*oneByOne.summary()));
        EXPECT_EQ(batched.events(), oneByOne.events());
        EXPECT_EQ(batched.alertBadge(), oneByOne.alertBadge());
        EXPECT_EQ(batched.apiOK(), oneByOne.apiOK());
        EXPECT_EQ(batched.fleet().live().size(), oneByOne.fleet().live().size());
        EXPECT_LE(latest.count(), 1);
        EXPECT_LE(summary.count(), 1);
    }
}

TEST_F(MessagesTest, MessagesThatDoNotReadOrNameAnotherCarLeaveTheSelectedCarAlone) {
    const std::string before = encode(*model_->latest());
    const std::pair<const char*, const char*> ignored[] = {
        {"data", R"({"vin":"5YJ3E7EB2NF000001","ts":"soon","data":{"BatteryLevel":1}})"},  // ts of another type
        {"Data", R"({"vin":"5YJ3E7EB2NF000001","data":{"BatteryLevel":1}})"},              // names compare exactly
        {"data", "not json"},
        {"data", R"({"vin":"7SAYGDEE9PF000002","data":{"BatteryLevel":1}})"},  // another car
        {"data", R"({"vin":"UNKNOWN0000000000","data":{"BatteryLevel":1}})"},  // a car not in the list
        {"vehicle_data", R"({"vin":"UNKNOWN0000000000"})"},
    };
    for (const auto& [event, body] : ignored) send(event, body);
    EXPECT_EQ(encode(*model_->latest()), before);
    EXPECT_EQ(model_->selectedVIN(), kNova);
    EXPECT_FALSE(model_->fleet().live().contains(kNova));  // the unread messages moved nothing
    EXPECT_FALSE(model_->selectCar("UNKNOWN0000000000"));  // a link naming an unknown car
    EXPECT_EQ(model_->selectedVIN(), kNova);
}

TEST_F(MessagesTest, StateDriveFeedAndApiMessages) {
    send("state", R"({"vin":"7SAYGDEE9PF000002","state":"asleep","ts":5})");
    EXPECT_EQ(model_->vehicles()[1].status, "asleep");
    EXPECT_EQ(model_->vehicles()[1].state_ts, 5);
    send("state", R"({"vin":"7SAYGDEE9PF000002","state":"online","ts":6})");
    EXPECT_EQ(model_->vehicles()[1].status, "parked");
    send("state", R"({"vin":"5YJ3E7EB2NF000001","state":"online","ts":7})");
    EXPECT_EQ(model_->latest()->state, (FieldEntry{JSONValue::string("online"), 7}));

    send("drive", R"({"vin":"7SAYGDEE9PF000002"})");
    EXPECT_EQ(model_->vehicles()[1].gear, JSONValue::string("P"));
    EXPECT_EQ(model_->vehicles()[1].status, "parked");

    send("feed", R"({"ts":2000000999,"name":null})");
    ASSERT_EQ(model_->events().size(), 1u);
    EXPECT_EQ(model_->events()[0].id, -999);
    EXPECT_EQ(model_->alertBadge(), 1);
    EXPECT_EQ(Store::shared().number("lastEventTs"), 2000000999);

    send("api", R"({"ok":false})");
    EXPECT_EQ(model_->apiOK(), false);
    send("api", "{}");
    EXPECT_EQ(model_->apiOK(), std::nullopt);
}

TEST_F(MessagesTest, TheEventListIsBounded) {
    for (int i = 1; i <= 520; ++i)
        send("feed", R"({"id":)" + std::to_string(i) + R"(,"ts":)" + std::to_string(i) + "}");
    ASSERT_EQ(model_->events().size(), AppModel::kMaxEvents);
    EXPECT_EQ(model_->events().front().id, 520);  // newest first
    EXPECT_EQ(model_->events().back().id, 21);
    EXPECT_EQ(model_->alertBadge(), 520);
}

TEST_F(MessagesTest, FleetFixAndConsumption) {
    send("data", R"({"vin":"7SAYGDEE9PF000002","ts":1000,"data":{"PackVoltage":400,"PackCurrent":-50,"VehicleSpeed":60,
                   "Location":{"latitude":59.3,"longitude":18.0},"BatteryLevel":79.5,"Gear":"D"}})");
    const FleetFix& fix = model_->fleet().live().at(kComet);
    EXPECT_EQ(fix.latitude, 59.3);
    EXPECT_NEAR(*fix.whPerKm, 20000 / 96.56064, 1e-9);
    EXPECT_EQ(fix.battery, 80);
    EXPECT_EQ(fix.gear, "D");
    EXPECT_EQ(model_->vehicles()[1].status, "driving");

    SignalCount fleet(&model_->fleet(), &FleetModel::liveChanged);
    send("data", R"({"vin":"7SAYGDEE9PF000002","ts":2000,"data":{"Location":{"latitude":1,"longitude":"2"}}})");
    EXPECT_EQ(fleet.count(), 0);  // a text longitude moves nothing, and nothing shown changed
    send("data", R"({"vin":"7SAYGDEE9PF000002","ts":70000,"data":{"GpsHeading":"90"}})");
    EXPECT_EQ(fleet.count(), 1);
    EXPECT_EQ(model_->fleet().live().at(kComet).heading, 90);

    model_->clearSession();  // another account must not see these cars move
    EXPECT_TRUE(model_->fleet().live().empty());
    EXPECT_EQ(fleet.count(), 2);
}

TEST_F(MessagesTest, ScrollingHoldsLiveValuesAndReleasesTheNewest) {
    SignalCount latest(model_.get(), &AppModel::latestChanged);
    scroll(true);
    send("data", R"({"vin":"5YJ3E7EB2NF000001","ts":50,"data":{"BatteryLevel":70}})");
    send("data", R"({"vin":"5YJ3E7EB2NF000001","ts":60,"data":{"InsideTemp":20}})");
    qv::test::settle(300);
    EXPECT_EQ(latest.count(), 0);
    EXPECT_EQ(signal("BatteryLevel").v, JSONValue::number(80));
    scroll(false);
    ASSERT_TRUE(qv::test::waitUntil([&] { return latest.count() == 1; }));
    EXPECT_EQ(signal("BatteryLevel").v, JSONValue::number(70));  // both messages merged
    EXPECT_EQ(signal("InsideTemp").v, JSONValue::number(20));
    EXPECT_FALSE(model_->heldLatest());
    EXPECT_FALSE(model_->heldApplyWaiting());
}

// A batch while the member scrolls: one held value, carrying every message of
// it; nothing shown moves and nothing says so until the pages are quiet, then
// the merged value lands with one announcement.
TEST_F(MessagesTest, ABatchWhileScrollingHoldsOneValueAndReleasesIt) {
    SignalCount latest(model_.get(), &AppModel::latestChanged);
    SignalCount held(model_.get(), &AppModel::heldLatestChanged);
    scroll(true);
    std::vector<StreamUpdate> batch;
    for (const char* body : {R"({"vin":"5YJ3E7EB2NF000001","ts":50,"data":{"BatteryLevel":70}})",
                             R"({"vin":"5YJ3E7EB2NF000001","ts":60,"data":{"InsideTemp":20}})",
                             R"({"vin":"5YJ3E7EB2NF000001","ts":70,"data":{"BatteryLevel":72}})"})
        batch.push_back(readStreamUpdate("data", body));
    model_->applyStreamBatch(std::move(batch));

    EXPECT_EQ(latest.count(), 0);
    EXPECT_EQ(held.count(), 1);
    EXPECT_EQ(signal("BatteryLevel").v, JSONValue::number(80));  // the shown value holds still
    EXPECT_FALSE(model_->latest()->data->contains("InsideTemp"));
    ASSERT_TRUE(model_->heldLatest());
    EXPECT_EQ(model_->heldLatest()->data->at("BatteryLevel"), (FieldEntry{JSONValue::number(72), 70}));
    EXPECT_EQ(model_->heldLatest()->data->at("InsideTemp").v, JSONValue::number(20));
    EXPECT_TRUE(model_->heldApplyWaiting());

    scroll(false);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !model_->heldApplyWaiting(); }));
    EXPECT_EQ(latest.count(), 1);
    EXPECT_FALSE(model_->heldLatest());
    EXPECT_EQ(signal("BatteryLevel"), (FieldEntry{JSONValue::number(72), 70}));
    EXPECT_EQ(signal("InsideTemp").v, JSONValue::number(20));
    EXPECT_EQ(signal("Odometer"), (FieldEntry{JSONValue::number(100), 1}));  // untouched
}

// The fleet map redraws once per batch, however many of its cars moved in it.
TEST_F(MessagesTest, ABatchMovesTheFleetWithOneAnnouncement) {
    SignalCount fleet(&model_->fleet(), &FleetModel::liveChanged);
    std::vector<StreamUpdate> batch;
    for (const char* body :
         {R"({"vin":"7SAYGDEE9PF000002","ts":1000,"data":{"Location":{"latitude":59.3,"longitude":18.0}}})",
          R"({"vin":"5YJ3E7EB2NF000001","ts":1000,"data":{"Location":{"latitude":52.5,"longitude":13.4}}})",
          R"({"vin":"7SAYGDEE9PF000002","ts":2000,"data":{"Location":{"latitude":59.4,"longitude":18.1}}})"})
        batch.push_back(readStreamUpdate("data", body));
    model_->applyStreamBatch(std::move(batch));
    EXPECT_EQ(fleet.count(), 1);
    EXPECT_EQ(model_->fleet().live().at(kComet).latitude, 59.4);
    EXPECT_EQ(model_->fleet().live().at(kNova).latitude, 52.5);

    // A batch that moves no car says nothing.
    std::vector<StreamUpdate> still;
    still.push_back(readStreamUpdate("data", R"({"vin":"7SAYGDEE9PF000002","ts":3000,"data":{"InsideTemp":20}})"));
    model_->applyStreamBatch(std::move(still));
    EXPECT_EQ(fleet.count(), 1);
}

// A held value must never land after the car or the session it belongs to is gone.
TEST_F(MessagesTest, AHeldValueIsDroppedWhenItsCarOrSessionEnds) {
    struct Case {
        const char* what;
        std::function<void(AppModel&)> change;
    };
    const Case cases[] = {
        {"another car selected", [](AppModel& model) { model.setSelectedVIN(kComet); }},
        {"signed out", [](AppModel& model) { model.clearSession(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model_->setSelectedVIN(kNova);
        model_->setSummary(decode<Summary>(kTwoCars));
        model_->setLatest(decode<Latest>(R"({"data":{"BatteryLevel":{"v":80}}})"));
        scroll(true);
        send("data", R"({"vin":"5YJ3E7EB2NF000001","ts":50,"data":{"BatteryLevel":11}})");
        ASSERT_TRUE(model_->heldLatest());
        c.change(*model_);
        scroll(false);
        qv::test::settle(300);
        EXPECT_FALSE(model_->heldLatest());
        const auto& latest = model_->latest();
        EXPECT_FALSE(latest && latest->data && latest->data->contains("BatteryLevel") &&
                     latest->data->at("BatteryLevel").v == JSONValue::number(11));
    }
}

TEST_F(MessagesTest, NewerDataWrittenDirectlyDropsAHeldValue) {
    signIn();
    answer("/api/app/latest/5YJ3E7EB2NF000001", R"({"data":{"BatteryLevel":{"v":55}}})");
    scroll(true);
    send("data", R"({"vin":"5YJ3E7EB2NF000001","ts":50,"data":{"BatteryLevel":11}})");
    ASSERT_TRUE(model_->heldLatest());
    send("vehicle_data", R"({"vin":"5YJ3E7EB2NF000001"})");
    ASSERT_TRUE(qv::test::waitUntil([&] { return signal("BatteryLevel").v == JSONValue::number(55); }));
    EXPECT_FALSE(model_->heldLatest());
    scroll(false);
    qv::test::settle(300);
    EXPECT_EQ(signal("BatteryLevel").v, JSONValue::number(55));
}

TEST_F(MessagesTest, ChangingTheSelectionClearsThePerCarFields) {
    model_->setDriving(DrivingInfo{});
    EXPECT_TRUE(model_->selectCar(kNova));  // already selected with values: nothing happens
    EXPECT_TRUE(model_->latest());
    EXPECT_TRUE(model_->selectCar(kComet));
    EXPECT_EQ(Store::shared().string("selectedVIN"), kComet);
    EXPECT_FALSE(model_->latest());
    EXPECT_FALSE(model_->driving());
}

TEST_F(MessagesTest, AShrinkingCarListMovesTheSelectionAndDropsTheCarsEvents) {
    send("feed", R"({"id":1,"vin":"5YJ3E7EB2NF000001","ts":1})");
    send("feed", R"({"id":2,"vin":"7SAYGDEE9PF000002","ts":2})");
    cachefiles::write("latest.5YJ3E7EB2NF000001", "{}");
    model_->setSummary(decode<Summary>(R"({"vehicles":[{"vin":"7SAYGDEE9PF000002"}]})"));
    EXPECT_EQ(model_->selectedVIN(), kComet);
    ASSERT_EQ(model_->events().size(), 1u);
    EXPECT_EQ(model_->events()[0].id, 2);
    EXPECT_FALSE(cachefiles::read("latest.5YJ3E7EB2NF000001"));

    model_->setSummary(std::nullopt);
    EXPECT_FALSE(Store::shared().contains("selectedVIN"));
    EXPECT_FALSE(model_->selectedCar());
}

TEST_F(MessagesTest, DrivingTelemetryOfTheSelectedCar) {
    model_->setDriving(decode<DrivingInfo>(R"({"driving":true})"));
    send("data", R"({"vin":"5YJ3E7EB2NF000001","ts":10,"data":{"PackVoltage":398.7}})");
    send("data", R"({"vin":"5YJ3E7EB2NF000001","ts":20,"data":{"PackCurrent":-123.4}})");
    EXPECT_EQ(model_->driving()->power, 49.2);
    EXPECT_EQ(model_->driving()->powerSource, "pack");
    send("data", R"({"vin":"5YJ3E7EB2NF000001","ts":30,"data":{"DrivePower":35}})");
    EXPECT_EQ(model_->driving()->power, 35);
    EXPECT_EQ(model_->driving()->powerSource, "car");
    for (bool down : {true, false, true})
        send("data", std::string(R"({"vin":"5YJ3E7EB2NF000001","ts":40,"data":{"BrakePedal":)") +
                         (down ? "true" : "false") + "}}");
    EXPECT_EQ(model_->drivingView().brakeFlashStamp(), 2);
    send("data", R"({"vin":"5YJ3E7EB2NF000001","ts":5,"data":{"VehicleSpeed":7}})");
    EXPECT_EQ(model_->drivingView().frameTs(), 40);  // never moves back
    send("data", R"({"vin":"5YJ3E7EB2NF000001","ts":50,"data":{"Gear":"P"}})");
    EXPECT_EQ(model_->driving()->driving, false);
    EXPECT_EQ(model_->vehicles()[0].gear, JSONValue::string("P"));
}

TEST(StreamTelemetry, NumbersOrNumericTexts) {
    EXPECT_EQ(numberOrNumericText(JSONValue::number(2.5)), 2.5);
    EXPECT_EQ(numberOrNumericText(JSONValue::string("18.0")), 18.0);
    EXPECT_EQ(numberOrNumericText(JSONValue::string(" 18")), std::nullopt);  // no leading space
    EXPECT_EQ(numberOrNumericText(JSONValue::string("18 km")), std::nullopt);
    EXPECT_EQ(numberOrNumericText(JSONValue::string("fast")), std::nullopt);
    EXPECT_EQ(numberOrNumericText(JSONValue::boolean(true)), std::nullopt);
    EXPECT_EQ(roundHalfAway(-2.5), -3);
}

}  // namespace
}  // namespace qv::app::test
