// `quorvel intent` as scripts meet it: the command line read into a request,
// the card as aligned text and JSON, and the built program run as a process
// for its help, its sentences on the right stream and its exit codes.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "app/model/AppModel.h"
#include "app/services/intents/IntentCli.h"
#include "core/json/Json.h"
#include "core/model/Account.h"
#include "core/net/API.h"
#include "core/net/CarCalls.h"
#include "core/net/SessionCalls.h"
#include "core/store/Store.h"
#include "core/url/Url.h"
#include "support/DecimalCommaLocale.h"
#include "support/DevServerProcess.h"
#include "support/PrivateKeyring.h"

namespace qv::app::intents {
namespace intent_cli_test {

struct Ran {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built program in a home of its own, with stdin not a terminal.
Ran runQuorvel(const QStringList& arguments) {
    QTemporaryDir home;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUORVEL_HOME"), home.path());
    environment.remove(QStringLiteral("QUORVEL_SERVER_URL"));
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral(QUORVEL_APP), QStringList{QStringLiteral("intent")} + arguments);
    EXPECT_TRUE(process.waitForFinished(20000));
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

IntentCommandLine parsed(const std::vector<std::string>& arguments) { return parseIntentCommandLine(arguments); }

TEST(IntentCommandLineTest, WordsAndOptionsBecomeTheRequest) {
    const auto climate = parsed({"climate", "off", "--car", "Nova", "--json"});
    ASSERT_FALSE(climate.error) << *climate.error;
    EXPECT_EQ(climate.request.kind, IntentKind::climate);
    EXPECT_EQ(climate.request.power, ClimatePower::off);
    EXPECT_EQ(climate.request.car, (CarEntity{"Nova", "Nova"}));
    EXPECT_TRUE(climate.json);

    const auto fresh = parsed({"climate", "--temperature", "72"});
    EXPECT_EQ(fresh.request.power, ClimatePower::on) << "on unless told otherwise";
    EXPECT_EQ(fresh.request.temperature, 72);
    EXPECT_EQ(parsed({"signal"}).request.signal, CarSignal::flash) << "a fresh signal flashes";
    EXPECT_EQ(parsed({"honk"}).request.signal, CarSignal::honk);
    EXPECT_EQ(parsed({"trunk", "front", "trunk"}).request.which, TrunkChoice::frunk);
    EXPECT_EQ(parsed({"charge", "limit", "80"}).request.percent, 80);
    EXPECT_EQ(parsed({"charge-limit", "--percent", "90"}).request.percent, 90);
    EXPECT_EQ(parsed({"charge", "port", "close"}).request.portAction, ChargePortAction::close);
    EXPECT_EQ(parsed({"charge", "stop"}).request.chargingAction, ChargingAction::stop);
    EXPECT_FALSE(parsed({"charge-limit"}).request.percent) << "asked for when it runs";

    for (const auto& wrong : std::vector<std::vector<std::string>>{{},
                                                                   {"fly"},
                                                                   {"status", "--car"},
                                                                   {"climate", "sideways"},
                                                                   {"charge-limit", "80.5"},
                                                                   {"climate", "--temperature", "warm"},
                                                                   {"lock", "--force"}})
        EXPECT_TRUE(parsed(wrong).error.has_value()) << ::testing::PrintToString(wrong);
}

// Numbers on the command line are read the one way, whatever the locale: a
// comma locale's reader would stop at "21" and refuse "21.5".
TEST(IntentCommandLineTest, NumbersReadTheSameUnderACommaLocale) {
    const qv::test::DecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(parsed({"climate", "--temperature", "21.5"}).request.temperature, 21.5);
    EXPECT_EQ(parsed({"charge-limit", "80"}).request.percent, 80);
    const auto typed = parsed({"climate", "--temperature", "21,5"});
    ASSERT_TRUE(typed.error.has_value()) << "never the locale's own form";
    // The answers write "21,5 degrees" here: the refusal names the form it takes.
    EXPECT_EQ(*typed.error, "--temperature takes a number with a point, such as 21.5, not \u201C21,5\u201D.");
}

TEST(IntentCommandLineTest, TheCardAsAlignedTextAndJson) {
    AnswerCard card;
    card.symbol = "car.fill";
    card.title = "Nova";
    card.subtitle = "Parked at Home";
    card.progress = 1.2;
    card.rows = {{"Battery", "80%"}, {"Doors", "Unlocked", true}};
    card.footnote = "Updated 5 min. ago";
    EXPECT_EQ(cardText(card),
              "Nova \u2014 Parked at Home\n"
              "[####################]\n"
              "  Battery  80%\n"
              "  Doors    Unlocked  (!)\n"
              "Updated 5 min. ago\n");
    const Json json = Json::parse(resultJson(IntentKind::carStatus, {"Nova is at 80 percent.", card, std::nullopt}));
    EXPECT_EQ(json["ok"], true);
    EXPECT_EQ(json["intent"], "status");
    EXPECT_EQ(json["card"]["rows"][1]["alert"], true);
    EXPECT_TRUE(json["url"].is_null());
}

TEST(IntentProgramTest, HelpFailuresAndExitCodes) {
    // The help lists what the README lists: the horn and the lights as two
    // words, and no phrases meant for a voice assistant.
    const Ran help = runQuorvel({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, kExitDone);
    for (const char* listed : {"\n  honk\n", "\n  flash\n", "charge-limit PERCENT", "\n  status\n", "\n  wake\n"})
        EXPECT_NE(help.out.find(listed), std::string::npos) << listed;
    for (const char* unlisted : {"\u201C", "[honk|flash]", "\n  signal"})
        EXPECT_EQ(help.out.find(unlisted), std::string::npos) << unlisted;

    const Ran unknown = runQuorvel({QStringLiteral("fly")});
    EXPECT_EQ(unknown.exitCode, kExitUsage);
    EXPECT_NE(unknown.err.find("Unknown intent"), std::string::npos);
    // With --json, a wrong command line is a JSON error too, and says nothing on the console.
    const Ran unknownJson = runQuorvel({QStringLiteral("fly"), QStringLiteral("--json")});
    EXPECT_EQ(unknownJson.exitCode, kExitUsage);
    EXPECT_EQ(unknownJson.err, "");
    const Json unknownAnswer = Json::parse(unknownJson.out);
    EXPECT_EQ(unknownAnswer["ok"], false);
    EXPECT_EQ(unknownAnswer["error"], "Unknown intent \u201Cfly\u201D.");

    const Ran signedOut = runQuorvel({QStringLiteral("status")});
    EXPECT_EQ(signedOut.exitCode, kExitFailed);
    EXPECT_EQ(signedOut.err, "Open Quorvel and sign in first.\n");
    EXPECT_EQ(signedOut.out, "") << "nothing a script would take for an answer";

    // The limit is checked before anything else, so no server is needed.
    const Ran limit = runQuorvel({QStringLiteral("charge-limit"), QStringLiteral("101"), QStringLiteral("--json")});
    EXPECT_EQ(limit.exitCode, kExitNeedsValue);
    const Json answer = Json::parse(limit.out);
    EXPECT_EQ(answer["ok"], false);
    EXPECT_EQ(answer["error"], "The limit goes from 50 to 100 percent. What limit?");
    EXPECT_EQ(runQuorvel({QStringLiteral("charge-limit")}).exitCode, kExitNeedsValue);

    EXPECT_EQ(
        runQuorvel({QStringLiteral("status"), QStringLiteral("--server"), QStringLiteral("not an address")}).exitCode,
        kExitUsage);
}

// A member signed in on a keyring that the program finds too: the answers,
// the question which car, and a command that asks first without a terminal.
TEST(IntentProgramTest, SignedInAnswersWhichCarAndConfirmation) {
    qv::test::PrivateKeyring keyring;
    if (!keyring.skipReason().empty()) GTEST_SKIP() << keyring.skipReason();
    qv::test::DevServer server;
    const auto run = keyring.run("IntentProgramRun.DISABLED_SignedIn", {{"QUORVEL_HOME", keyring.folder().string()},
                                                                        {"INTENT_TEST_SERVER", server.url()},
                                                                        {"INTENT_TEST_EMAIL", server.email()},
                                                                        {"INTENT_TEST_PASSWORD", server.password()}});
    ASSERT_TRUE(run.finished) << run.output;
    if (run.keyringSilent) GTEST_SKIP() << "gnome-keyring-daemon did not answer on the private bus";
    EXPECT_TRUE(run.passed) << run.output;
    EXPECT_TRUE(server.requestsTo("/api/app/command/5YJ3E7EB2NF000001/door_unlock").empty()) << "not confirmed";
}

// The child of the test above, on the private keyring.
TEST(IntentProgramRun, DISABLED_SignedIn) {
    if (!qv::test::PrivateKeyring::onPrivateKeyring()) GTEST_SKIP() << "runs only on a private keyring";
    const std::filesystem::path home = std::getenv("QUORVEL_HOME");
    Store::configure({home / "config", home / "cache", qv::test::PrivateKeyring::store(), std::nullopt});
    const std::string server = std::getenv("INTENT_TEST_SERVER");
    Store::setServerURL(server);
    ASSERT_TRUE(
        login(API::main(), *Url::parse(server), std::getenv("INTENT_TEST_EMAIL"), std::getenv("INTENT_TEST_PASSWORD")));

    const auto program = [&](const QStringList& arguments) {
        QProcess process;
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(QStringLiteral(QUORVEL_APP), QStringList{QStringLiteral("intent")} + arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        return Ran{process.exitCode(), process.readAllStandardOutput().toStdString(),
                   process.readAllStandardError().toStdString()};
    };

    const Ran which = program({QStringLiteral("status")});
    EXPECT_EQ(which.exitCode, kExitWhichCar) << which.err;
    EXPECT_NE(which.out.find("Nova (5YJ3E7EB2NF000001)"), std::string::npos) << which.out;
    EXPECT_NE(which.out.find("Comet (7SAYGDEE9PF000002)"), std::string::npos) << which.out;

    // With the application showing a car, the command line takes that one:
    // the first car, which nobody picked, then the member's pick.
    {
        AppModel app;
        app.setSummary(fetchSummary(API::main()));
        const Ran shown = program({QStringLiteral("locks")});
        EXPECT_EQ(shown.exitCode, kExitDone) << shown.out << shown.err;
        EXPECT_TRUE(shown.out.starts_with("Nova ")) << shown.out;
        const Ran locked = program({QStringLiteral("lock")});
        EXPECT_EQ(locked.out, "Nova was already locked.\n") << locked.err;

        ASSERT_TRUE(app.selectCar("7SAYGDEE9PF000002"));
        const Ran picked = program({QStringLiteral("locks"), QStringLiteral("--json")});
        EXPECT_EQ(picked.exitCode, kExitDone) << picked.out << picked.err;
        EXPECT_EQ(Json::parse(picked.out)["card"]["title"], "Comet") << picked.out;
    }

    // A bare temperature in the member's unit (the sample account shows °C), said with its unit.
    const Ran warm = program({QStringLiteral("climate"), QStringLiteral("--car"), QStringLiteral("Nova"),
                              QStringLiteral("--temperature"), QStringLiteral("21")});
    EXPECT_EQ(warm.exitCode, kExitDone) << warm.err;
    EXPECT_EQ(warm.out, "Climate is on \u2014 Nova will be at 21 degrees Celsius soon.\n");

    const Ran status = program({QStringLiteral("locks"), QStringLiteral("--car"), QStringLiteral("nova")});
    EXPECT_EQ(status.exitCode, kExitDone) << status.err;
    EXPECT_NE(status.out.find("Nova is locked"), std::string::npos) << status.out;
    EXPECT_NE(status.out.find("  Doors"), std::string::npos) << "the card under the sentence";

    const Ran lock = program({QStringLiteral("lock"), QStringLiteral("--car"), QStringLiteral("5YJ3E7EB2NF000001"),
                              QStringLiteral("--json")});
    EXPECT_EQ(lock.exitCode, kExitDone) << lock.err;
    EXPECT_EQ(Json::parse(lock.out)["said"], "Nova was already locked.");

    const Ran unlock = program({QStringLiteral("unlock"), QStringLiteral("--car"), QStringLiteral("Nova")});
    EXPECT_EQ(unlock.exitCode, kExitNotConfirmed);
    EXPECT_EQ(unlock.err, "Okay \u2014 Nova stays locked. (Nothing was sent: confirm with --yes.)\n");

    // How each way of ending exits, as the README's table says.
    const struct {
        QStringList arguments;
        int exitCode;
        std::string err;
    } endings[] = {
        // a car never on the account is not one that left it; the cars it could name follow
        {{QStringLiteral("lock"), QStringLiteral("--car"), QStringLiteral("Bogus")},
         kExitFailed,
         "Bogus isn't on your Quorvel account. Name one of these with --car:\n"
         "  Nova (5YJ3E7EB2NF000001)\n"
         "  Comet (7SAYGDEE9PF000002)\n"},
        {{QStringLiteral("status"), QStringLiteral("--car"), QStringLiteral("Bogus")},
         kExitFailed,
         "Bogus isn't on your Quorvel account. Name one of these with --car:\n"
         "  Nova (5YJ3E7EB2NF000001)\n"
         "  Comet (7SAYGDEE9PF000002)\n"},
        // out of range in either unit: the value is asked for again, and nothing is sent
        {{QStringLiteral("climate"), QStringLiteral("--car"), QStringLiteral("Nova"), QStringLiteral("--temperature"),
          QStringLiteral("99")},
         kExitNeedsValue,
         "Pick a temperature between 15 and 28 degrees.\n"},
        {{QStringLiteral("charge-limit"), QStringLiteral("49"), QStringLiteral("--car"), QStringLiteral("Nova")},
         kExitNeedsValue,
         "The limit goes from 50 to 100 percent. What limit?\n"},
    };
    for (const auto& ending : endings) {
        const Ran ran = program(ending.arguments);
        EXPECT_EQ(ran.exitCode, ending.exitCode) << ending.arguments.join(' ').toStdString() << "\n" << ran.err;
        EXPECT_EQ(ran.err, ending.err) << ending.arguments.join(' ').toStdString();
    }

    // A script reads the cars it could name instead.
    const Ran bogus =
        program({QStringLiteral("status"), QStringLiteral("--car"), QStringLiteral("Bogus"), QStringLiteral("--json")});
    EXPECT_EQ(bogus.exitCode, kExitFailed) << bogus.err;
    const Json failure = Json::parse(bogus.out);
    EXPECT_EQ(failure["error"], "Bogus isn't on your Quorvel account.");
    EXPECT_EQ(failure["cars"], (Json::array({{{"id", "5YJ3E7EB2NF000001"}, {"name", "Nova"}},
                                             {{"id", "7SAYGDEE9PF000002"}, {"name", "Comet"}}})))
        << bogus.out;
}

}  // namespace intent_cli_test
}  // namespace qv::app::intents
