#pragma once
// The software card's rules: the installed version, the pending update as
// the car reports it (rows, progress, the buttons it allows), the first
// release note, and the question asked before an install starts.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/Extras.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

struct UpdateProgress {
    std::string label;        // "Downloading", "Installing"
    std::string percentText;  // as received, even outside 0…100
    double fraction = 0;      // clamped to 0…1; 0 for a value that is not a number
    bool operator==(const UpdateProgress&) const = default;
};

struct SoftwareCardView {
    std::string installed;  // "—" when unknown
    std::vector<std::pair<std::string, std::string>> rows;
    std::vector<UpdateProgress> progress;
    bool showsButtons = false;  // the row is there (possibly empty)
    bool offersInstall = false;
    bool offersCancel = false;
    std::string pendingVersion;  // for the install question
    std::optional<std::string> releaseNote;
    bool operator==(const SoftwareCardView&) const = default;
};

inline constexpr std::size_t kReleaseNoteLimit = 400;

SoftwareCardView softwareCardView(const Latest* latest, const Extras* extras, bool canSendCommands);

// The member of an object for `key`; nothing for any other value.
const JSONValue* objectMember(const JSONValue* value, std::string_view key);

// The first note's description, else its title.
std::optional<std::string> releaseNotesText(const Extras* extras);

struct InstallQuestion {
    std::string title;
    std::string message;
    std::string confirm;
    bool operator==(const InstallQuestion&) const = default;
};
// Installing leaves the car unusable until it finishes, so the member
// confirms first, told which car.
InstallQuestion installQuestion(std::string_view carName, std::string_view version);

}  // namespace qv::app::pages
