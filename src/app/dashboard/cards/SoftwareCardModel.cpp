#include "app/dashboard/cards/SoftwareCardModel.h"

#include <algorithm>
#include <cmath>

#include "app/model/ReadableText.h"
#include "core/text/Format.h"
#include "core/text/Graphemes.h"

namespace qv::app::pages {

namespace {

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

UpdateProgress progressRow(std::string label, double percent) {
    const double fraction = std::isfinite(percent) ? std::clamp(percent, 0.0, 100.0) / 100 : 0;
    return {std::move(label), formatNumber(percent) + "%", fraction};
}

}  // namespace

const JSONValue* objectMember(const JSONValue* value, std::string_view key) {
    if (!value) return nullptr;
    const auto* object = value->asObject();
    if (!object) return nullptr;
    const auto found = object->find(std::string(key));
    return found == object->end() ? nullptr : &found->second;
}

std::optional<std::string> releaseNotesText(const Extras* extras) {
    if (!extras || !extras->release_notes || !extras->release_notes->data) return std::nullopt;
    const JSONValue* notes = objectMember(&*extras->release_notes->data, "release_notes");
    const auto* list = notes ? notes->asArray() : nullptr;
    if (!list || list->empty()) return std::nullopt;
    const JSONValue& first = list->front();
    for (const char* key : {"description", "title"})
        if (const JSONValue* member = objectMember(&first, key); member && member->asString())
            return *member->asString();
    return std::nullopt;
}

SoftwareCardView softwareCardView(const Latest* latest, const Extras* extras, bool canSendCommands) {
    SoftwareCardView view;
    const auto version = latest ? latest->string("Version") : std::nullopt;
    view.installed = version ? version->substr(0, version->find(' ')) : std::string(kMissing);

    const std::string update = trimmed(latest ? latest->string("SoftwareUpdateVersion").value_or("") : "");
    const std::string status = lowered(latest ? latest->string("SoftwareUpdateStatus").value_or("") : "");
    if (update.empty() && status.empty()) {
        view.rows.emplace_back("Status", "Up to date");
    } else {
        if (!update.empty()) view.rows.emplace_back("Update available", update);
        if (!status.empty()) view.rows.emplace_back("Status", humanizedText(status));
        if (status.find("downloading") != std::string::npos)
            if (const auto percent = latest->number("SoftwareUpdateDownloadPercentComplete"))
                view.progress.push_back(progressRow("Downloading", *percent));
        if (status == "installing" || status == "scheduled")
            if (const auto percent = latest->number("SoftwareUpdateInstallationPercentComplete"))
                view.progress.push_back(progressRow("Installing", *percent));
        view.showsButtons = canSendCommands;
        view.offersInstall = canSendCommands && status == "available";
        view.offersCancel = canSendCommands && status == "scheduled";
        view.pendingVersion = update;
    }
    if (const auto note = releaseNotesText(extras)) view.releaseNote = cutWithEllipsis(*note, kReleaseNoteLimit);
    return view;
}

InstallQuestion installQuestion(std::string_view carName, std::string_view version) {
    const std::string car(carName);
    const std::string what = version.empty() ? std::string("the update") : "version " + std::string(version);
    return {"Install the update on " + car + " now?",
            car + " starts installing " + what +
                " at once. The car can't be driven until the installation finishes, which can take 30 minutes or "
                "more.",
            "Install now"};
}

}  // namespace qv::app::pages
