#include "app/services/intents/IntentCatalogue.h"

#include <algorithm>
#include <cctype>

namespace qv::app::intents {
namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

template <class Enum>
struct Word {
    std::string_view word;
    Enum value;
};

template <class Enum, std::size_t N>
bool pick(const Word<Enum> (&words)[N], const std::string& said, Enum& into) {
    for (const auto& word : words)
        if (word.word == said) {
            into = word.value;
            return true;
        }
    return false;
}

}  // namespace

const std::vector<IntentEntry>& intentCatalogue() {
    static const std::vector<IntentEntry> entries = {
        {IntentKind::carStatus,
         "status",
         "CarStatus",
         "Car Status",
         "",
         "battery, range, locks, where it stands and inside temperature",
         {"How's my car in Quorvel", "Quorvel car status", "What's my battery in Quorvel", "Check my car in Quorvel",
          "How much range does Nova have in Quorvel"}},
        {IntentKind::chargingStatus,
         "charging",
         "ChargingStatus",
         "Charging Status",
         "",
         "whether it charges, how fast and how long to go",
         {"Is my car charging in Quorvel", "Quorvel charging status", "How's the charge going in Quorvel",
          "Is Nova charging in Quorvel"}},
        {IntentKind::carLocation,
         "location",
         "CarLocation",
         "Where Is My Car",
         "",
         "where it is, with a map link",
         {"Where is my car in Quorvel", "Where's my car in Quorvel", "Find my car with Quorvel",
          "Where is Nova in Quorvel"}},
        {IntentKind::lockStatus,
         "locks",
         "LockStatus",
         "Lock Status",
         "",
         "locked or not, what stands open, Sentry Mode",
         {"Is my car locked in Quorvel", "Did I lock my car in Quorvel", "Quorvel lock status",
          "Is Nova locked in Quorvel"}},
        {IntentKind::tyrePressure, "tyres", "TyrePressure", "Tyre Pressures", "", "the four tyre pressures", {}},
        {IntentKind::lockCar,
         "lock",
         "LockCar",
         "Lock Car",
         "",
         "locks the car",
         {"Lock my car with Quorvel", "Lock my car in Quorvel", "Quorvel lock my car", "Lock Nova with Quorvel"}},
        {IntentKind::unlockCar,
         "unlock",
         "UnlockCar",
         "Unlock Car",
         "",
         "unlocks the car (asks first)",
         {"Unlock my car with Quorvel", "Unlock my car in Quorvel", "Quorvel unlock my car",
          "Unlock Nova with Quorvel"}},
        {IntentKind::climate,
         "climate",
         "Climate",
         "Climate",
         "[on|off] [--temperature DEGREES]",
         "climate on (default) or off; degrees in the unit Quorvel shows",
         {"Turn on the climate in Quorvel", "Turn the climate off in Quorvel", "Turn on climate with Quorvel",
          "Quorvel climate on", "Precondition my car with Quorvel"}},
        {IntentKind::chargingControl,
         "charge",
         "ChargingControl",
         "Start or Stop Charging",
         "[start|stop]",
         "starts (default) or stops charging",
         {"Start charging in Quorvel", "Stop charging my car with Quorvel", "Quorvel start charging"}},
        {IntentKind::setChargeLimit,
         "charge-limit",
         "SetChargeLimit",
         "Set Charge Limit",
         "PERCENT",
         "sets the charge limit, 50 to 100",
         {"Set the charge limit in Quorvel", "Change my charge limit in Quorvel", "Quorvel charge limit"}},
        {IntentKind::chargePort,
         "charge-port",
         "ChargePort",
         "Charge Port",
         "[open|close]",
         "opens (default) or closes the charge port",
         {"Open the charge port in Quorvel", "Close my charge port with Quorvel", "Quorvel open charge port"}},
        {IntentKind::carSignal,
         "signal",
         "CarSignal",
         "Honk or Flash",
         "[honk|flash]",
         "flashes the lights (default) or honks; also `honk` and `flash`",
         {}},
        {IntentKind::trunk,
         "trunk",
         "Trunk",
         "Open Trunk or Frunk",
         "[trunk|frunk]",
         "opens the trunk (default) or the frunk (asks first)",
         {}},
        {IntentKind::sentry, "sentry", "Sentry", "Sentry Mode", "[on|off]", "Sentry Mode on (default) or off", {}},
        {IntentKind::windows,
         "windows",
         "Windows",
         "Windows",
         "[vent|close]",
         "vents (default, asks first) or closes the windows",
         {}},
        {IntentKind::wakeCar, "wake", "WakeCar", "Wake Car", "", "wakes the car up", {}},
    };
    return entries;
}

const IntentEntry* findIntent(std::string_view word) {
    for (const auto& entry : intentCatalogue())
        if (entry.word == word) return &entry;
    return nullptr;
}

const IntentEntry& entryOf(IntentKind kind) {
    for (const auto& entry : intentCatalogue())
        if (entry.kind == kind) return entry;
    return intentCatalogue().front();
}

bool applyChoice(IntentRequest& request, std::string_view word) {
    const std::string said = lowered(word);
    static const Word<ClimatePower> power[] = {{"on", ClimatePower::on}, {"off", ClimatePower::off}};
    static const Word<ChargingAction> charging[] = {{"start", ChargingAction::start}, {"stop", ChargingAction::stop}};
    static const Word<ChargePortAction> port[] = {{"open", ChargePortAction::open}, {"close", ChargePortAction::close}};
    static const Word<CarSignal> signal[] = {{"honk the horn", CarSignal::honk}, {"honk", CarSignal::honk},
                                             {"horn", CarSignal::honk},          {"flash the lights", CarSignal::flash},
                                             {"flash", CarSignal::flash},        {"lights", CarSignal::flash}};
    static const Word<TrunkChoice> trunk[] = {{"trunk", TrunkChoice::trunk},
                                              {"boot", TrunkChoice::trunk},
                                              {"rear trunk", TrunkChoice::trunk},
                                              {"frunk", TrunkChoice::frunk},
                                              {"front trunk", TrunkChoice::frunk}};
    static const Word<SentryPower> sentry[] = {{"on", SentryPower::on}, {"off", SentryPower::off}};
    static const Word<WindowsAction> windows[] = {{"vent", WindowsAction::vent}, {"close", WindowsAction::close}};
    switch (request.kind) {
        case IntentKind::climate:
            return pick(power, said, request.power);
        case IntentKind::chargingControl:
            return pick(charging, said, request.chargingAction);
        case IntentKind::chargePort:
            return pick(port, said, request.portAction);
        case IntentKind::carSignal:
            return pick(signal, said, request.signal);
        case IntentKind::trunk:
            return pick(trunk, said, request.which);
        case IntentKind::sentry:
            return pick(sentry, said, request.sentryPower);
        case IntentKind::windows:
            return pick(windows, said, request.windowsAction);
        default:
            return false;
    }
}

std::string intentHelp() {
    std::string out =
        "Usage: quorvel intent <intent> [value] [options]\n"
        "Asks about a car or commands it without opening the window: the answer is\n"
        "one sentence on standard output, followed by its card.\n"
        "\n"
        "Options:\n"
        "  --car NAME|VIN    The car (else the car selected in Quorvel, else the only one).\n"
        "  --json            One JSON object instead of the sentence and the card.\n"
        "  --yes             Confirms unlocking, opening a trunk and venting the windows\n"
        "                    without asking (needed when standard input is no terminal).\n"
        "  --server URL      The Quorvel server for this run.\n"
        "  -h, --help        Shows this help.\n"
        "\n"
        "Intents:\n";
    for (const auto& entry : intentCatalogue()) {
        // The horn and the lights are two words of their own, as the README lists them.
        if (entry.kind == IntentKind::carSignal) {
            out += "  honk\n      honks the horn\n  flash\n      flashes the lights\n";
            continue;
        }
        std::string head = "  " + std::string(entry.word);
        if (!entry.usage.empty()) head += " " + std::string(entry.usage);
        out += head + "\n      " + std::string(entry.summary) + "\n";
    }
    out +=
        "\n"
        "Exit codes: 0 answered or done; 1 the intent failed (the sentence says why);\n"
        "2 the command line is wrong; 3 which car? (the cars are listed); 4 a value is\n"
        "missing or out of range; 5 not confirmed.\n";
    return out;
}

}  // namespace qv::app::intents
