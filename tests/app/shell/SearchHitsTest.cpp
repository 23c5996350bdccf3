// The palette's local rows: pages, catalogue entries, cars and commands, and
// the order of the groups.

#include <gtest/gtest.h>

#include "app/page/SearchText.h"
#include "app/shell/SearchHits.h"
#include "core/model/Account.h"
#include "core/model/OnDemandReader.h"
#include "core/model/User.h"
#include "support/TestHome.h"

namespace qv::app::shell {
namespace {

std::vector<QString> ids(const std::vector<Hit>& hits) {
    std::vector<QString> out;
    for (const auto& hit : hits) out.push_back(hit.id);
    return out;
}
std::vector<QString> titles(const std::vector<HitGroup>& groups) {
    std::vector<QString> out;
    for (const auto& group : groups) out.push_back(group.title);
    return out;
}

// Two cars, a connected Tesla account with command scopes, an administrator.
constexpr const char* kSummary = R"({
  "vehicles":[{"vin":"5YJ3E7EB2NF000001","name":"Nova","state":"online","can_control":true},
              {"vin":"7SAYGDEE9PF000002","state":null,"can_control":true},
              {"vin":"7SAYGDEE9PF000003","name":"Comet","state":"asleep"}],
  "tesla":{"connected":true,"scopes":["vehicle_device_data","vehicle_cmds"]},
  "settings":{"is_admin":false}})";

CommandSpec command(const std::string& name, const std::string& label, std::optional<std::string> group = "Security",
                    std::optional<std::string> scope = "vehicle_cmds") {
    CommandSpec spec;
    spec.name = name;
    spec.label = label;
    spec.group = std::move(group);
    spec.scope = std::move(scope);
    return spec;
}

class SearchHitsTest : public ::testing::Test {
protected:
    void SetUp() override { setSummary(kSummary); }
    void setSummary(const char* json) { model_.setSummary(decode<Summary>(json)); }
    void patch(const std::function<void(Summary&)>& change) {
        model_.modifySummary([&](std::optional<Summary>& summary) { change(*summary); });
    }

    qv::test::TestHome home_;
    AppModel model_;
    std::vector<SearchFeature> catalog_ = parseSearchCatalog(R"([
      {"id":"units","title":"Units","keywords":"km miles","platforms":["linux"],"native":"display"},
      {"id":"curves","title":"Charge curves","keywords":"power","platforms":["linux"],"page":"charges","native":"x"},
      {"id":"settings-page","title":"All settings","keywords":"","platforms":["linux"],"page":"settings","native":"y"},
      {"id":"lost","title":"Lost units","keywords":"","platforms":["linux"],"page":"garage"}])");
};

TEST(SearchText, FoldingIgnoresCaseAndAccents) {
    struct Case {
        const char* text;
        const char* folded;
    };
    const Case cases[] = {{"Élan", "elan"}, {"ALÉRTS", "alerts"}, {"Straße", "straße"}, {"naïve Café", "naive cafe"}};
    for (const Case& c : cases) EXPECT_EQ(foldForSearch(QString::fromUtf8(c.text)), QString::fromUtf8(c.folded));
    EXPECT_EQ(searchWords(QStringLiteral("  Gno\tDIA \n")), (QStringList{"gno", "dia"}));
    EXPECT_TRUE(searchWords(QStringLiteral("   ")).isEmpty());
}

TEST_F(SearchHitsTest, PagesMatchTheirTitlesOnly) {
    struct Case {
        const char* query;
        std::vector<QString> expected;
    };
    const std::vector<QString> all = {"page.dashboard", "page.map",      "page.charges",  "page.drives",
                                      "page.controls",  "page.data",     "page.graphs",   "page.automations",
                                      "page.alerts",    "page.settings", "page.diagnosis"};
    const Case cases[] = {
        {"", all},     // an empty query lists every page
        {"   ", all},  // blanks are no words: everything matches
        {"diagn", {"page.diagnosis"}},
        {"gno dia", {"page.diagnosis"}},  // words in any order
        {"alérts", {"page.alerts"}},      // accents folded
        {"map set", {}},                  // no title holds both
        {"dashboard", {"page.dashboard"}},
        {"charges", {"page.charges"}},
        {"a",
         {"page.dashboard", "page.map", "page.charges", "page.data", "page.graphs", "page.automations", "page.alerts",
          "page.diagnosis"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(ids(pageHits(QString::fromUtf8(c.query))), c.expected);
    }
    const Hit charges = pageHits(QStringLiteral("charges")).front();
    EXPECT_EQ(charges.title, "Charges");
    EXPECT_EQ(charges.subtitle, "page");
    EXPECT_EQ(charges.symbol, destSymbol(Dest::charges));
    EXPECT_EQ(charges.action, HitAction(hit::OpenPage{Dest::charges}));
}

TEST_F(SearchHitsTest, CatalogueEntriesBecomePageOrSettingsRows) {
    SearchState state{QStringLiteral("units"), {}, std::nullopt, &catalog_};
    auto hits = featureHits(state, false);
    ASSERT_EQ(ids(hits), (std::vector<QString>{"setting.units"}));  // "lost" names no page and no section
    EXPECT_EQ(hits[0].subtitle, "Settings");
    EXPECT_EQ(hits[0].symbol, "gearshape");
    EXPECT_EQ(std::get<hit::OpenSetting>(hits[0].action).anchor, "display");

    state.query = QStringLiteral("curves");
    hits = featureHits(state, false);
    ASSERT_EQ(ids(hits), (std::vector<QString>{"feature.curves"}));  // a page wins over the section
    EXPECT_EQ(hits[0].subtitle, "Charges");
    EXPECT_EQ(hits[0].action, HitAction(hit::OpenPage{Dest::charges}));

    state.query = QStringLiteral("all settings");
    EXPECT_EQ(featureHits(state, false)[0].action, HitAction(hit::OpenPage{Dest::settings}));  // no anchor
    state.query.clear();
    EXPECT_TRUE(featureHits(state, false).empty());
}

TEST_F(SearchHitsTest, CarsNeedTwoAndAQuery) {
    auto hits = carHits(model_, QStringLiteral("7SAY"));
    ASSERT_EQ(ids(hits), (std::vector<QString>{"car.7SAYGDEE9PF000002", "car.7SAYGDEE9PF000003"}));
    EXPECT_EQ(hits[0].title, "7SAYGDEE9PF000002");  // no name: the VIN
    EXPECT_EQ(hits[0].subtitle, "car");             // no state
    EXPECT_EQ(hits[1].title, "Comet");
    EXPECT_EQ(hits[1].subtitle, "Asleep");
    EXPECT_EQ(hits[0].symbol, "car.fill");

    hits = carHits(model_, QStringLiteral("nova"));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].subtitle, "current car");  // the first car is the selected one
    EXPECT_EQ(carHits(model_, QStringLiteral("   ")).size(), 3u);
    EXPECT_TRUE(carHits(model_, QString()).empty());

    setSummary(R"({"vehicles":[{"vin":"5YJ3E7EB2NF000001","name":"Nova"}]})");
    EXPECT_TRUE(carHits(model_, QStringLiteral("nova")).empty());  // one car: nothing to choose
}

TEST_F(SearchHitsTest, WhetherCommandsAreOffered) {
    struct Case {
        const char* why;
        std::function<void(Summary&)> change;
        bool offered;
    };
    const Case cases[] = {
        {"connected, command scope", [](Summary&) {}, true},
        {"demo", [](Summary& s) { s.settings->user = decode<User>(R"({"demo":true})"); }, false},
        {"not connected", [](Summary& s) { s.tesla->connected = false; }, false},
        {"connection unknown", [](Summary& s) { s.tesla->connected.reset(); }, false},
        {"no Tesla state", [](Summary& s) { s.tesla.reset(); }, false},
        {"no scopes", [](Summary& s) { s.tesla->scopes.reset(); }, true},
        {"empty scopes", [](Summary& s) { s.tesla->scopes = std::vector<std::string>{}; }, true},
        {"no command scope", [](Summary& s) { s.tesla->scopes = std::vector<std::string>{"vehicle_device_data"}; },
         false},
        {"no control, member", [](Summary& s) { (*s.vehicles)[0].can_control = false; }, false},
        {"no control, admin",
         [](Summary& s) {
             (*s.vehicles)[0].can_control = false;
             s.settings->is_admin = true;
         },
         true},
        {"control unknown", [](Summary& s) { (*s.vehicles)[0].can_control.reset(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        setSummary(kSummary);
        patch(c.change);
        EXPECT_EQ(canSendCommands(model_), c.offered);
    }
    model_.setSummary(std::nullopt);
    EXPECT_FALSE(canSendCommands(model_));
}

TEST_F(SearchHitsTest, CommandsPassTheScopesMatchAndStopAtEight) {
    SearchState state;
    state.query = QStringLiteral("security");
    for (int i = 0; i < 9; ++i)
        state.commands.push_back(command("c" + std::to_string(i), "Command " + std::to_string(i)));
    state.commands.insert(state.commands.begin(),
                          command("charge_port", "Open port", "Security", "vehicle_charging_cmds"));
    state.commands.insert(state.commands.begin() + 1, command("beep", "Beep", "Security", std::nullopt));
    auto hits = commandHits(model_, state);
    // The port command's scope is not granted; an unscoped command passes; eight at most.
    EXPECT_EQ(ids(hits),
              (std::vector<QString>{"cmd.beep", "cmd.c0", "cmd.c1", "cmd.c2", "cmd.c3", "cmd.c4", "cmd.c5", "cmd.c6"}));
    EXPECT_EQ(hits[1].title, "Command 0");
    EXPECT_EQ(hits[1].subtitle, "security");
    EXPECT_EQ(hits[1].symbol, "paperplane.fill");

    state.query = QStringLiteral("c3");  // by name
    EXPECT_EQ(ids(commandHits(model_, state)), (std::vector<QString>{"cmd.c3"}));
    CommandSpec bare;
    bare.name = "honk_horn";
    state.commands = {bare};
    state.query = QStringLiteral("honk");
    hits = commandHits(model_, state);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].title, "honk_horn");
    EXPECT_EQ(hits[0].subtitle, "command");
    state.query.clear();
    EXPECT_TRUE(commandHits(model_, state).empty());
}

TEST_F(SearchHitsTest, GroupsComeInTheirOrderAndEmptyOnesAreLeftOut) {
    SearchState state{QStringLiteral("c"), {command("lock", "Lock car")}, std::nullopt, &catalog_};
    state.catalog = &catalog_;
    state.remote = decode<SearchResponse>(
        R"({"groups":[{"kind":"event","title":"Events","items":[{"name":"Car locked"}]},
                      {"kind":"drive","items":["skipped"]}]})");
    auto groups = hitGroups(model_, state);
    EXPECT_EQ(titles(groups),
              (std::vector<QString>{"Jump to", "Settings & features", "Cars", "Send to the car", "Events"}));
    const auto all = flatHits(groups);
    EXPECT_EQ(all.front().id, "page.charges");
    EXPECT_EQ(all.back().id, "event.Car locked.0");
    EXPECT_EQ(indexOfHit(all, "cmd.lock"), std::optional<int>(int(all.size()) - 2));

    state.query.clear();
    state.remote.reset();
    EXPECT_EQ(titles(hitGroups(model_, state)), std::vector<QString>{"Jump to"});
}

}  // namespace
}  // namespace qv::app::shell
