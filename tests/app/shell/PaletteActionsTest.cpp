// What each kind of palette row does to the router, the requests it hands to
// pages, the model and the palette.

#include <gtest/gtest.h>

#include "app/page/PageRequests.h"
#include "app/shell/PaletteActions.h"
#include "app/shell/SearchHits.h"
#include "core/model/OnDemandReader.h"
#include "support/TestHome.h"

namespace qv::app::shell {
namespace {

CommandSpec command(const std::string& name, std::optional<std::vector<std::string>> args = std::nullopt,
                    std::optional<bool> confirm = std::nullopt) {
    CommandSpec spec;
    spec.name = name;
    spec.label = "Label of " + name;
    spec.args = std::move(args);
    spec.confirm = confirm;
    return spec;
}

// The palette, reduced to what the actions touch, with a log of its answers.
class FakeHost : public PaletteHost {
public:
    AppModel& model() override { return model_; }
    Router& router() override { return router_; }
    CarCommandService& commands() override { return commands_; }
    void closePalette() override {
        router_.setShowSearch(false);
        log.push_back("close");
    }
    void askToConfirm(const CommandSpec& command) override { log.push_back("confirm " + command.name); }
    const std::vector<CommandSpec>& commandCatalogue() const override { return catalogue; }

    qv::test::TestHome home_;
    AppModel model_;
    Router router_;
    CarCommandService commands_{model_};
    std::vector<CommandSpec> catalogue = {command("door_lock"), command("door_unlock", std::nullopt, true),
                                          command("set_temps", std::vector<std::string>{"driver_temp"}, true),
                                          command("honk_horn", std::vector<std::string>{})};
    std::vector<std::string> log;
};

// The router's fields and the requests standing for the pages, as one text to compare.
std::string routerState(const Router& router) {
    const PageRequests& requests = router.requests();
    auto text = [&](const char* page, PageRequestKind kind) {
        const auto request = requests.standing(page, kind);
        return request ? request->text.toStdString() : std::string("-");
    };
    const auto command = requests.standing("controls", PageRequestKind::command);
    const std::string argument = command && command->argument ? command->argument->toStdString() : "-";
    return "dest=" + destId(router.dest()).toStdString() +
           " more=" + moreDestRawValue(router.moreDest()).toStdString() +
           " data=" + text("data", PageRequestKind::query) + " alert=" + text("alerts", PageRequestKind::query) +
           " charge=" + text("charges", PageRequestKind::query) + " drive=" + text("drives", PageRequestKind::query) +
           " cmd=" + text("controls", PageRequestKind::command) + " arg=" + argument +
           " anchor=" + text("settings", PageRequestKind::settingsAnchor) +
           " search=" + (router.showSearch() ? "on" : "off");
}

TEST(PaletteActions, EachRowKindSetsItsRouterFieldsAndCloses) {
    struct Case {
        const char* kind;
        HitAction action;
        std::string router;
    };
    SearchFeature entry;
    entry.id = "x";
    const Case cases[] = {
        {"page", hit::OpenPage{Dest::drives},
         "dest=drives more=settings data=- alert=- charge=- drive=- cmd=- arg=- anchor=- search=off"},
        {"more page", hit::OpenPage{Dest::data},
         "dest=data more=data data=- alert=- charge=- drive=- cmd=- arg=- anchor=- search=off"},
        {"setting", hit::OpenSetting{entry, "display"},
         "dest=settings more=settings data=- alert=- charge=- drive=- cmd=- arg=- anchor=display search=off"},
        // A rule is the settings' too: the page pushes the rules at it.
        {"rule", hit::OpenSetting{entry, "rule:lowBattery"},
         "dest=settings more=settings data=- alert=- charge=- drive=- cmd=- arg=- anchor=rule:lowBattery search=off"},
        {"field", hit::OpenWithQuery{Dest::data, "BatteryLevel"},
         "dest=data more=data data=BatteryLevel alert=- charge=- drive=- cmd=- arg=- anchor=- search=off"},
        {"event", hit::OpenWithQuery{Dest::alerts, "Event"},
         "dest=alerts more=alerts data=- alert=Event charge=- drive=- cmd=- arg=- anchor=- search=off"},
        {"charge", hit::OpenCharges{QStringLiteral("Garage")},
         "dest=charges more=settings data=- alert=- charge=Garage drive=- cmd=- arg=- anchor=- search=off"},
        // The page is still handed a search: an empty one.
        {"charge without place", hit::OpenCharges{std::nullopt},
         "dest=charges more=settings data=- alert=- charge= drive=- cmd=- arg=- anchor=- search=off"},
        {"drive", hit::OpenDrives{std::nullopt, QStringLiteral("Office")},
         "dest=drives more=settings data=- alert=- charge=- drive=Office cmd=- arg=- anchor=- search=off"},
        {"drive with start", hit::OpenDrives{QStringLiteral("Home"), QStringLiteral("Office")},
         "dest=drives more=settings data=- alert=- charge=- drive=Home cmd=- arg=- anchor=- search=off"},
        {"command with arguments", hit::ChooseCommand{command("set_temps")},
         "dest=controls more=settings data=- alert=- charge=- drive=- cmd=set_temps arg=- anchor=- search=off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        FakeHost host;
        host.router_.setShowSearch(true);
        // A command replaces the one standing, argument and all; nothing else touches it.
        host.router_.requests().send("controls", PageRequest::command("door_lock", QStringLiteral("left over")));
        runHitAction(c.action, host);
        std::string expected = c.router;
        if (!std::holds_alternative<hit::ChooseCommand>(c.action))
            expected.replace(expected.find("cmd=- arg=-"), 11, "cmd=door_lock arg=left over");
        EXPECT_EQ(routerState(host.router_), expected);
        EXPECT_EQ(host.log, std::vector<std::string>{"close"});
    }
}

TEST(PaletteActions, NotificationRulesOpenTheSettingsWithTheirAnchor) {
    SearchFeature entry;
    entry.id = "x";
    for (const char* anchor : {"rules", "rule:lowBattery"}) {
        FakeHost host;
        runHitAction(hit::OpenSetting{entry, anchor}, host);
        EXPECT_EQ(host.router_.dest(), Dest::settings) << anchor;
        EXPECT_TRUE(host.router_.pushed(Dest::alerts).empty()) << anchor;
        const auto request = host.router_.requests().standing("settings", PageRequestKind::settingsAnchor);
        ASSERT_TRUE(request) << anchor;
        EXPECT_EQ(request->text, QString::fromUtf8(anchor));
    }
}

TEST(PaletteActions, AnAnchorNoSectionHasIsRefusedAndThePaletteStays) {
    SearchFeature entry;
    entry.id = "x";
    for (const char* anchor : {"units", "rule:", ""}) {
        FakeHost host;
        host.router_.setShowSearch(true);
        const std::string before = routerState(host.router_);
        EXPECT_FALSE(openSetting(host, anchor)) << anchor;
        EXPECT_EQ(routerState(host.router_), before) << anchor;
        EXPECT_TRUE(host.log.empty()) << anchor;
    }
}

// Return on the row that the typed words name opens that row's own page (one
// pushed over the settings), not the section that lists it.
TEST(PaletteActions, TheToolNamedOpensItsOwnPage) {
    struct Case {
        const char* query;
        const char* page;
    };
    const Case cases[] = {{"tunnel", "tunnel"}, {"API & AI usage", "usage"}, {"access log", "accesslog"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        FakeHost host;
        host.model_.setSummary(decode<Summary>(R"({"vehicles":[],"settings":{"is_admin":true}})"));
        host.router_.setShowSearch(true);
        SearchState state;
        state.query = QString::fromUtf8(c.query);
        const auto hits = flatHits(hitGroups(host.model_, state));
        ASSERT_FALSE(hits.empty());
        runHitAction(hits.front().action, host);
        EXPECT_EQ(host.router_.dest(), Dest::settings);
        EXPECT_EQ(host.router_.pushed(Dest::settings), std::vector<QString>{QString::fromUtf8(c.page)});
        EXPECT_FALSE(host.router_.requests().standing("settings", PageRequestKind::settingsAnchor))
            << "the page opened, not the tools' list";
        EXPECT_EQ(host.log, std::vector<std::string>{"close"});
    }
}

// An entry naming a page the window does not have still leads to its section.
TEST(PaletteActions, AnEntryOfAnUnknownPageOpensItsSection) {
    SearchFeature entry;
    entry.id = "x";
    entry.page = "no-such-page";
    FakeHost host;
    runHitAction(hit::OpenSetting{entry, "tools"}, host);
    EXPECT_EQ(host.router_.dest(), Dest::settings);
    EXPECT_TRUE(host.router_.pushed(Dest::settings).empty());
    const auto request = host.router_.requests().standing("settings", PageRequestKind::settingsAnchor);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->text, "tools");
    EXPECT_EQ(host.log, std::vector<std::string>{"close"});
}

TEST(PaletteActions, ASeededRowReseedsEvenWithTheSameText) {
    FakeHost host;
    const HitAction field = hit::OpenWithQuery{Dest::data, "BatteryLevel"};
    std::vector<std::string> log;
    QObject::connect(&host.router_.requests(), &PageRequests::sent,
                     [&](const QString& page, const PageRequest& request) {
                         log.push_back(page.toStdString() + " takes " + request.text.toStdString());
                     });
    QObject::connect(&host.router_, &Router::destChanged,
                     [&] { log.push_back("shows " + destId(host.router_.dest()).toStdString()); });
    runHitAction(field, host);
    runHitAction(field, host);
    // Handed before the page is shown, so that a page made by the showing finds it.
    EXPECT_EQ(log, (std::vector<std::string>{"data takes BatteryLevel", "shows data", "data takes BatteryLevel"}));
}

TEST(PaletteActions, CommandsAreConfirmedAndOnlyTheServersOwn) {
    struct Case {
        const char* why;
        CommandSpec command;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"asks for confirmation", command("door_unlock", std::nullopt, true), {"confirm door_unlock"}},
        // A command that does not ask is still confirmed from the palette.
        {"confirm absent", command("door_lock"), {"confirm door_lock"}},
        {"empty argument list", command("honk_horn"), {"confirm honk_horn"}},
        // The server's list decides: a row's stale copy without arguments still goes to Controls.
        {"arguments per the server", command("set_temps"), {"close"}},
        {"not in the server's list", command("remote_boombox"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        FakeHost host;
        chooseCommand(host, c.command);
        EXPECT_EQ(host.log, c.log);
    }
}

TEST(PaletteActions, SendingNeedsACarAndAServerCommand) {
    FakeHost host;
    host.router_.setShowSearch(true);
    EXPECT_FALSE(sendConfirmedCommand(host, command("door_lock")));  // no car selected
    EXPECT_TRUE(host.log.empty());
    EXPECT_TRUE(host.router_.showSearch());

    host.model_.setSummary(decode<Summary>(R"({"vehicles":[{"vin":"5YJ3E7EB2NF000001"}]})"));
    EXPECT_FALSE(sendConfirmedCommand(host, command("remote_boombox")));
    EXPECT_TRUE(host.log.empty());
}

TEST(PaletteActions, ChoosingACarSelectsItAndKeepsThePage) {
    FakeHost host;
    host.model_.setSummary(
        decode<Summary>(R"({"vehicles":[{"vin":"5YJ3E7EB2NF000001"},{"vin":"7SAYGDEE9PF000002"}]})"));
    host.router_.go(Dest::charges);
    runHitAction(hit::ChooseCar{decode<Vehicle>(R"({"vin":"7SAYGDEE9PF000002"})")}, host);
    EXPECT_EQ(host.model_.selectedVIN(), "7SAYGDEE9PF000002");
    EXPECT_EQ(host.router_.dest(), Dest::charges);
    EXPECT_EQ(host.log, std::vector<std::string>{"close"});
}

TEST(PaletteActions, KeyHints) { EXPECT_EQ(keyHints(), (QStringList{"↑↓ navigate", "↵ open", "esc close"})); }

}  // namespace
}  // namespace qv::app::shell
