#pragma once
// What the settings page loaded, for as long as the page lives: the server's
// settings (filled into the account's settings with their device mirrors),
// the pending account deletion, Anti Mold, the push devices and, for
// administrators, the people and the usage report. One per page; a new page
// loads afresh.
//
// Loading never fails as a whole: each step that fails leaves its failure
// value (no settings, no Anti Mold cars, no devices) and the sequence goes
// on. Cards refill their controls on `filled`.

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/model/Tasks.h"
#include "core/model/Admin.h"
#include "core/model/ApiUsage.h"
#include "core/model/Car.h"
#include "core/model/PushDevices.h"
#include "core/model/ServerSettings.h"
#include "core/model/Streaming.h"

namespace qv::app {
class AppModel;
}

namespace qv::app::pages::settings {

class SettingsState : public QObject {
    Q_OBJECT
public:
    enum class Phase { loading, failed, loaded };

    explicit SettingsState(AppModel& model, QObject* parent = nullptr);

    AppModel& model() const { return model_; }

    // The load sequence: settings, pending deletion, Anti Mold, filling, push
    // devices, then the administrator's people and usage. Loads are not
    // joined: each step of each run writes its value when its answer lands.
    // `landed` runs once this run's settings are filled in, with the read's
    // failure when it failed; `settled` runs once however the run ended:
    // after `landed`, or alone when a session change dropped the read. Both
    // while the page lives.
    using Landed = std::function<void(const std::optional<std::string>& failure)>;
    void reload(Landed landed = {}, TaskSettled settled = {});

    // Loading until the first settings read ends; failed while no read has
    // succeeded yet; loaded from the first success on.
    Phase phase() const { return phase_; }
    QString failureText() const { return failureText_; }

    // As the last read left them: absent before the first and after a failed one.
    const std::optional<ServerSettings>& settings() const { return settings_; }
    // The settings, else those that came with the car list (units and rates
    // fall back on them).
    std::optional<ServerSettings> effective() const;
    // Settings were filled in at least once on this page.
    bool hydrated() const { return hydrated_; }

    std::optional<double> deletionRequestedAt() const { return deletionRequestedAt_; }
    void setDeletionRequestedAt(std::optional<double> requestedAt);

    const std::vector<AntiMoldStatus>& antiMold() const { return antiMold_; }
    void setAntiMold(std::vector<AntiMoldStatus> cars);

    const std::vector<PushDevice>& pushDevices() const { return pushDevices_; }
    bool pushDevicesLoaded() const { return pushDevicesLoaded_; }
    // Reads the devices again; the answer also says whether the server can
    // reach Apple's push service, which the device keeps for the alerts.
    void reloadPushDevices();

    const std::vector<AdminUser>& users() const { return users_; }
    // Why the last read of the people failed (the list keeps what it showed);
    // absent once a read succeeded.
    const std::optional<QString>& usersFailure() const { return usersFailure_; }
    // A list read again after a change of the people card.
    void setUsers(std::vector<AdminUser> users);
    const std::optional<ApiUsage>& usage() const { return usage_; }
    // Reads the usage report again (computed with the rates as saved);
    // `done` hears whether it came, and `settled` that the read ended
    // however it ended, while the page lives. A failed read keeps the report
    // shown.
    void reloadUsage(std::function<void(std::exception_ptr error)> done, TaskSettled settled = {});
    const std::optional<StreamingStatus>& streaming() const { return streaming_; }
    // Reads the streaming report again: absent when the read fails; `done`
    // runs after either, while the page lives.
    void reloadStreaming(std::function<void()> done = {});

    // The test push of the member's devices, shared by every card that offers
    // it: one at a time; `report` hears the outcome's text, whether it is an
    // error and its seconds, and the device list is read again afterwards.
    bool testingPush() const { return testingPush_; }
    void beginPushTest(std::function<void(const QString& text, bool isError, double seconds)> report);

    // What a load would have brought, taken without the server, for pictures
    // of the page: the settings (absent: a failed read), the people and the
    // streaming report. Fills as a load does.
    void showLoaded(std::optional<ServerSettings> settings, std::vector<AdminUser> users = {},
                    std::optional<StreamingStatus> streaming = std::nullopt);

    // Tasks and callbacks tied to this object end with the page.
    QObject* lifetime() { return this; }
    TaskGroup& tasks() { return tasks_; }

signals:
    void phaseChanged();
    void filled();  // a load's filling step ran: cards refill their controls
    void deletionChanged();
    void antiMoldChanged();
    void pushDevicesChanged();
    void adminChanged();
    void streamingChanged();
    void testingPushChanged();

private:
    struct FirstSteps;
    void takeFirstSteps(FirstSteps steps, const Landed& landed);
    void fill();
    void loadAdministration();

    AppModel& model_;
    Phase phase_ = Phase::loading;
    QString failureText_;
    std::optional<ServerSettings> settings_;
    bool hydrated_ = false;
    std::optional<double> deletionRequestedAt_;
    std::vector<AntiMoldStatus> antiMold_;
    std::vector<PushDevice> pushDevices_;
    bool pushDevicesLoaded_ = false;
    std::vector<AdminUser> users_;
    std::optional<QString> usersFailure_;
    std::optional<ApiUsage> usage_;
    std::optional<StreamingStatus> streaming_;
    bool testingPush_ = false;
    TaskGroup tasks_{this};
};

}  // namespace qv::app::pages::settings
