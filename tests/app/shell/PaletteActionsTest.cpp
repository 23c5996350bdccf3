// What each kind of palette row does to the router, the model and the palette.

#include <gtest/gtest.h>

#include "app/shell/PaletteActions.h"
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
    void closePalette() override {
        router_.setShowSearch(false);
        log.push_back("close");
    }
    void askToConfirm(const CommandSpec& command) override { log.push_back("confirm " + command.name); }
    const std::vector<CommandSpec>& commandCatalogue() const override { return catalogue; }

    qv::test::TestHome home_;
    AppModel model_;
    Router router_;
    std::vector<CommandSpec> catalogue = {command("door_lock"), command("door_unlock", std::nullopt, true),
                                          command("set_temps", std::vector<std::string>{"driver_temp"}, true),
                                          command("honk_horn", std::vector<std::string>{})};
    std::vector<std::string> log;
};

// The router's fields, as one text to compare.
std::string routerState(const Router& router) {
    auto text = [](const std::optional<QString>& value) { return value ? value->toStdString() : std::string("-"); };
    return "dest=" + destId(router.dest()).toStdString() +
           " more=" + moreDestRawValue(router.moreDest()).toStdString() +
           " data=" + router.query(RouterQuery::data).toStdString() +
           " alert=" + router.query(RouterQuery::alert).toStdString() +
           " charge=" + router.query(RouterQuery::charge).toStdString() +
           " drive=" + router.query(RouterQuery::drive).toStdString() + " cmd=" + text(router.pendingCommand()) +
           " arg=" + text(router.pendingArgument()) + " anchor=" + text(router.settingsAnchor()) +
           " stamp=" + std::to_string(router.queryStamp()) + " search=" + (router.showSearch() ? "on" : "off");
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
         "dest=drives more=settings data= alert= charge= drive= cmd=- arg=- anchor=- stamp=0 search=off"},
        {"more page", hit::OpenPage{Dest::data},
         "dest=data more=data data= alert= charge= drive= cmd=- arg=- anchor=- stamp=0 search=off"},
        {"setting", hit::OpenSetting{entry, "rule:lowBattery"},
         "dest=settings more=settings data= alert= charge= drive= cmd=- arg=- anchor=rule:lowBattery stamp=0 search=off"},
        {"field", hit::OpenWithQuery{RouterQuery::data, Dest::data, "BatteryLevel"},
         "dest=data more=data data=BatteryLevel alert= charge= drive= cmd=- arg=- anchor=- stamp=1 search=off"},
        {"event", hit::OpenWithQuery{RouterQuery::alert, Dest::alerts, "Event"},
         "dest=alerts more=alerts data= alert=Event charge= drive= cmd=- arg=- anchor=- stamp=1 search=off"},
        {"charge", hit::OpenCharges{QStringLiteral("Garage")},
         "dest=charges more=settings data= alert= charge=Garage drive= cmd=- arg=- anchor=- stamp=1 search=off"},
        {"charge without place", hit::OpenCharges{std::nullopt},
         "dest=charges more=settings data= alert= charge= drive= cmd=- arg=- anchor=- stamp=1 search=off"},
        {"drive", hit::OpenDrives{std::nullopt, QStringLiteral("Office")},
         "dest=drives more=settings data= alert= charge= drive=Office cmd=- arg=- anchor=- stamp=1 search=off"},
        {"drive with start", hit::OpenDrives{QStringLiteral("Home"), QStringLiteral("Office")},
         "dest=drives more=settings data= alert= charge= drive=Home cmd=- arg=- anchor=- stamp=1 search=off"},
        {"command with arguments", hit::ChooseCommand{command("set_temps")},
         "dest=controls more=settings data= alert= charge= drive= cmd=set_temps arg=- anchor=- stamp=0 search=off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        FakeHost host;
        host.router_.setShowSearch(true);
        host.router_.setPendingArgument(QStringLiteral("left over"));  // a command clears it; nothing else touches it
        runHitAction(c.action, host);
        std::string expected = c.router;
        if (!std::holds_alternative<hit::ChooseCommand>(c.action))
            expected.replace(expected.find("arg=-"), 5, "arg=left over");
        EXPECT_EQ(routerState(host.router_), expected);
        EXPECT_EQ(host.log, std::vector<std::string>{"close"});
    }
}

TEST(PaletteActions, ASeededRowReseedsEvenWithTheSameText) {
    FakeHost host;
    const HitAction field = hit::OpenWithQuery{RouterQuery::data, Dest::data, "BatteryLevel"};
    int seeded = 0;
    QObject::connect(&host.router_, &Router::queryStampChanged, [&] {
        // A page seeds when the stamp moves: the text must already be there.
        EXPECT_EQ(host.router_.query(RouterQuery::data), "BatteryLevel");
        ++seeded;
    });
    runHitAction(field, host);
    runHitAction(field, host);
    EXPECT_EQ(seeded, 2);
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
    host.model_.setSummary(decode<Summary>(
        R"({"vehicles":[{"vin":"5YJ3E7EB2NF000001"},{"vin":"7SAYGDEE9PF000002"}]})"));
    host.router_.go(Dest::charges);
    runHitAction(hit::ChooseCar{decode<Vehicle>(R"({"vin":"7SAYGDEE9PF000002"})")}, host);
    EXPECT_EQ(host.model_.selectedVIN(), "7SAYGDEE9PF000002");
    EXPECT_EQ(host.router_.dest(), Dest::charges);
    EXPECT_EQ(host.log, std::vector<std::string>{"close"});
}

TEST(PaletteActions, KeyHints) {
    EXPECT_EQ(keyHints(), (QStringList{"↑↓ navigate", "↵ open", "esc close"}));
}

}  // namespace
}  // namespace qv::app::shell
