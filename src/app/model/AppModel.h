#pragma once
// The application's one observable state object: sign-in, the car list and
// the selected car, the selected car's latest values, battery, driving state
// and extras, the events and the alert badge, the live stream, the driving
// probe, held live updates, units and appearance.
//
// Everything here lives on the main thread. Slow work runs on the pool
// (TaskRunner) and comes back here, where it is applied only after the checks
// that guard it (same session epoch, same selected car, same stream
// generation), in the same main-thread step as the change itself.
//
// Change signals: a field whose type has equality signals only when its value
// changed; records without equality (summary, latest, battery, driving,
// extras, events, carRemovalResult, heldLatest) signal on every store.
//
// The operations are split over several sources by concern: AppModelState
// (fields, selection, car-list reaction), AppModelStartup (bootstrap, cached
// state, scene phases, snapshots), AppModelRefresh, AppModelSignOut,
// AppModelAlerts, AppModelDriving, AppModelStream, StreamMessages,
// AppModelUnits and AppModelHeld.

#include <QObject>
#include <QPointer>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/model/ModelHooks.h"
#include "app/model/StreamSource.h"
#include "app/model/Tasks.h"
#include "core/model/Account.h"
#include "core/model/Battery.h"
#include "core/model/Car.h"
#include "core/model/CarRemoval.h"
#include "core/model/Driving.h"
#include "core/model/Event.h"
#include "core/model/Extras.h"
#include "core/model/Latest.h"
#include "core/model/User.h"

class QTimer;

namespace qv::app::maps {
class ScrollGate;
}

namespace qv::app {

class DrivingProbe;

// The newest reading of one telemetry field of a car.
struct RouteReading {
    std::optional<double> value;
    double ts = 0;
};
using RouteReadings = std::map<std::string, RouteReading>;

class AppModel : public QObject {
    Q_OBJECT
public:
    // The distant past: no refresh landed, the stream never confirmed.
    static constexpr double kDistantPast = std::numeric_limits<double>::lowest();
    // How many events the timeline keeps; the stream only ever adds to it.
    static constexpr std::size_t kMaxEvents = 500;

    explicit AppModel(QObject* parent = nullptr);
    ~AppModel() override;

    // The model of this process once `bootstrap` ran; null when it is gone.
    static AppModel* sharedModel();

    // ---- fields ------------------------------------------------------------
    bool authed() const { return authed_; }
    bool signupAllowed() const { return signupAllowed_; }
    const std::optional<User>& user() const { return user_; }
    const std::optional<CarRemovalResult>& carRemovalResult() const { return carRemovalResult_; }
    const std::optional<Summary>& summary() const { return summary_; }
    const std::optional<Latest>& latest() const { return latest_; }
    const std::optional<BatteryHealth>& battery() const { return battery_; }
    const std::optional<DrivingInfo>& driving() const { return driving_; }
    const std::optional<Extras>& extras() const { return extras_; }
    const std::vector<AppEvent>& events() const { return events_; }
    int alertBadge() const { return alertBadge_; }
    bool loading() const { return loading_; }
    const std::optional<std::string>& lastError() const { return lastError_; }
    std::optional<bool> apiOK() const { return apiOK_; }
    bool streamLive() const { return streamLive_; }
    bool hudOpen() const { return hudOpen_; }
    bool sceneActive() const { return sceneActive_; }
    int brakeFlashStamp() const { return brakeFlashStamp_; }
    bool brakeWasDown() const { return brakeWasDown_; }
    double drivingFrameTs() const { return drivingFrameTs_; }
    const std::map<std::string, FleetFix>& fleetLive() const { return fleetLive_; }
    const std::map<std::string, RouteReadings>& fleetRouteReadings() const { return fleetRouteReadings_; }
    bool accountDeletionCompleted() const { return accountDeletionCompleted_; }
    int streamGeneration() const { return streamGeneration_; }
    bool drivingProbeRunning() const { return drivingProbeTask_.isRunning(); }
    bool refreshRunning() const { return refresh_ != nullptr; }
    double lastRefreshLandedAt() const { return lastRefreshLandedAt_; }
    int sessionEpoch() const { return sessionEpoch_; }
    const std::optional<Latest>& heldLatest() const { return heldLatest_; }
    bool heldApplyWaiting() const { return heldApplyTimer_ != nullptr; }
    double streamConfirmedAt() const { return streamConfirmedAt_; }
    int snapshotStamp() const { return snapshotStamp_; }
    const std::string& appearance() const { return appearance_; }

    // Setters the pages use; each signals only on a change (records: always).
    void setUser(std::optional<User> value);
    // The sign-in page hands a new session over with this, before `bootstrap`.
    void setAuthed(bool value);
    void setCarRemovalResult(std::optional<CarRemovalResult> value);
    void setSummary(std::optional<Summary> value);
    void setLatest(std::optional<Latest> value);
    void setBattery(std::optional<BatteryHealth> value);
    void setDriving(std::optional<DrivingInfo> value);
    void setExtras(std::optional<Extras> value);
    void setEvents(std::vector<AppEvent> value);
    void setAlertBadge(int value);
    void setLastError(std::optional<std::string> value);
    void setHudOpen(bool value);
    void setFleetLive(std::map<std::string, FleetFix> value);
    void setAccountDeletionCompleted(bool value);
    void setAppearance(const std::string& value);

    // Lends the car list for a change in place: one summaryChanged and the
    // car-list reaction afterwards.
    void modifySummary(const std::function<void(std::optional<Summary>&)>& change);

    // ---- car list and selection -------------------------------------------
    std::vector<Vehicle> vehicles() const;
    bool isAdmin() const;
    bool isDemo() const;
    std::optional<std::string> selectedVIN() const;
    std::optional<Vehicle> selectedCar() const;
    bool hasCar(const std::string& vin) const;
    // Selects the car and reloads its data. A VIN that is not in the list is
    // refused (false): a link or message naming an unknown car changes nothing.
    bool selectCar(const std::string& vin);
    void setSelectedVIN(const std::string& vin);

    // ---- start-up and scene phases ----------------------------------------
    // `done` runs when its refresh has finished (at once when signed out).
    void bootstrap(std::function<void()> done = {});
    void restoreCachedCarState();
    void setSceneActive(bool active);
    void persistSnapshot();
    void saveLatestSnapshot();

    // ---- refresh -----------------------------------------------------------
    // Joins a running pass, else skips when the last one landed less than
    // `maxAge` seconds ago (0: always runs). `done` runs when the pass it
    // started or joined has ended, or at once when nothing runs.
    void refresh(double maxAge, std::function<void()> done = {});
    void reloadSummary();
    bool isCurrentLoad(const std::optional<std::string>& vin, int epoch) const;

    // ---- sign-out ----------------------------------------------------------
    void clearSession();
    void logout();

    // ---- alerts and mirrored preferences ----------------------------------
    void mirrorServerPreferences(const Summary& summary);
    void pushIntroNotifyPlan();
    void noteNewestEventTs(const std::vector<AppEvent>& events);

    // ---- driving probe -----------------------------------------------------
    std::string driveHudTaskKey() const;
    double drivingProbeInterval() const;
    void applyCarState(const DrivingInfo& info, const std::string& vin);
    // Starts the probe loop for the root view (false) or the driving view
    // (true); it restarts whenever `driveHudTaskKey` changes and ends with
    // the returned object.
    std::unique_ptr<DrivingProbe> runDrivingProbe(bool hudFlag);

    // ---- live stream -------------------------------------------------------
    void startStream();
    void stopStream();
    void handleStreamEvent(const std::string& eventName, std::string_view data);
    FleetFix freshestFix(const Vehicle& vehicle) const;

    // ---- units, formatting, appearance ------------------------------------
    std::string distanceUnit() const;
    std::string formatDistance(std::optional<double> miles) const;
    std::string formatSpeed(double mph) const;
    std::string temperatureUnit() const;
    std::string formatTemperature(std::optional<double> celsius) const;
    std::string pressureUnit() const;
    std::string formatPressure(std::optional<double> bar) const;
    std::optional<std::string> carStatusText(const Vehicle& vehicle) const;
    void applyAppearance(const std::string& value);
    void adoptServerTheme();

    // ---- held live updates -------------------------------------------------
    void holdOrApplyLatest(Latest value);

    // ---- collaborators and timing (the application and tests set them) ----
    void setHooks(ModelHooks hooks) { hooks_ = std::move(hooks); }
    void setStreamSource(std::shared_ptr<StreamSource> source) { streamSource_ = std::move(source); }
    void setScrollGate(maps::ScrollGate* gate) { scrollGate_ = gate; }
    struct Timing {
        // Seconds before the next stream connection (retrySoon: 1 s; else
        // min(2^attempt, 60) s with ±30 % jitter).
        std::function<double(bool retrySoon, int attempt)> streamDelay;
        double streamLiveLongEnough = 10;  // seconds a connection must last to retry soon
        double probeScale = 1;             // multiplies the probe intervals
        double probeStaleAfter = 30;       // seconds of failures before a drive counts as stale
        int heldPollMs = 120;
    };
    Timing& timing() { return timing_; }
    // Seconds since 1970; tests move it.
    void setClock(std::function<double()> now) { clock_ = std::move(now); }
    double now() const;

signals:
    void authedChanged();
    void signupAllowedChanged();
    void userChanged();
    void carRemovalResultChanged();
    void summaryChanged();
    void latestChanged();
    void batteryChanged();
    void drivingChanged();
    void extrasChanged();
    void eventsChanged();
    void alertBadgeChanged();
    void loadingChanged();
    void lastErrorChanged();
    void apiOKChanged();
    void streamLiveChanged();
    void hudOpenChanged();
    void sceneActiveChanged();
    void brakeFlashStampChanged();
    void brakeWasDownChanged();
    void drivingFrameTsChanged();
    void fleetLiveChanged();
    void accountDeletionCompletedChanged();
    void streamGenerationChanged();
    void sessionEpochChanged();
    void heldLatestChanged();
    void snapshotStampChanged();
    void appearanceChanged();
    void lastRefreshLandedAtChanged();
    void driveHudTaskKeyChanged();
    // A refresh pass ended (completed, failed, superseded or cancelled).
    void refreshEnded();

private:
    friend class DrivingProbe;
    struct RefreshPass;
    // A guarded pointer: it never keeps the model alive.
    static QPointer<AppModel>& sharedSlot();
    struct CarLoads;

    // Stores and signals only when the value changed.
    template <class T>
    bool assign(T& field, T value, void (AppModel::*changed)()) {
        if (field == value) return false;
        field = std::move(value);
        emit(this->*changed)();
        return true;
    }
    void summaryDidChange(const std::optional<Summary>& previous);
    void setLoading(bool value);
    void setApiOK(std::optional<bool> value);
    void setStreamLive(bool value);
    void setBrakeWasDown(bool value);
    void setHeldLatest(std::optional<Latest> value);
    void clearPerCarFields();
    void cancelRefresh();
    void cancelDrivingProbeTask();
    void dropHeldLatest();
    void reloadWidgets();
    void trimEvents();

    // refresh steps
    void performRefresh(const std::shared_ptr<RefreshPass>& pass);
    void refreshLoadSummary(const std::shared_ptr<RefreshPass>& pass);
    void refreshLoadCar(const std::shared_ptr<RefreshPass>& pass);
    void refreshLoadEvents(const std::shared_ptr<RefreshPass>& pass);
    void refreshFailed(const std::shared_ptr<RefreshPass>& pass, std::exception_ptr error);
    void endRefresh(const std::shared_ptr<RefreshPass>& pass);
    bool superseded(const std::shared_ptr<RefreshPass>& pass) const;

    // stream
    void streamLoop(int generation, int attempt);
    void scheduleStreamConnection(int generation, int attempt, double delaySeconds);
    void streamConnectionEnded(int generation, int attempt, bool retrySoon);
    void applyStreamData(const std::string& vin, std::optional<double> ts, const JSONValue::Object& values);
    void applyFleetTelemetry(const std::string& vin, std::optional<double> ts, const JSONValue::Object& values);
    void detectDriving(const JSONValue::Object& values);
    void applyDrivingTelemetry(const JSONValue::Object& values, std::optional<double> ts);
    void startOneShotProbe(const std::string& vin);

    // held updates
    void pollHeldLatest();

    bool authed_ = false;
    bool signupAllowed_ = false;
    std::optional<User> user_;
    std::optional<CarRemovalResult> carRemovalResult_;
    std::optional<Summary> summary_;
    std::optional<Latest> latest_;
    std::optional<BatteryHealth> battery_;
    std::optional<DrivingInfo> driving_;
    std::optional<Extras> extras_;
    std::vector<AppEvent> events_;
    int alertBadge_ = 0;
    bool loading_ = false;
    std::optional<std::string> lastError_;
    std::optional<bool> apiOK_;
    bool streamLive_ = false;
    bool hudOpen_ = false;
    bool sceneActive_ = true;
    int brakeFlashStamp_ = 0;
    bool brakeWasDown_ = false;
    double drivingFrameTs_ = 0;
    std::map<std::string, FleetFix> fleetLive_;
    std::map<std::string, RouteReadings> fleetRouteReadings_;
    bool accountDeletionCompleted_ = false;
    int streamGeneration_ = 0;
    double lastRefreshLandedAt_ = kDistantPast;
    int sessionEpoch_ = 0;
    std::optional<Latest> heldLatest_;
    double streamConfirmedAt_ = kDistantPast;
    int snapshotStamp_ = 0;
    std::string appearance_;

    // Task handles.
    std::shared_ptr<RefreshPass> refresh_;
    TaskRunner refreshRunner_{this};
    TaskRunner drivingProbeTask_{this};  // the one-shot probe of drive detection
    TaskRunner reloadSummaryRunner_{this};
    TaskRunner streamRunner_{this};       // one connection at a time
    TaskRunner streamFetchRunner_{this};  // "vehicles" and "vehicle_data" fetches
    TaskRunner introPlanRunner_{this};
    TaskRunner themeRunner_{this};
    TaskRunner logoutRunner_{this};
    bool sseTask_ = false;
    QTimer* streamDelayTimer_ = nullptr;
    QTimer* heldApplyTimer_ = nullptr;
    bool stoppingStream_ = false;

    ModelHooks hooks_;
    std::shared_ptr<StreamSource> streamSource_;
    maps::ScrollGate* scrollGate_ = nullptr;
    Timing timing_;
    std::function<double()> clock_;
};

}  // namespace qv::app
