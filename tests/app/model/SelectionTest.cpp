// The selected car: held in memory, persisted in the store, and announced
// once for every change of the car that counts as selected.

#include "app/model/CachedCarState.h"
#include "app/model/ModelFixture.h"
#include "core/model/OnDemandReader.h"

namespace qv::app::test {
namespace {

constexpr const char* kTwoCars = R"({"vehicles":[{"vin":"5YJ3E7EB2NF000001"},{"vin":"7SAYGDEE9PF000002"}]})";
constexpr const char* kNovaOnly = R"({"vehicles":[{"vin":"5YJ3E7EB2NF000001"}]})";
constexpr const char* kCometOnly = R"({"vehicles":[{"vin":"7SAYGDEE9PF000002"}]})";

class SelectionTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        QObject::connect(model_.get(), &AppModel::selectedCarChanged, &context_, [this] {
            const auto car = model_->selectedCar();
            announced_.push_back(car ? car->vin : "none");
        });
    }
    // The selections announced since the last call.
    std::vector<std::string> announced() { return std::exchange(announced_, {}); }

    QObject context_;
    std::vector<std::string> announced_;
};

using Log = std::vector<std::string>;

TEST_F(SelectionTest, AnnouncedOnEveryChangeAndOnlyThen) {
    struct Step {
        const char* what;
        std::function<void(AppModel&)> act;
        Log expected;
    };
    const Step steps[] = {
        {"the first car list selects its first car",
         [](AppModel& m) { m.setSummary(decode<Summary>(kTwoCars)); },
         {kNova}},
        {"the same list again", [](AppModel& m) { m.setSummary(decode<Summary>(kTwoCars)); }, {}},
        {"the member picks another car", [](AppModel& m) { EXPECT_TRUE(m.selectCar(kComet)); }, {kComet}},
        {"picking it again", [](AppModel& m) { EXPECT_TRUE(m.selectCar(kComet)); }, {}},
        // A link or a message may name a car this account does not have.
        {"an unknown car is refused", [](AppModel& m) { EXPECT_FALSE(m.selectCar("UNKNOWN0000000000")); }, {}},
        {"a list without the selected car moves the selection",
         [](AppModel& m) { m.setSummary(decode<Summary>(kNovaOnly)); },
         {kNova}},
        {"a change in place that keeps the car",
         [](AppModel& m) {
             m.modifySummary([](std::optional<Summary>& summary) { (*summary->vehicles)[0].status = "parked"; });
         },
         {}},
        {"sign-out", [](AppModel& m) { m.clearSession(); }, {"none"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*model_);
        EXPECT_EQ(announced(), step.expected);
    }
}

TEST_F(SelectionTest, PersistedWhenItChangesAndForgottenAtSignOut) {
    model_->setSummary(decode<Summary>(kTwoCars));
    // The first car, shown though nobody picked it, is stored for the programs that read the store.
    EXPECT_EQ(Store::shared().string("selectedVIN"), kNova);
    ASSERT_TRUE(model_->selectCar(kComet));
    EXPECT_EQ(Store::shared().string("selectedVIN"), kComet);

    // The next start reads the choice once.
    AppModel next;
    next.setSummary(decode<Summary>(kTwoCars));
    EXPECT_EQ(next.selectedVIN(), kComet);

    model_->setSummary(decode<Summary>(kNovaOnly));
    EXPECT_EQ(Store::shared().string("selectedVIN"), kNova);
    model_->clearSession();
    EXPECT_FALSE(Store::shared().contains("selectedVIN"));
    EXPECT_FALSE(model_->selectedVIN());
}

TEST_F(SelectionTest, TheShownFirstCarNeverOverwritesAStoredPick) {
    // Another program stored a pick after this model read the store.
    Store::shared().set("selectedVIN", kComet);
    model_->setSummary(decode<Summary>(kTwoCars));
    EXPECT_EQ(Store::shared().string("selectedVIN"), kComet);
}

TEST_F(SelectionTest, HeldInMemoryAndReadAgainAtSignIn) {
    model_->setSummary(decode<Summary>(kTwoCars));
    // Another program writing the store does not move a running selection…
    Store::shared().set("selectedVIN", kComet);
    EXPECT_EQ(model_->selectedVIN(), kNova);
    EXPECT_EQ(announced(), (Log{kNova}));

    // …but a sign-in starts from the stored choice.
    signIn();
    writeCache("summary", kCometOnly);
    model_->setSummary(std::nullopt);
    Store::shared().set("selectedVIN", kComet);
    bool done = false;
    model_->bootstrap([&] { done = true; });
    EXPECT_EQ(model_->selectedVIN(), kComet);
    ASSERT_TRUE(qv::test::waitUntil([&] { return done; }, 5000));
    EXPECT_EQ(model_->selectedVIN(), kComet);
}

}  // namespace
}  // namespace qv::app::test
