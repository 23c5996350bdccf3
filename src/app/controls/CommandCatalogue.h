#pragma once
// The client's vocabulary around the server's command list: the eight
// sections and their order, how each argument is entered, a symbol per
// command and those the page already offers through its own controls. Plus
// the small conversions of argument texts into JSON values. Which commands
// always ask first is one of the command rules (services/commands/).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Command.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

struct ArgOption {
    std::string value;  // sent
    std::string label;  // shown
    bool operator==(const ArgOption&) const = default;
};

enum class ArgKind { number, select, temp, boolean, text, password, hidden };

struct ArgMeta {
    ArgKind kind = ArgKind::text;
    std::string label;
    std::optional<double> lowest;  // number only; absent: no bound
    std::optional<double> highest;
    double step = 1;
    std::vector<ArgOption> options;  // select only
};

struct CommandSection {
    std::string title;
    std::vector<CommandSpec> rows;
};

inline constexpr std::string_view kAllControls = "All controls";

// The eight section titles in page order.
const std::vector<std::string>& sectionTitles();
// The category chips: "All controls", then the section titles.
std::vector<std::string> categoryTitles();

// The table's entry for an argument name; absent for names it does not know.
const ArgMeta* argumentMeta(std::string_view name);
// What the page enters for a name: the table's entry, or free text labelled
// from the name ("seat_heat" → "Seat Heat").
ArgMeta argumentMetaOrText(std::string_view name);
// The seat choices of the seat cooler, one higher than the heater's.
const std::vector<ArgOption>& coolerSeatChoices();
bool isCoolerSeat(std::string_view command, std::string_view argument);

// The symbol of a command; "circle.dashed" when it has none.
std::string commandSymbol(std::string_view name);

// Commands the page also offers through its own controls.
bool isSetPointCommand(std::string_view name);
bool isSeatHeatCommand(std::string_view name);
bool isChargeSliderCommand(std::string_view name);
bool isMediaCommand(std::string_view name);

// The search text as the page compares it: trimmed of spaces and tabs,
// accents folded, lower-cased.
std::string normalizedQuery(std::string_view query);
// The same folding applied to a title or a label.
std::string foldedText(std::string_view text);

struct SectionFilter {
    std::string category = std::string(kAllControls);
    std::string query;                     // raw; normalised inside
    std::vector<std::string> covered;      // names the page's own controls cover
    std::vector<std::string> unavailable;  // names that make no sense now
};

// The server's commands placed in the sections, in the table's order; the
// first entry of a name wins. Sections left without rows are dropped.
std::vector<CommandSection> commandSections(const std::vector<CommandSpec>& catalogue,
                                            const SectionFilter& filter = {});

// The first entry of a name; null when the catalogue has none.
const CommandSpec* findCommand(const std::vector<CommandSpec>& catalogue, std::string_view name);

// A typed argument: a plain decimal ("42", "-3.5", "007") is a number,
// anything else the text unchanged.
JSONValue jsonValueFromText(std::string_view text);

// The car's own coordinate for "lat" and "lon"; absent when the car reports
// no usable location.
std::optional<double> liveLocationComponent(std::string_view member, const Latest* latest);
// A hidden argument's value: "order" 1, "lat"/"lon" the car's location, any
// other name null. Absent when "lat"/"lon" have no live location: such a
// command is refused rather than sent to 0, 0.
std::optional<JSONValue> hiddenArgumentValue(std::string_view name, const Latest* latest);

// Why a command needing the car's location cannot go.
inline constexpr std::string_view kLocationUnknown = "Car location unknown";

// "ChargeLimitSoc" → "Charge limit soc".
std::string spacedWords(std::string_view text);

// The names of `args` without the hidden ones (unknown names are visible).
std::vector<std::string> visibleArguments(const CommandSpec& spec);

std::string commandLabel(const CommandSpec& spec);

// A recent command's title: the catalogue's label for the command it names,
// else its name in words ("charge_port_door_open" reads "Charge port door
// open"); "Command" without a name.
std::string recentCommandTitle(const std::optional<std::string>& name, const std::vector<CommandSpec>& catalogue);

}  // namespace qv::app::pages
