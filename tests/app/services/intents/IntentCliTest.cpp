// `quorvel intent` as scripts meet it: the command line read into a request,
// the card as aligned text and JSON, and the built program run as a process
// for its help, its sentences on the right stream and its exit codes.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "app/services/intents/IntentCli.h"
#include "core/json/Json.h"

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
    const Ran help = runQuorvel({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, kExitDone);
    EXPECT_NE(help.out.find("\u201CHow's my car in Quorvel\u201D"), std::string::npos) << "the phrases as examples";
    EXPECT_NE(help.out.find("charge-limit PERCENT"), std::string::npos);

    const Ran unknown = runQuorvel({QStringLiteral("fly")});
    EXPECT_EQ(unknown.exitCode, kExitUsage);
    EXPECT_NE(unknown.err.find("Unknown intent"), std::string::npos);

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

}  // namespace intent_cli_test
}  // namespace qv::app::intents
