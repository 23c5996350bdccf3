#include "app/services/intents/IntentCli.h"

#include <unistd.h>

#include <QCoreApplication>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "app/services/intents/CarResolution.h"
#include "app/services/intents/IntentCatalogue.h"
#include "app/services/intents/SpokenUnits.h"
#include "app/startup/ProgramStart.h"
#include "core/json/Json.h"
#include "core/store/Store.h"
#include "core/text/NumberText.h"

namespace qv::app::intents {
namespace {

constexpr int kBarWidth = 20;

Json cardJson(const AnswerCard& card) {
    Json out = Json::object();
    out["symbol"] = card.symbol;
    out["title"] = card.title;
    out["subtitle"] = card.subtitle ? Json(*card.subtitle) : Json(nullptr);
    out["progress"] = card.progress ? Json(*card.progress) : Json(nullptr);
    Json rows = Json::array();
    for (const auto& row : card.rows)
        rows.push_back({{"label", row.label}, {"value", row.value}, {"alert", row.alert}});
    out["rows"] = rows;
    out["footnote"] = card.footnote ? Json(*card.footnote) : Json(nullptr);
    return out;
}

// Asks on the terminal; without one, only --yes confirms.
Confirm terminalConfirm(bool yes) {
    return [yes](const Confirmation& confirmation) {
        if (yes) return true;
        if (!isatty(STDIN_FILENO)) return false;
        std::fprintf(stderr, "%s [y/N] ", confirmation.question.c_str());
        std::fflush(stderr);
        std::string line;
        if (!std::getline(std::cin, line)) return false;
        return !line.empty() && (line[0] == 'y' || line[0] == 'Y');
    };
}

Json carsJson(const std::vector<CarEntity>& cars) {
    Json out = Json::array();
    for (const auto& car : cars) out.push_back({{"id", car.id}, {"name", car.name}});
    return out;
}

// One line per car, as `--car` takes it: "  Nova (5YJ3E7EB2NF000001)".
std::string carListText(const std::vector<CarEntity>& cars) {
    std::string out;
    for (const auto& car : cars) out += "  " + car.name + " (" + car.id + ")\n";
    return out;
}

void printFailure(bool json, IntentKind kind, const std::string& kindWord, const std::string& sentence,
                  const Json& extra = Json::object()) {
    if (!json) {
        std::fprintf(stderr, "%s\n", sentence.c_str());
        return;
    }
    Json out = Json::object();
    out["ok"] = false;
    out["intent"] = kindWord;
    out["error"] = sentence;
    for (const auto& [key, value] : extra.items()) out[key] = value;
    (void)kind;
    std::printf("%s\n", out.dump().c_str());
}

}  // namespace

bool isIntentCommandLine(int argc, char** argv) { return argc > 1 && std::string_view(argv[1]) == "intent"; }

IntentCommandLine parseIntentCommandLine(const std::vector<std::string>& arguments) {
    IntentCommandLine out;
    std::vector<std::string> words;
    const IntentEntry* entry = nullptr;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 < arguments.size()) return arguments[++i];
            out.error = arg + " needs a value.";
            return std::nullopt;
        };
        if (arg == "-h" || arg == "--help") {
            out.help = true;
        } else if (arg == "--json") {
            out.json = true;
        } else if (arg == "--yes" || arg == "-y") {
            out.yes = true;
        } else if (arg == "--car") {
            if (const auto car = value()) out.request.car = CarEntity{*car, *car};
        } else if (arg == "--server") {
            out.server = value();
        } else if (arg == "--temperature" || arg == "--percent") {
            const auto text = value();
            if (!text) continue;
            const auto number = readNumberText(*text);
            // Scripts hand over one form in every locale; a member who typed
            // the comma the answers show is told which form that is.
            if (!number)
                out.error = arg +
                            (arg == "--temperature" ? " takes a number with a point, such as 21.5, not \u201C"
                                                    : " takes a number, not \u201C") +
                            *text + "\u201D.";
            else if (arg == "--temperature")
                out.request.temperature = number;
            else
                words.push_back(*text);
        } else if (arg.starts_with("--")) {
            out.error = "Unknown option " + arg + ".";
        } else if (!entry) {
            std::string word = arg;
            // "charge limit 80" and "charge port open" read as their own intents.
            if (word == "charge" && i + 1 < arguments.size() &&
                (arguments[i + 1] == "limit" || arguments[i + 1] == "port"))
                word += "-" + arguments[++i];
            if (word == "honk" || word == "flash") {
                entry = findIntent("signal");
                words.push_back(word);
            } else {
                entry = findIntent(word);
            }
            if (!entry) out.error = "Unknown intent \u201C" + arg + "\u201D.";
        } else {
            words.push_back(arg);
        }
    }
    if (out.help || out.error) return out;
    if (!entry) {
        out.error = "Which intent? See quorvel intent --help.";
        return out;
    }
    out.request.kind = entry->kind;
    if (entry->kind == IntentKind::setChargeLimit) {
        if (words.size() > 1) out.error = "The charge limit takes one number.";
        if (words.size() == 1) {
            const auto number = readNumberText(words.front());
            if (!number || *number != std::floor(*number))
                out.error = "The charge limit is a whole number of percent.";
            else
                out.request.percent = static_cast<std::int64_t>(*number);
        }
        return out;
    }
    if (!words.empty()) {
        std::string said;
        for (const auto& word : words) said += (said.empty() ? "" : " ") + word;
        if (!applyChoice(out.request, said))
            out.error = std::string(entry->word) + " doesn't take \u201C" + said + "\u201D.";
    }
    return out;
}

std::string cardText(const AnswerCard& card) {
    std::string out = card.title;
    if (card.subtitle) out += " \u2014 " + *card.subtitle;
    out += "\n";
    if (card.progress) {
        const double fill = std::clamp(*card.progress, 0.0, 1.0);
        const int filled = static_cast<int>(std::lround(fill * kBarWidth));
        out += "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '-') + "]\n";
    }
    std::size_t width = 0;
    for (const auto& row : card.rows) width = std::max(width, row.label.size());
    for (const auto& row : card.rows)
        out += "  " + row.label + std::string(width - row.label.size() + 2, ' ') + row.value +
               (row.alert ? "  (!)" : "") + "\n";
    if (card.footnote) out += *card.footnote + "\n";
    return out;
}

std::string resultJson(IntentKind kind, const IntentResult& result) {
    Json out = Json::object();
    out["ok"] = true;
    out["intent"] = std::string(entryOf(kind).word);
    out["said"] = result.said;
    out["card"] = result.card ? cardJson(*result.card) : Json(nullptr);
    out["url"] = result.url ? Json(*result.url) : Json(nullptr);
    return out.dump();
}

int runIntentCommandLine(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 2, argv + argc);
    const IntentCommandLine line = parseIntentCommandLine(arguments);
    if (line.help) {
        std::fputs(intentHelp().c_str(), stdout);
        return kExitDone;
    }
    if (line.error) {
        // A script that asked for JSON reads JSON, also when its command line is wrong.
        if (line.json) {
            Json out = Json::object();
            out["ok"] = false;
            out["intent"] = nullptr;
            out["error"] = *line.error;
            std::printf("%s\n", out.dump().c_str());
        } else {
            std::fprintf(stderr, "quorvel intent: %s\n", line.error->c_str());
        }
        return kExitUsage;
    }
    if (line.server) {
        const startup::ServerChoice choice = startup::chooseServer(line.server, std::nullopt);
        if (choice.refusal) {
            std::fprintf(stderr, "quorvel intent: %s\n", choice.refusal->c_str());
            return kExitUsage;
        }
        Store::setServerOverride(choice.server);
    } else if (const char* environment = std::getenv("QUORVEL_SERVER_URL")) {
        Store::setServerOverride(startup::chooseServer(std::nullopt, std::string(environment)).server);
    }

    Store::preload();
    // The bus (the widgets' reload) wants an application object; no window is opened.
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    const std::string word(entryOf(line.request.kind).word);
    try {
        const IntentResult result = performIntent(line.request, terminalConfirm(line.yes));
        if (line.json) {
            std::printf("%s\n", resultJson(line.request.kind, result).c_str());
        } else {
            std::printf("%s\n", result.said.c_str());
            if (result.card) std::printf("\n%s", cardText(*result.card).c_str());
            if (result.url) std::printf("%s\n", result.url->c_str());
        }
        return kExitDone;
    } catch (const WhichCar& which) {
        if (line.json) {
            printFailure(true, line.request.kind, word, "Which car?", Json{{"cars", carsJson(which.cars())}});
        } else {
            std::printf("Which car? Name one with --car:\n%s", carListText(which.cars()).c_str());
        }
        return kExitWhichCar;
    } catch (const UnknownCar& error) {
        if (line.json) {
            printFailure(true, line.request.kind, word, error.message(), Json{{"cars", carsJson(error.cars())}});
        } else {
            std::fprintf(stderr, "%s Name one of these with --car:\n%s", error.message().c_str(),
                         carListText(error.cars()).c_str());
        }
        return kExitFailed;
    } catch (const NeedsValue& error) {
        printFailure(line.json, line.request.kind, word, error.message());
        return kExitNeedsValue;
    } catch (const Declined& error) {
        std::string sentence = error.message();
        if (!line.yes && !isatty(STDIN_FILENO)) sentence += " (Nothing was sent: confirm with --yes.)";
        printFailure(line.json, line.request.kind, word, sentence);
        return kExitNotConfirmed;
    } catch (const IntentError& error) {
        printFailure(line.json, line.request.kind, word, error.message());
        return kExitFailed;
    } catch (const std::exception& error) {
        printFailure(line.json, line.request.kind, word, spokenSentence(error.what()));
        return kExitFailed;
    }
}

}  // namespace qv::app::intents
