#include "app/services/ShareSheetModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include "app/model/AppModel.h"
#include "app/services/AccessServer.h"

namespace qv::app {

std::string trimmedAddress(const std::string& typed) {
    const auto first = typed.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return typed.substr(first, typed.find_last_not_of(" \t") - first + 1);
}

namespace {

constexpr const char* kNotYoursToShare = "Only the car's owner or an administrator can change who shares it.";

// The car's sharing read again in the action's own task: the sheet stays
// busy until the lists show what the change did, and no reload of the
// sheet's own can outlast the action.
struct ReadAfterAction {
    std::optional<ShareInfo> info;
};

}  // namespace

ShareSheetModel::ShareSheetModel(AppModel& model, std::string vin, QObject* parent)
    : QObject(parent), model_(model), vin_(std::move(vin)), clock_(&ownClock_) {
    connect(&model_.actions(), &TaskGroup::changed, this, [this] {
        if (busy() == shownBusy_) return;
        shownBusy_ = busy();
        emit changed();
    });
    // The car list carries the member's rights on the car. It comes again
    // after every action; only a change of those rights rebuilds the sheet,
    // so a row the member is using stays.
    shownReadOnlyReason_ = readOnlyReason();
    connect(&model_, &AppModel::summaryChanged, this, [this] {
        auto reason = readOnlyReason();
        if (reason == shownReadOnlyReason_) return;
        shownReadOnlyReason_ = std::move(reason);
        emit changed();
    });
}

bool ShareSheetModel::mayChangeSharing(const std::optional<Vehicle>& car, bool isAdmin) {
    return isAdmin || !car || car->can_manage.value_or(true);
}

std::optional<std::string> ShareSheetModel::readOnlyReason() const {
    std::optional<Vehicle> car;
    for (auto& listed : model_.vehicles())
        if (listed.vin == vin_) car = std::move(listed);
    if (mayChangeSharing(car, model_.isAdmin())) return std::nullopt;
    return std::string(kNotYoursToShare);
}

std::string ShareSheetModel::actionKey() const { return "shareSheet." + vin_; }

bool ShareSheetModel::busy() const { return model_.actions().isRunning(actionKey()); }

void ShareSheetModel::load() {
    loader_.start([vin = vin_] { return accessserver::fetchShareInfo(vin); },
                  [this](ShareInfo info) { present(std::move(info)); },
                  [this](std::exception_ptr) {
                      info_.reset();
                      loadFailed_ = true;
                      emit changed();
                  });
}

void ShareSheetModel::present(std::optional<ShareInfo> info) {
    info_ = std::move(info);
    loadFailed_ = !info_;
    emit changed();
}

bool ShareSheetModel::runAction(std::function<void()> work, std::function<std::string()> succeeded,
                                std::function<std::string(std::exception_ptr)> failed) {
    // In the model's group: closing the sheet does not stop a change on its
    // way, and its outcome then shows as a notice where the member is.
    QPointer<ShareSheetModel> self(this);
    AppModel* model = &model_;
    const auto report = [self, model](const std::string& text, bool isError) {
        if (self) return self->showNote(text, isError);
        model->postNotice({isError ? Notice::Kind::failure : Notice::Kind::info, text});
    };
    return model_.actions().startOnce(
        actionKey(),
        [work = std::move(work), vin = vin_] {
            work();
            ReadAfterAction read;
            try {
                read.info = accessserver::fetchShareInfo(vin);
            } catch (const Cancelled&) {
                throw;
            } catch (...) {
            }
            return read;
        },
        [self, model, report, succeeded = std::move(succeeded)](ReadAfterAction read) {
            const std::string note = succeeded ? succeeded() : std::string();
            if (self) self->present(std::move(read.info));
            model->reloadSummary();
            // The change itself went through.
            if (self && !self->info_) return report("Done \u2014 but the list couldn't be reloaded.", true);
            if (!note.empty()) report(note, false);
        },
        [report, failed = std::move(failed)](std::exception_ptr error) {
            // Trying again would not help: the member may not change this car's sharing.
            if (accessserver::isRefusedError(error)) return report(kNotYoursToShare, true);
            report(failed ? failed(error) : std::string("That didn't work \u2014 try again."), true);
        });
}

void ShareSheetModel::shareWithAccount(const std::string& email, const std::string& level) {
    const std::string address = trimmedAddress(email);
    if (address.empty()) return;
    QPointer<ShareSheetModel> self(this);
    runAction([vin = vin_, address, level] { accessserver::shareWithAccount(vin, address, level); },
              [self, address] {
                  if (self) emit self->shared();
                  return "Shared with " + address;
              },
              [](std::exception_ptr error) -> std::string {
                  return accessserver::isNoSuchUserError(error)
                             ? "No account with that email \u2014 add them in Settings \u2192 People first, or "
                               "send a link."
                             : "Could not share";
              });
}

void ShareSheetModel::stopSharing(const ShareAccessEntry& entry) {
    runAction([vin = vin_, id = entry.user_id] { accessserver::stopSharing(vin, id); },
              [] { return std::string("Stopped sharing"); });
}

void ShareSheetModel::createLink(std::int64_t days, const std::string& level, bool claimable) {
    auto token = std::make_shared<std::optional<std::string>>();
    runAction([vin = vin_, days, level, claimable,
               token] { *token = accessserver::createShareLink(vin, days, level, claimable); },
              [token, level, claimable]() -> std::string {
                  if (!*token) return {};
                  // A link that drives the car goes to the clipboard only when asked.
                  if (level == "control")
                      return claimable ? "Claimable control link created \u2014 copy it from the list"
                                       : "Control link created \u2014 copy it from the list";
                  const auto address = linkAddress(**token);
                  if (!address) return "Link created \u2014 no server address to copy it with";
                  QGuiApplication::clipboard()->setText(QString::fromStdString(*address));
                  return claimable ? "Claimable link created and copied" : "Link created and copied";
              });
}

void ShareSheetModel::deleteLink(const ShareLinkEntry& entry) {
    runAction([vin = vin_, token = entry.token] { accessserver::deleteCarShareLink(vin, token); },
              [] { return std::string("Link deleted"); });
}

std::optional<std::string> ShareSheetModel::linkAddress(const std::string& token) {
    return accessserver::shareLinkAddress(token);
}

bool ShareSheetModel::linkExpired(const std::optional<double>& expiresAt, double nowMs) {
    return expiresAt && *expiresAt <= nowMs;
}

bool ShareSheetModel::copyLink(const std::string& token) {
    const auto address = linkAddress(token);
    if (!address) {
        showNote("No server address is set, so the link can't be copied.", true);
        return false;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(*address));
    showNote("Link copied", false);
    return true;
}

void ShareSheetModel::showNote(const std::string& text, bool isError) {
    note_ = text;
    noteIsError_ = isError;
    const std::uint64_t number = ++noteNumber_;
    clock_->after(kNoteSeconds, [this, number] {
        if (number != noteNumber_) return;  // a newer note keeps its own time
        note_.reset();
        emit noteChanged();
    });
    emit noteChanged();
}

}  // namespace qv::app
