#include "app/services/ShareSheetModel.h"

#include <QClipboard>
#include <QGuiApplication>

#include "app/model/AppModel.h"
#include "app/services/AccessServer.h"

namespace qv::app {

std::string trimmedAddress(const std::string& typed) {
    const auto first = typed.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return typed.substr(first, typed.find_last_not_of(" \t") - first + 1);
}

ShareSheetModel::ShareSheetModel(AppModel& model, std::string vin, QObject* parent)
    : QObject(parent), model_(model), vin_(std::move(vin)), clock_(&ownClock_) {}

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

bool ShareSheetModel::runAction(std::function<void()> work, std::function<void()> succeeded,
                                std::function<void(std::exception_ptr)> failed) {
    if (busy_) return false;
    busy_ = true;
    emit changed();
    // In the model's own group: the sheet closing does not stop a change on its way.
    actions_.start(
        std::move(work),
        [this, succeeded = std::move(succeeded)] {
            if (succeeded) succeeded();
            loader_.start([vin = vin_] { return accessserver::fetchShareInfo(vin); },
                          [this](ShareInfo info) {
                              present(std::move(info));
                              busy_ = false;
                              emit changed();
                          },
                          [this](std::exception_ptr) {
                              info_.reset();
                              loadFailed_ = true;
                              busy_ = false;
                              // The change itself went through.
                              showNote("Done \u2014 but the list couldn't be reloaded.", true);
                          });
            model_.reloadSummary();
        },
        [this, failed = std::move(failed)](std::exception_ptr error) {
            if (failed)
                failed(error);
            else
                showNote("That didn't work \u2014 try again.", true);
            busy_ = false;
            emit changed();
        });
    return true;
}

void ShareSheetModel::shareWithAccount(const std::string& email, const std::string& level) {
    const std::string address = trimmedAddress(email);
    if (address.empty()) return;
    runAction([vin = vin_, address, level] { accessserver::shareWithAccount(vin, address, level); },
              [this, address] {
                  emit shared();
                  showNote("Shared with " + address, false);
              },
              [this](std::exception_ptr error) {
                  showNote(accessserver::isNoSuchUserError(error)
                               ? "No account with that email \u2014 add them in Settings \u2192 People first, or "
                                 "send a link."
                               : "Could not share",
                           true);
              });
}

void ShareSheetModel::stopSharing(const ShareAccessEntry& entry) {
    runAction([vin = vin_, id = entry.user_id] { accessserver::stopSharing(vin, id); },
              [this] { showNote("Stopped sharing", false); });
}

void ShareSheetModel::createLink(std::int64_t days, const std::string& level, bool claimable) {
    auto token = std::make_shared<std::optional<std::string>>();
    runAction([vin = vin_, days, level, claimable,
               token] { *token = accessserver::createShareLink(vin, days, level, claimable); },
              [this, token, level, claimable] {
                  if (!*token) return;
                  // A link that drives the car goes to the clipboard only when asked.
                  if (level == "control") {
                      showNote(claimable ? "Claimable control link created \u2014 copy it from the list"
                                         : "Control link created \u2014 copy it from the list",
                               false);
                      return;
                  }
                  const auto address = linkAddress(**token);
                  if (!address) {
                      showNote("Link created \u2014 no server address to copy it with", false);
                      return;
                  }
                  QGuiApplication::clipboard()->setText(QString::fromStdString(*address));
                  showNote(claimable ? "Claimable link created and copied" : "Link created and copied", false);
              });
}

void ShareSheetModel::deleteLink(const ShareLinkEntry& entry) {
    runAction([vin = vin_, token = entry.token] { accessserver::deleteCarShareLink(vin, token); },
              [this] { showNote("Link deleted", false); });
}

std::optional<std::string> ShareSheetModel::linkAddress(const std::string& token) {
    return accessserver::shareLinkAddress(token);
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
        emit changed();
    });
    emit changed();
}

}  // namespace qv::app
