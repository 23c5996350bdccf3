#pragma once
// The session model: sign-in, the car list and the selected car, the
// selected car's latest values, battery, driving state and extras, the events
// and the alert badge, the live stream and what it feeds, the refresh, the
// driving probe and held live updates.
//
// State that belongs to one area lives in that area's model, owned here and
// fed by the stream and the probe: the fleet's live positions (`fleet`) and
// the driving view (`drivingView`). Units and value texts are read through
// `Units` (services/); the appearance is the design system's preference,
// which the model only writes when the member or the server changes it.
//
// The selection is held here and persisted in the store: read at start and at
// each sign-in, written when it changes. `selectedCarChanged` announces every
// change of the car that counts as selected, whatever moved it (a choice, a
// new car list, sign-out).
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
// AppModelAppearance and AppModelHeld.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/model/DrivingViewModel.h"
#include "app/model/ErrorText.h"
#include "app/model/FleetModel.h"
#include "app/model/ModelHooks.h"
#include "app/model/Notice.h"
#include "app/model/StreamSource.h"
#include "app/model/StreamUpdate.h"
#include "app/model/Tasks.h"
#include "core/model/RecordDeclarations.h"
#include "core/stream/ReconnectPolicy.h"

class QTimer;

namespace qv::design {
class ScrollGate;
}

namespace qv::app {

class AccountSettings;
class DrivingProbe;
class KeepAliveTimer;
class StreamInbox;

class AppModel : public QObject {
    Q_OBJECT
public:
    // The distant past: no refresh landed, the stream never confirmed.
    static constexpr double kDistantPast = std::numeric_limits<double>::lowest();
    // How many events the timeline keeps; the stream only ever adds to it.
    static constexpr std::size_t kMaxEvents = 500;

    explicit AppModel(QObject* parent = nullptr);
    ~AppModel() override;

    // ---- fields ------------------------------------------------------------
    bool authed() const { return authed_; }
    bool signupAllowed() const { return signupAllowed_; }
    const std::optional<User>& user() const;
    // The e-mail of the account whose session ended last, for the sign-in
    // page to offer again: in memory only, and never the demo's.
    const std::string& endedSessionEmail() const { return endedSessionEmail_; }
    const std::optional<CarRemovalResult>& carRemovalResult() const;
    const std::optional<Summary>& summary() const;
    const std::optional<Latest>& latest() const;
    const std::optional<BatteryHealth>& battery() const;
    const std::optional<DrivingInfo>& driving() const;
    const std::optional<Extras>& extras() const;
    const std::vector<AppEvent>& events() const { return events_; }
    int alertBadge() const { return alertBadge_; }
    bool loading() const { return loading_; }
    // While one change's signals go out together (a streamed reading, a
    // driving answer): a reader of several of them may wait for
    // `changeAnnounced` and update once.
    bool announcingChange() const { return announcing_ > 0; }
    const std::optional<std::string>& lastError() const { return lastError_; }
    // The technical words behind `lastError` (the library's, the status line);
    // empty when there are none or no error is shown.
    const std::string& lastErrorDetail() const { return lastErrorDetail_; }
    // The last call to the server got no answer at all (nothing to reach, a
    // dropped or timed-out connection); cleared by the next pass that
    // completes and by a live stream.
    bool serverUnreachable() const { return serverUnreachable_; }
    std::optional<bool> apiOK() const { return apiOK_; }
    bool streamLive() const { return streamLive_; }
    bool sceneActive() const { return sceneActive_; }
    bool accountDeletionCompleted() const { return accountDeletionCompleted_; }
    int streamGeneration() const { return streamGeneration_; }
    bool drivingProbeRunning() const { return drivingProbeTask_.isRunning(); }
    bool refreshRunning() const { return refresh_ != nullptr; }
    // Whether the member's theme is on its way to the server.
    bool themeSaveRunning() const { return themeRunner_.isRunning(); }
    double lastRefreshLandedAt() const { return lastRefreshLandedAt_; }
    int sessionEpoch() const { return sessionEpoch_; }
    const std::optional<Latest>& heldLatest() const;
    bool heldApplyWaiting() const { return heldApplyTimer_ != nullptr; }
    double streamConfirmedAt() const { return streamConfirmedAt_; }
    int snapshotStamp() const { return snapshotStamp_; }

    // ---- area models ---------------------------------------------------------
    // The account's server settings: their one owner (loads, saves, mirrors).
    AccountSettings& account() { return *account_; }
    const AccountSettings& account() const { return *account_; }
    FleetModel& fleet() { return fleet_; }
    const FleetModel& fleet() const { return fleet_; }
    DrivingViewModel& drivingView() { return drivingView_; }
    const DrivingViewModel& drivingView() const { return drivingView_; }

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
    // Sets the text alone (no detail).
    void setLastError(std::optional<std::string> value);
    // A failed call as `lastError` with its detail; a call that got no answer
    // also makes the server unreachable.
    void reportFailure(std::exception_ptr error, std::string fallback = "Something went wrong.");
    // The server answered (any call of the server client, the stream): the
    // server is reachable again, a last error that said it gave no answer
    // goes, and `serverAnswered` tells whoever waits for that.
    void noteServerAnswered();
    void setAccountDeletionCompleted(bool value);

    // ---- notices -------------------------------------------------------------
    // Hands a short message to the window (which shows it as a toast); for
    // failures that happen out of sight, never for every ordinary change.
    void postNotice(Notice notice);
    // Takes the notice on screen away (a pending change the member undid).
    void withdrawNotice();
    static constexpr const char* kSessionEndedText = "Your session ended. Sign in again.";

    // ---- actions ---------------------------------------------------------------
    // Actions that belong to the model rather than to the view that asked (a
    // command from a palette that closed, a save from a sheet that closed):
    // each its own task, finished whatever view goes, cancelled with the model.
    TaskGroup& actions() { return actions_; }

    // Lends the car list for a change in place: one summaryChanged and the
    // car-list reaction afterwards.
    void modifySummary(const std::function<void(std::optional<Summary>&)>& change);

    // ---- car list and selection -------------------------------------------
    std::vector<Vehicle> vehicles() const;
    bool isAdmin() const;
    bool isDemo() const;
    // The chosen car, else the first of the list. A chosen VIN that a new
    // list no longer holds is replaced by the first car of that list.
    std::optional<std::string> selectedVIN() const;
    std::optional<Vehicle> selectedCar() const;
    bool hasCar(const std::string& vin) const;
    // Selects the car and reloads its data. A VIN that is not in the list is
    // refused (false): a link or message naming an unknown car changes nothing.
    bool selectCar(const std::string& vin);
    // Chooses the car and clears the previous car's values, without a reload.
    void setSelectedVIN(const std::string& vin);

    // ---- start-up and scene phases ----------------------------------------
    // `done` runs when its refresh has finished (at once when signed out).
    void bootstrap(std::function<void()> done = {});
    // The cached summary and car state of a signed-in member, without the
    // network (again: only what is still missing); `bootstrap` starts with it.
    void restoreFromCache();
    void restoreCachedCarState();
    // A start made on the note of the last run (`Store::sessionFromNote`)
    // reads the keyring after its first frame; where its answer differs, the
    // gate follows it.
    void followKeyring();
    void setSceneActive(bool active);
    void persistSnapshot();
    void saveLatestSnapshot();

    // ---- refresh -----------------------------------------------------------
    // Joins a running pass, else skips when the last one landed less than
    // `maxAge` seconds ago (0: always runs). `done` runs when the pass it
    // started or joined has ended, or at once when nothing runs.
    void refresh(double maxAge, std::function<void()> done = {});
    void reloadSummary();
    // The same; `done` runs on the main thread once a reload has ended
    // (this one or a later one that took its place), or at once when
    // nobody is signed in.
    void reloadSummary(std::function<void()> done);
    bool isCurrentLoad(const std::optional<std::string>& vin, int epoch) const;

    // ---- sign-out ----------------------------------------------------------
    void clearSession();
    // The server no longer knows the session: sign out and tell the member why.
    void endSessionByServer();
    void logout();

    // ---- alerts and mirrored preferences ----------------------------------
    void mirrorServerPreferences(const Summary& summary);
    void pushIntroNotifyPlan();
    void noteNewestEventTs(const std::vector<AppEvent>& events);
    // A streamed alert goes to the notification layer only once this
    // session's preferences are mirrored: before that the gate would judge
    // it by another session's (or no) muted cars and rules.
    void handOverAlert(StreamedAlert alert);

    // ---- driving probe -----------------------------------------------------
    double drivingProbeInterval() const;
    void applyCarState(const DrivingInfo& info, const std::string& vin);
    // Starts the probe loop for the root view (false) or the driving view
    // (true); it restarts whenever the driving view's probe key changes and
    // ends with the returned object.
    std::unique_ptr<DrivingProbe> runDrivingProbe(bool hudFlag);

    // ---- live stream -------------------------------------------------------
    void startStream();
    void stopStream();
    void handleStreamEvent(const std::string& eventName, std::string_view data);
    // Messages read on the connection's thread, applied in order as if one
    // by one; each changed signal is announced once for the whole batch.
    void applyStreamBatch(std::vector<StreamUpdate> batch);

    // ---- appearance --------------------------------------------------------
    // The member's choice: the design system's preference, the car list's
    // copy, the widgets and (signed in, not in the demo) the server.
    void applyAppearance(const std::string& value);
    // The server's theme, taken over when it names another known appearance
    // and no choice made here still waits for the server to show it back.
    void adoptServerTheme();
    void saveThemeToServer(const std::string& value);

    // ---- held live updates -------------------------------------------------
    void holdOrApplyLatest(Latest value);

    // ---- collaborators and timing (the application and tests set them) ----
    void setHooks(ModelHooks hooks) { hooks_ = std::move(hooks); }
    // Connections that get no answer at all make the server unreachable.
    void setStreamSource(std::shared_ptr<StreamSource> source);
    void setScrollGate(design::ScrollGate* gate) { scrollGate_ = gate; }
    struct Timing {
        // Seconds before the next stream connection, in place of the
        // stream's `ReconnectPolicy` (attempt: the policy's count after this end).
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
    void changeAnnounced();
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
    void lastErrorChanged();  // the text or its detail
    void serverUnreachableChanged();
    // The server answered (see `noteServerAnswered`).
    void serverAnswered();
    void apiOKChanged();
    void streamLiveChanged();
    void sceneActiveChanged();
    void accountDeletionCompletedChanged();
    void streamGenerationChanged();
    // The car that counts as selected is another one (or none).
    void selectedCarChanged();
    void sessionEpochChanged();
    void heldLatestChanged();
    void snapshotStampChanged();
    void lastRefreshLandedAtChanged();
    // A refresh pass ended (completed, failed, superseded or cancelled).
    void refreshEnded();
    void noticePosted(const qv::app::Notice& notice);
    void noticeWithdrawn();

private:
    // Settings the disk refused, and their recovery, as notices.
    void followSettingsSaves();
    friend class DrivingProbe;
    struct RefreshPass;
    struct CarLoads;

    // Stores and signals only when the value changed.
    template <class T>
    bool assign(T& field, T value, void (AppModel::*changed)()) {
        if (field == value) return false;
        field = std::move(value);
        announce(changed);
        return true;
    }
    void summaryDidChange(const std::optional<Summary>& previous);
    void forgetRemovedCars(const std::optional<Summary>& previous);
    // Signals `selectedCarChanged` when the effective selection moved.
    void announceSelection();
    void readStoredSelection();
    void storeSelection(std::optional<std::string> vin);
    bool carDriving() const;
    void feedDrivingView();
    // Arms the clock for the moment the drive's last reading outlives the
    // live stream's keep-alive: no answer may ever come to say it did.
    void watchDrivingContact();
    // The driving answer's reading into the car's latest signals, when newer.
    void takeDrivingReading(const DrivingInfo& info, const std::string& vin);
    void setLoading(bool value);
    void setApiOK(std::optional<bool> value);
    void setStreamLive(bool value);
    void setServerUnreachable(bool value);
    void setHeldLatest(std::optional<Latest> value);
    void clearPerCarFields();
    void cancelRefresh();
    void cancelDrivingProbeTask();
    void dropHeldLatest();
    void reloadWidgets();
    static void trimEvents(std::vector<AppEvent>& events);

    // refresh steps
    void performRefresh(const std::shared_ptr<RefreshPass>& pass);
    void refreshLoadSummary(const std::shared_ptr<RefreshPass>& pass);
    void refreshLoadCar(const std::shared_ptr<RefreshPass>& pass);
    void refreshLoadEvents(const std::shared_ptr<RefreshPass>& pass);
    void refreshFailed(const std::shared_ptr<RefreshPass>& pass, std::exception_ptr error);
    void endRefresh(const std::shared_ptr<RefreshPass>& pass);
    bool superseded(const std::shared_ptr<RefreshPass>& pass) const;

    // stream
    void streamLoop(int generation);
    void scheduleStreamConnection(int generation, double delaySeconds);
    void streamConnectionEnded(int generation, bool retrySoon);
    void applyStreamData(const std::string& vin, std::optional<double> ts, const JSONValue::Object& values);
    void applyFleetTelemetry(const std::string& vin, std::optional<double> ts, const JSONValue::Object& values);
    void detectDriving(const JSONValue::Object& values);
    void applyDrivingTelemetry(const JSONValue::Object& values, std::optional<double> ts);
    void startOneShotProbe(const std::string& vin);
    void applyStreamUpdate(std::monostate);
    void applyStreamUpdate(DataMsg& msg);
    void applyStreamUpdate(StateMsg& msg);
    void applyStreamUpdate(DriveMsg& msg);
    void applyStreamUpdate(FeedMsg& msg);
    void applyStreamUpdate(ApiMsg& msg);
    void applyStreamUpdate(VehiclesMsg& msg);
    void applyStreamUpdate(VehicleDataMsg& msg);
    // Whether `vin` is the car that counts as selected (no copy of it).
    bool isSelectedCar(const std::string& vin) const;
    // The stream's batches announce each signal once, when the batch ends.
    void announce(void (AppModel::*changed)());
    class SignalBatch {
    public:
        explicit SignalBatch(AppModel& model);
        ~SignalBatch();
        SignalBatch(const SignalBatch&) = delete;
        SignalBatch& operator=(const SignalBatch&) = delete;

    private:
        AppModel& model_;
    };
    int signalBatchDepth_ = 0;
    int announcing_ = 0;
    std::vector<void (AppModel::*)()> deferredSignals_;
    // Takes the stream's finished batches on the main thread, at most one per frame.
    void drainStream(const std::shared_ptr<StreamInbox>& inbox, int generation);
    QElapsedTimer lastStreamDrain_;

    // held updates
    void pollHeldLatest();
    // The live value a stream message changes in place: the shown one while
    // the pages are quiet, else the held one (copied once per hold).
    Latest& latestForLiveUpdate();
    void waitForQuiet();

    // The records held by value, defined in AppModelRecords.h so that this
    // header's includers compile only the records they read.
    struct Records;
    std::unique_ptr<Records> records_;
    bool authed_ = false;
    bool signupAllowed_ = false;
    std::vector<AppEvent> events_;
    int alertBadge_ = 0;
    bool loading_ = false;
    std::optional<std::string> lastError_;
    std::string lastErrorDetail_;
    bool serverUnreachable_ = false;
    bool lastErrorUnanswered_ = false;  // `lastError_` says the server gave no answer
    std::optional<bool> apiOK_;
    bool streamLive_ = false;
    bool sceneActive_ = true;
    bool accountDeletionCompleted_ = false;
    std::string endedSessionEmail_;
    int streamGeneration_ = 0;
    double lastRefreshLandedAt_ = kDistantPast;
    int sessionEpoch_ = 0;
    int mirroredEpoch_ = -1;                    // the session whose preferences the gate reads
    std::vector<StreamedAlert> waitingAlerts_;  // streamed before that
    double streamConfirmedAt_ = kDistantPast;
    int snapshotStamp_ = 0;
    std::optional<std::string> chosenVIN_;     // as stored; may name a car the list lacks
    std::optional<std::string> announcedVIN_;  // the selection last announced
    FleetModel fleet_{[this] { return now() * 1000; }, this};
    DrivingViewModel drivingView_{this};
    std::unique_ptr<AccountSettings> account_;  // follows the car list: made once it exists

    // Task handles.
    std::shared_ptr<RefreshPass> refresh_;
    TaskRunner refreshRunner_{this};
    TaskRunner drivingProbeTask_{this};  // the one-shot probe of drive detection
    TaskRunner reloadSummaryRunner_{this};
    int reloadSummaryRun_ = 0;
    std::vector<std::function<void()>> reloadSummaryWaiters_;
    TaskRunner streamRunner_{this};        // one connection at a time
    TaskRunner summaryFetchRunner_{this};  // the stream's "vehicles"
    TaskRunner latestFetchRunner_{this};   // the stream's "vehicle_data"
    TaskRunner themeRunner_{this};         // only the newest choice is worth saving
    TaskRunner keyringRead_{this};         // the session read after the first frame
    TaskGroup actions_{this};              // the intro's plan, sign-out's goodbye, and actions()
    bool sseTask_ = false;
    QTimer* streamDelayTimer_ = nullptr;
    ReconnectPolicy streamReconnect_;
    QTimer* heldApplyTimer_ = nullptr;
    KeepAliveTimer* drivingContact_ = nullptr;
    bool stoppingStream_ = false;

    ModelHooks hooks_;
    std::shared_ptr<StreamSource> streamSource_;
    // The server client's answers, heard on the pool and brought here.
    void followServerAnswers();
    std::shared_ptr<void> answerSubscription_;
    design::ScrollGate* scrollGate_ = nullptr;
    Timing timing_;
    std::function<double()> clock_;
};

}  // namespace qv::app
