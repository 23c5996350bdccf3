#include "app/settings/SettingsState.h"

#include "app/model/AccountSettings.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/model/WriteOutcome.h"
#include "app/services/SettingsAdminServer.h"
#include "app/services/SettingsServer.h"
#include "app/settings/AdminSettingsTexts.h"
#include "app/settings/PushDeviceTexts.h"
#include "core/model/Account.h"

namespace qv::app::pages::settings {

// The first three steps run on one worker, one after the other; each keeps
// its own outcome.
struct SettingsState::FirstSteps {
    std::optional<ServerSettings> settings;
    std::string settingsFailure;
    bool askedDeletion = false;
    std::optional<double> deletionRequestedAt;
    std::vector<AntiMoldStatus> antiMold;
};

namespace {

template <class Work>
auto orFailure(Work work, std::string* failure = nullptr) -> std::optional<decltype(work())> {
    try {
        return work();
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        if (failure) *failure = describeFailure(std::current_exception());
        return std::nullopt;
    }
}

}  // namespace

SettingsState::SettingsState(AppModel& model, QObject* parent) : QObject(parent), model_(model) {}

std::optional<ServerSettings> SettingsState::effective() const {
    if (settings_) return settings_;
    const auto& summary = model_.summary();
    return summary ? summary->settings : std::nullopt;
}

void SettingsState::reload(Landed landed, TaskSettled settled) {
    // The demo and a visitor through a share link have no account to delete.
    const auto& user = model_.user();
    const bool askDeletion = !model_.isDemo() && user && user->id && user->role.value_or("") != "link";
    tasks_.start(
        [askDeletion] {
            using namespace settingsserver;
            FirstSteps steps;
            steps.settings = orFailure([&] { return fetchSettings(); }, &steps.settingsFailure);
            if (askDeletion) {
                steps.askedDeletion = true;
                steps.deletionRequestedAt =
                    orFailure([&] { return fetchAccountDeletionStatus(); }).value_or(std::nullopt);
            }
            steps.antiMold = orFailure([&] { return fetchAntiMold(); }).value_or(std::vector<AntiMoldStatus>{});
            return steps;
        },
        [this, landed = std::move(landed)](FirstSteps steps) { takeFirstSteps(std::move(steps), landed); }, {},
        std::move(settled));
}

void SettingsState::takeFirstSteps(FirstSteps steps, const Landed& landed) {
    const std::optional<std::string> failure =
        steps.settings ? std::nullopt : std::optional<std::string>(steps.settingsFailure);
    settings_ = std::move(steps.settings);
    const Phase before = phase_;
    if (settings_) {
        phase_ = Phase::loaded;
    } else if (phase_ != Phase::loaded) {
        phase_ = Phase::failed;
        failureText_ = QString::fromStdString(steps.settingsFailure);
    }
    if (phase_ != before) emit phaseChanged();
    if (steps.askedDeletion) setDeletionRequestedAt(steps.deletionRequestedAt);
    setAntiMold(std::move(steps.antiMold));
    fill();
    if (landed) landed(failure);
    reloadPushDevices();
    if (model_.isAdmin()) loadAdministration();
}

void SettingsState::fill() {
    // The account's settings hold them for the whole program and write the
    // device keys the alerts read; the page fills its controls from here.
    if (settings_) {
        model_.account().fill(*settings_);
        hydrated_ = true;
    }
    // The server's theme, from this read or, when it failed, the car list's.
    model_.adoptServerTheme();
    emit filled();
}

void SettingsState::setDeletionRequestedAt(std::optional<double> requestedAt) {
    if (deletionRequestedAt_ == requestedAt) return;
    deletionRequestedAt_ = requestedAt;
    emit deletionChanged();
}

void SettingsState::setAntiMold(std::vector<AntiMoldStatus> cars) {
    antiMold_ = std::move(cars);
    emit antiMoldChanged();
}

void SettingsState::reloadPushDevices() {
    tasks_.start([] { return orFailure([] { return settingsserver::fetchPushDevices(); }); },
                 [this](std::optional<PushDevicesResponse> answer) {
                     // A failed read keeps the devices shown, and says nothing.
                     if (answer) pushDevices_ = answer->devices.value_or(std::vector<PushDevice>{});
                     pushDevicesLoaded_ = true;
                     if (answer && answer->apple) AccountSettings::mirrorPushServerReady(*answer->apple);
                     emit pushDevicesChanged();
                 });
}

void SettingsState::loadAdministration() {
    struct Loaded {
        std::optional<std::vector<AdminUser>> users;
        QString usersFailure;
        std::optional<ApiUsage> usage;
    };
    tasks_.start(
        [] {
            using namespace settingsserver;
            Loaded loaded;
            try {
                loaded.users = fetchUsers();
            } catch (const Cancelled&) {
                throw;
            } catch (...) {
                loaded.usersFailure = peopleLoadFailure(std::current_exception());
            }
            loaded.usage = orFailure([&] { return fetchUsage(); });
            return loaded;
        },
        [this](Loaded loaded) {
            // A failed read keeps the people shown, under the reason.
            if (loaded.users) {
                users_ = std::move(*loaded.users);
                usersFailure_.reset();
            } else {
                usersFailure_ = loaded.usersFailure;
            }
            usage_ = std::move(loaded.usage);
            emit adminChanged();
            // The streaming report comes last, whatever the two reads brought.
            reloadStreaming();
        });
}

void SettingsState::reloadUsage(std::function<void(std::exception_ptr error)> done, TaskSettled settled) {
    tasks_.start([] { return settingsserver::fetchUsage(); },
                 [this, done](ApiUsage usage) {
                     usage_ = std::move(usage);
                     emit adminChanged();
                     done(nullptr);
                 },
                 [done](std::exception_ptr error) { done(error); }, std::move(settled));
}

void SettingsState::showLoaded(std::optional<ServerSettings> settings, std::vector<AdminUser> users,
                               std::optional<StreamingStatus> streaming) {
    settings_ = std::move(settings);
    hydrated_ = hydrated_ || settings_.has_value();
    phase_ = settings_ ? Phase::loaded : Phase::failed;
    failureText_ = settings_ ? QString() : QStringLiteral("The server could not be reached.");
    emit phaseChanged();
    emit filled();
    users_ = std::move(users);
    usersFailure_.reset();
    emit adminChanged();
    streaming_ = std::move(streaming);
    emit streamingChanged();
}

void SettingsState::setUsers(std::vector<AdminUser> users) {
    users_ = std::move(users);
    usersFailure_.reset();
    emit adminChanged();
}

void SettingsState::reloadStreaming(std::function<void()> done) {
    tasks_.start([] { return orFailure([] { return settingsadmin::fetchStreaming(); }); },
                 [this, done = std::move(done)](std::optional<StreamingStatus> report) {
                     streaming_ = std::move(report);
                     emit streamingChanged();
                     if (done) done();
                 });
}

void SettingsState::beginPushTest(std::function<void(const QString& text, bool isError, double seconds)> report) {
    if (testingPush_) return;
    testingPush_ = true;
    emit testingPushChanged();
    tasks_.start([] { return settingsadmin::sendTestPush(); },
                 [this, report](const PushTestResponse& answer) {
                     const auto outcome = pushTestOutcome(answer);
                     report(QString::fromStdString(outcome.text), outcome.isError, kPushTestToastSeconds);
                     reloadPushDevices();
                 },
                 [report](std::exception_ptr error) {
                     report(QString::fromStdString(WriteOutcome::of(error).line(kTestFailedPrefix)),
                            !outcomeUnknown(error), 3.5);
                 },
                 [this] {
                     // Also a test whose answer a session change dropped: the button comes free.
                     testingPush_ = false;
                     emit testingPushChanged();
                 });
}

}  // namespace qv::app::pages::settings
