// Fields, change signals, the car list and the selection.

#include <QTimer>
#include <algorithm>
#include <set>

#include "app/maps/ScrollGate.h"
#include "app/model/AppModel.h"
#include "app/model/DrivingProbe.h"
#include "app/model/EventStreamSource.h"
#include "core/cache/ResponseCache.h"
#include "core/store/Appearance.h"
#include "core/store/Store.h"
#include "core/store/WidgetBookkeeping.h"

namespace qv::app {

QPointer<AppModel>& AppModel::sharedSlot() {
    static QPointer<AppModel> model;
    return model;
}

AppModel::AppModel(QObject* parent) : QObject(parent), authed_(Store::isSignedIn()), appearance_(appearance::value()) {
    scrollGate_ = &maps::ScrollGate::shared();
    streamSource_ = std::make_shared<EventStreamSource>();
}

AppModel::~AppModel() {
    // Workers must not outlive the fields they report to.
    streamRunner_.cancelAndWait();
    refreshRunner_.cancelAndWait();
}

AppModel* AppModel::sharedModel() { return sharedSlot().data(); }

double AppModel::now() const { return clock_ ? clock_() : nowSince1970(); }

void AppModel::setAuthed(bool value) { assign(authed_, value, &AppModel::authedChanged); }
void AppModel::setLoading(bool value) { assign(loading_, value, &AppModel::loadingChanged); }
void AppModel::setApiOK(std::optional<bool> value) { assign(apiOK_, value, &AppModel::apiOKChanged); }
void AppModel::setStreamLive(bool value) { assign(streamLive_, value, &AppModel::streamLiveChanged); }
void AppModel::setBrakeWasDown(bool value) { assign(brakeWasDown_, value, &AppModel::brakeWasDownChanged); }
void AppModel::setUser(std::optional<User> value) { assign(user_, std::move(value), &AppModel::userChanged); }
void AppModel::setAlertBadge(int value) { assign(alertBadge_, value, &AppModel::alertBadgeChanged); }
void AppModel::setLastError(std::optional<std::string> value) {
    assign(lastError_, std::move(value), &AppModel::lastErrorChanged);
}
void AppModel::setAccountDeletionCompleted(bool value) {
    assign(accountDeletionCompleted_, value, &AppModel::accountDeletionCompletedChanged);
}
void AppModel::setAppearance(const std::string& value) { assign(appearance_, value, &AppModel::appearanceChanged); }
void AppModel::setHudOpen(bool value) {
    if (assign(hudOpen_, value, &AppModel::hudOpenChanged)) emit driveHudTaskKeyChanged();
}
void AppModel::setFleetLive(std::map<std::string, FleetFix> value) {
    assign(fleetLive_, std::move(value), &AppModel::fleetLiveChanged);
}

// Records without equality signal on every store.
void AppModel::setCarRemovalResult(std::optional<CarRemovalResult> value) {
    carRemovalResult_ = std::move(value);
    emit carRemovalResultChanged();
}
void AppModel::setLatest(std::optional<Latest> value) {
    latest_ = std::move(value);
    emit latestChanged();
}
void AppModel::setBattery(std::optional<BatteryHealth> value) {
    battery_ = std::move(value);
    emit batteryChanged();
}
void AppModel::setDriving(std::optional<DrivingInfo> value) {
    const bool wasDriving = driving_ && driving_->driving.value_or(false);
    driving_ = std::move(value);
    emit drivingChanged();
    if (wasDriving != (driving_ && driving_->driving.value_or(false))) emit driveHudTaskKeyChanged();
}
void AppModel::setExtras(std::optional<Extras> value) {
    extras_ = std::move(value);
    emit extrasChanged();
}
void AppModel::setEvents(std::vector<AppEvent> value) {
    events_ = std::move(value);
    trimEvents();
    emit eventsChanged();
}
void AppModel::setHeldLatest(std::optional<Latest> value) {
    heldLatest_ = std::move(value);
    emit heldLatestChanged();
}

void AppModel::trimEvents() {
    if (events_.size() > kMaxEvents) events_.resize(kMaxEvents);
}

void AppModel::setSummary(std::optional<Summary> value) {
    std::optional<Summary> previous = std::move(summary_);
    summary_ = std::move(value);
    summaryDidChange(previous);
    emit summaryChanged();
}

void AppModel::modifySummary(const std::function<void(std::optional<Summary>&)>& change) {
    std::optional<Summary> previous = summary_;
    change(summary_);
    summaryDidChange(previous);
    emit summaryChanged();
}

// ---- car list and selection -------------------------------------------------

std::vector<Vehicle> AppModel::vehicles() const {
    if (!summary_ || !summary_->vehicles) return {};
    return *summary_->vehicles;
}

bool AppModel::isAdmin() const {
    return summary_ && summary_->settings && summary_->settings->is_admin.value_or(false);
}

bool AppModel::isDemo() const {
    return summary_ && summary_->settings && summary_->settings->user && summary_->settings->user->demo.value_or(false);
}

namespace {
std::optional<std::string> selectionIn(const std::optional<Summary>& summary) {
    if (auto stored = Store::shared().string("selectedVIN")) return stored;
    if (summary && summary->vehicles && !summary->vehicles->empty()) return summary->vehicles->front().vin;
    return std::nullopt;
}
}  // namespace

std::optional<std::string> AppModel::selectedVIN() const { return selectionIn(summary_); }

std::optional<Vehicle> AppModel::selectedCar() const {
    if (!summary_ || !summary_->vehicles || summary_->vehicles->empty()) return std::nullopt;
    const auto vin = selectedVIN();
    for (const Vehicle& car : *summary_->vehicles)
        if (car.vin == vin) return car;
    return summary_->vehicles->front();
}

bool AppModel::hasCar(const std::string& vin) const {
    if (!summary_ || !summary_->vehicles) return false;
    return std::any_of(summary_->vehicles->begin(), summary_->vehicles->end(),
                       [&](const Vehicle& car) { return car.vin == vin; });
}

bool AppModel::selectCar(const std::string& vin) {
    // A link or a message may name a car this account does not have.
    if (!hasCar(vin)) return false;
    if (selectedVIN() == vin && latest_) return true;
    cancelDrivingProbeTask();
    cancelRefresh();
    setSelectedVIN(vin);
    // Started from the event loop, as a task of its own.
    QTimer::singleShot(0, this, [this] { refresh(0); });
    return true;
}

void AppModel::setSelectedVIN(const std::string& vin) {
    Store::shared().set("selectedVIN", vin);
    // A value held for the previous car must never land on this one.
    dropHeldLatest();
    setLatest(std::nullopt);
    setBattery(std::nullopt);
    setDriving(std::nullopt);
    setExtras(std::nullopt);
    setBrakeWasDown(false);
    restoreCachedCarState();
}

void AppModel::clearPerCarFields() {
    dropHeldLatest();
    setLatest(std::nullopt);
    setBattery(std::nullopt);
    setDriving(std::nullopt);
    setExtras(std::nullopt);
}

void AppModel::summaryDidChange(const std::optional<Summary>& previous) {
    std::set<std::string> current;
    if (summary_ && summary_->vehicles)
        for (const Vehicle& car : *summary_->vehicles) current.insert(car.vin);
    std::set<std::string> removed;
    if (previous && previous->vehicles)
        for (const Vehicle& car : *previous->vehicles)
            if (!current.contains(car.vin)) removed.insert(car.vin);
    if (removed.empty()) return;

    ResponseCache::clearAll();
    Store::purgeCacheKeys(removed);
    std::erase_if(events_, [&](const AppEvent& event) { return removed.contains(event.vin.value_or("")); });
    emit eventsChanged();

    const auto previousSelection = selectionIn(previous);
    if (previousSelection && removed.contains(*previousSelection)) {
        cancelRefresh();
        cancelDrivingProbeTask();
        clearPerCarFields();
        if (summary_ && summary_->vehicles && !summary_->vehicles->empty())
            Store::shared().set("selectedVIN", summary_->vehicles->front().vin);
        else
            Store::shared().remove("selectedVIN");
        if (auto vin = selectedVIN()) selectCar(*vin);
    }
    reloadWidgets();
}

void AppModel::reloadWidgets() {
    store::markWidgetsReloaded(store::widgetSignature());
    if (hooks_.reloadWidgetTimelines) hooks_.reloadWidgetTimelines();
}

}  // namespace qv::app
