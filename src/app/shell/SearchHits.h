#pragma once
// The rows of the search palette: what a typed query finds among the pages,
// the search catalogue, the account's cars, the server's car commands and
// the server's own search answer, in titled groups. Nothing here keeps state
// or talks to the server: the groups are rebuilt from the palette's state
// and the app model whenever they are needed.
//
// A row's id tells its kind by its prefix: "page.", "feature.", "setting.",
// "car.", "cmd." (local), "field.", "event.", "charge.", "drive." (server).

#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/page/SearchCatalog.h"
#include "app/shell/Dest.h"
#include "core/model/Car.h"
#include "core/model/Command.h"
#include "core/model/Search.h"

namespace qv::app::shell {

// What choosing a row does; each holds copies of what it needs.
namespace hit {
struct OpenPage {
    Dest page;
    bool operator==(const OpenPage&) const = default;
};
struct OpenSetting {
    SearchFeature feature;
    QString anchor;  // "rule:<rule>" or the entry's section
    bool operator==(const OpenSetting&) const = default;
};
struct ChooseCar {
    Vehicle car;
    bool operator==(const ChooseCar&) const = default;
};
struct ChooseCommand {
    CommandSpec command;
    bool operator==(const ChooseCommand&) const = default;
};
// A field or an event: the page opens with its search seeded.
struct OpenWithQuery {
    Dest page;
    QString text;
    bool operator==(const OpenWithQuery&) const = default;
};
struct OpenCharges {
    std::optional<QString> place;
    bool operator==(const OpenCharges&) const = default;
};
struct OpenDrives {
    std::optional<QString> start;
    std::optional<QString> end;
    bool operator==(const OpenDrives&) const = default;
};
}  // namespace hit

using HitAction = std::variant<hit::OpenPage, hit::OpenSetting, hit::ChooseCar, hit::ChooseCommand, hit::OpenWithQuery,
                               hit::OpenCharges, hit::OpenDrives>;

struct Hit {
    QString id;
    QString title;
    QString subtitle;  // may be empty
    QString symbol;    // a name of the icon registry
    HitAction action;
};

struct HitGroup {
    QString title;
    std::vector<Hit> hits;
};

// What the palette holds that the rows are built from.
struct SearchState {
    QString query;                         // as typed
    std::vector<CommandSpec> commands;     // the server's list, empty until loaded
    std::optional<SearchResponse> remote;  // the server's answer for the query
    // The catalogue to look through; null: the shipped one.
    const std::vector<SearchFeature>* catalog = nullptr;
    bool remotePending = false;              // the server's search for the query has not answered yet
    std::optional<ErrorText> remoteFailure;  // it failed with nothing known to show
};

// The line under the rows about the server's search: that it runs, or why
// it found nothing. Absent otherwise.
struct PaletteNote {
    enum class Kind { searching, failure };
    Kind kind = Kind::searching;
    QString text;
    QString detail;  // may be empty

    bool operator==(const PaletteNote&) const = default;
};
inline constexpr const char* kSearchingText = "Searching\u2026";
inline constexpr const char* kSearchFailedText = "Couldn\u2019t search the server.";
std::optional<PaletteNote> remoteNote(const SearchState& state);

// Group titles, in display order before the server's groups.
inline constexpr const char* kPagesGroup = "Jump to";
inline constexpr const char* kFeaturesGroup = "Settings & features";
inline constexpr const char* kCarsGroup = "Cars";
inline constexpr const char* kCommandsGroup = "Send to the car";
// At most this many commands are offered.
inline constexpr std::size_t kMaxCommandHits = 8;

// True for an empty query; else whether the folded text holds every word of
// the folded query (a blank query has none and matches everything).
bool matchesQuery(const QString& query, const QString& text);

// How closely a row's title answers the query, so that the row named by what
// was typed comes first in its group and Return opens it: an entry found only
// through its keywords (Admin tools for "tunnel") must not stand above the
// entry of that very title.
enum class TitleMatch {
    exact,     // the folded title is the query's words, in order
    allWords,  // the title holds every word of the query
    elsewhere  // the row matched through its keywords or another field
};
TitleMatch titleMatch(const QString& query, const QString& title);
// Stable: exact titles first, then titles holding every word, then the rest,
// each in the order the rows came.
void rankByTitle(std::vector<Hit>& hits, const QString& query);

std::vector<Hit> pageHits(const QString& query);
std::vector<Hit> featureHits(const SearchState& state, bool isAdmin);
std::vector<Hit> carHits(const AppModel& model, const QString& query);
bool canSendCommands(const AppModel& model);
std::vector<Hit> commandHits(const AppModel& model, const SearchState& state);

// The page a catalogue entry opens: its `page` when that names one of the
// window's pages.
std::optional<Dest> featurePage(const SearchFeature& feature);

// Pages, catalogue, cars, commands, then the server's groups; empty groups
// are left out.
std::vector<HitGroup> hitGroups(const AppModel& model, const SearchState& state);
// The groups' rows in display order: what the keyboard selection indexes.
std::vector<Hit> flatHits(const std::vector<HitGroup>& groups);

// Where the row of this id sits in the list; absent when it is not there.
std::optional<int> indexOfHit(const std::vector<Hit>& hits, const QString& id);

}  // namespace qv::app::shell
