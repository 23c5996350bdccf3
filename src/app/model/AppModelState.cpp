// Fields, change signals, the car list and the selection.

#include <QTimer>
#include <algorithm>
#include <set>
#include <utility>

#include "app/design/ScrollGate.h"
#include "app/handback/WindowThread.h"
#include "app/model/AccountSettings.h"
#include "app/model/AppModel.h"
#include "app/model/AppModelRecords.h"
#include "app/model/DrivingProbe.h"
#include "app/model/EventStreamSource.h"
#include "app/model/SettingsSaveMonitor.h"
#include "app/model/WatchedStreamSource.h"
#include "core/cache/ResponseCache.h"
#include "core/net/ServerAnswers.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "core/store/WidgetBookkeeping.h"

namespace qv::app {

namespace {

// Brings the server client's answers from the pool to the model, in the order
// they came; the model lets go of it when it goes. Read and cleared on the
// window's thread only.
struct AnswerRelay {
    AppModel* model = nullptr;
};

struct AnswerSubscription {
    std::shared_ptr<AnswerRelay> relay;
    std::shared_ptr<void> listening;
    ~AnswerSubscription() { relay->model = nullptr; }
};

}  // namespace

AppModel::AppModel(QObject* parent)
    : QObject(parent), records_(std::make_unique<Records>()), authed_(Store::isSignedIn()) {
    readStoredSelection();
    scrollGate_ = &design::ScrollGate::shared();
    setStreamSource(std::make_shared<EventStreamSource>());
    followSettingsSaves();
    followServerAnswers();
    account_ = std::make_unique<AccountSettings>(*this);
}

void AppModel::followServerAnswers() {
    auto relay = std::make_shared<AnswerRelay>();
    relay->model = this;
    auto subscription = std::make_shared<AnswerSubscription>();
    subscription->relay = relay;
    subscription->listening = serverAnswers::subscribe([weak = std::weak_ptr(relay)] {
        const auto held = weak.lock();
        if (!held) return;
        handback::onWindowThread([held] {
            if (held->model) held->model->noteServerAnswered();
        });
    });
    answerSubscription_ = std::move(subscription);
}

void AppModel::setStreamSource(std::shared_ptr<StreamSource> source) {
    QPointer<AppModel> self(this);
    streamSource_ = std::make_shared<WatchedStreamSource>(std::move(source), [self] {
        handback::onWindowThread([self] {
            // A report from a stream that has since been stopped says nothing.
            if (self && self->sseTask_) self->setServerUnreachable(true);
        });
    });
}

void AppModel::followSettingsSaves() {
    auto& saves = SettingsSaveMonitor::instance();
    connect(&saves, &SettingsSaveMonitor::saveFailed, this, [this](const QString& note) {
        postNotice({Notice::Kind::failure, note.toStdString(),
                    "Your changes hold while the app runs and are saved as soon as the disk allows.", true});
    });
    connect(&saves, &SettingsSaveMonitor::saveRecovered, this, [this] {
        postNotice({Notice::Kind::info, "Your settings are saved again.", {}, false});
    });
}

AppModel::~AppModel() {
    // Workers must not outlive the fields they report to.
    answerSubscription_.reset();
    account_.reset();
    streamRunner_.cancelAndWait();
    refreshRunner_.cancelAndWait();
}

double AppModel::now() const { return clock_ ? clock_() : nowSince1970(); }

const std::optional<User>& AppModel::user() const { return records_->user; }
const std::optional<CarRemovalResult>& AppModel::carRemovalResult() const { return records_->carRemovalResult; }
const std::optional<Summary>& AppModel::summary() const { return records_->summary; }
const std::optional<Latest>& AppModel::latest() const { return records_->latest; }
const std::optional<BatteryHealth>& AppModel::battery() const { return records_->battery; }
const std::optional<DrivingInfo>& AppModel::driving() const { return records_->driving; }
const std::optional<Extras>& AppModel::extras() const { return records_->extras; }
const std::optional<Latest>& AppModel::heldLatest() const { return records_->heldLatest; }

void AppModel::setAuthed(bool value) { assign(authed_, value, &AppModel::authedChanged); }
void AppModel::setLoading(bool value) { assign(loading_, value, &AppModel::loadingChanged); }
void AppModel::setApiOK(std::optional<bool> value) { assign(apiOK_, value, &AppModel::apiOKChanged); }
void AppModel::setStreamLive(bool value) {
    assign(streamLive_, value, &AppModel::streamLiveChanged);
    if (value) noteServerAnswered();
}
void AppModel::setServerUnreachable(bool value) {
    assign(serverUnreachable_, value, &AppModel::serverUnreachableChanged);
}
void AppModel::setUser(std::optional<User> value) { assign(records_->user, std::move(value), &AppModel::userChanged); }
void AppModel::setAlertBadge(int value) { assign(alertBadge_, value, &AppModel::alertBadgeChanged); }
void AppModel::setLastError(std::optional<std::string> value) {
    lastErrorUnanswered_ = false;
    if (lastError_ == value && lastErrorDetail_.empty()) return;
    lastError_ = std::move(value);
    lastErrorDetail_.clear();
    emit lastErrorChanged();
}

void AppModel::reportFailure(std::exception_ptr error, std::string fallback) {
    ErrorText text = describeError(error, std::move(fallback));
    lastErrorUnanswered_ = isNoAnswer(error);
    if (lastErrorUnanswered_) setServerUnreachable(true);
    if (lastError_ == text.sentence && lastErrorDetail_ == text.detail) return;
    lastError_ = std::move(text.sentence);
    lastErrorDetail_ = std::move(text.detail);
    emit lastErrorChanged();
}

void AppModel::noteServerAnswered() {
    setServerUnreachable(false);
    // "The server can't be reached." is disproved wherever it was shown.
    if (lastErrorUnanswered_) setLastError(std::nullopt);
    emit serverAnswered();
}

void AppModel::postNotice(Notice notice) { emit noticePosted(notice); }
void AppModel::withdrawNotice() { emit noticeWithdrawn(); }
void AppModel::setAccountDeletionCompleted(bool value) {
    if (value) endedSessionEmail_.clear();  // nobody signs in to it again
    assign(accountDeletionCompleted_, value, &AppModel::accountDeletionCompletedChanged);
}

// Records without equality signal on every store.
void AppModel::setCarRemovalResult(std::optional<CarRemovalResult> value) {
    records_->carRemovalResult = std::move(value);
    emit carRemovalResultChanged();
}
// A record stored again as it is (a refresh or probe answering what is
// shown) announces nothing: every page listening would lay itself out again.
void AppModel::setLatest(std::optional<Latest> value) {
    assign(records_->latest, std::move(value), &AppModel::latestChanged);
}
void AppModel::setBattery(std::optional<BatteryHealth> value) {
    assign(records_->battery, std::move(value), &AppModel::batteryChanged);
}
namespace {

// The probe asks every few seconds and each answer tells the readings' age
// anew: an answer that differs in that age alone says nothing new.
bool sameButForAge(const std::optional<DrivingInfo>& held, const std::optional<DrivingInfo>& told) {
    if (!held || !told) return false;
    DrivingInfo aged = *told;
    aged.dataAge = held->dataAge;
    return aged == *held;
}

}  // namespace

void AppModel::setDriving(std::optional<DrivingInfo> value) {
    if (sameButForAge(records_->driving, value)) {
        records_->driving = std::move(value);
        return;
    }
    if (!assign(records_->driving, std::move(value), &AppModel::drivingChanged)) return;
    feedDrivingView();
    watchDrivingContact();
}

bool AppModel::carDriving() const { return records_->driving && records_->driving->driving.value_or(false); }

void AppModel::feedDrivingView() { drivingView_.setProbeConditions(sceneActive_, carDriving()); }
void AppModel::setExtras(std::optional<Extras> value) {
    assign(records_->extras, std::move(value), &AppModel::extrasChanged);
}
void AppModel::setEvents(std::vector<AppEvent> value) {
    trimEvents(value);
    assign(events_, std::move(value), &AppModel::eventsChanged);
}
void AppModel::setHeldLatest(std::optional<Latest> value) {
    records_->heldLatest = std::move(value);
    announce(&AppModel::heldLatestChanged);
}

void AppModel::trimEvents(std::vector<AppEvent>& events) {
    if (events.size() > kMaxEvents) events.resize(kMaxEvents);
}

void AppModel::setSummary(std::optional<Summary> value) {
    if (value == records_->summary) return;
    std::optional<Summary> previous = std::move(records_->summary);
    records_->summary = std::move(value);
    summaryDidChange(previous);
    announce(&AppModel::summaryChanged);
    announceSelection();
}

void AppModel::modifySummary(const std::function<void(std::optional<Summary>&)>& change) {
    std::optional<Summary> previous = records_->summary;
    change(records_->summary);
    summaryDidChange(previous);
    announce(&AppModel::summaryChanged);
    announceSelection();
}

// ---- car list and selection -------------------------------------------------

std::vector<Vehicle> AppModel::vehicles() const {
    if (!records_->summary || !records_->summary->vehicles) return {};
    return *records_->summary->vehicles;
}

bool AppModel::isAdmin() const {
    return records_->summary && records_->summary->settings && records_->summary->settings->is_admin.value_or(false);
}

bool AppModel::isDemo() const {
    return records_->summary && records_->summary->settings && records_->summary->settings->user &&
           records_->summary->settings->user->demo.value_or(false);
}

namespace {
std::optional<std::string> selectionIn(const std::optional<std::string>& chosen,
                                       const std::optional<Summary>& summary) {
    if (chosen) return chosen;
    if (summary && summary->vehicles && !summary->vehicles->empty()) return summary->vehicles->front().vin;
    return std::nullopt;
}
}  // namespace

std::optional<std::string> AppModel::selectedVIN() const { return selectionIn(chosenVIN_, records_->summary); }

void AppModel::readStoredSelection() { chosenVIN_ = prefs::get(prefs::selectedVIN); }

void AppModel::storeSelection(std::optional<std::string> vin) {
    if (vin)
        prefs::set(prefs::selectedVIN, *vin);
    else
        prefs::remove(prefs::selectedVIN);
    chosenVIN_ = std::move(vin);
}

void AppModel::announceSelection() {
    const auto car = selectedCar();
    // The first car, shown while the member has picked none, is stored as the
    // selection too: the intents, the widgets and the alert check read the
    // stored one. A pick that another program stored meanwhile is kept.
    if (car && !chosenVIN_ && !prefs::has(prefs::selectedVIN)) storeSelection(car->vin);
    std::optional<std::string> vin = car ? std::optional(car->vin) : std::nullopt;
    if (vin == announcedVIN_) return;
    announcedVIN_ = std::move(vin);
    emit selectedCarChanged();
}

bool AppModel::isSelectedCar(const std::string& vin) const {
    if (!records_->summary || !records_->summary->vehicles || records_->summary->vehicles->empty()) return false;
    const auto& cars = *records_->summary->vehicles;
    const bool chosenListed =
        chosenVIN_ && std::any_of(cars.begin(), cars.end(), [&](const Vehicle& car) { return car.vin == *chosenVIN_; });
    return vin == (chosenListed ? *chosenVIN_ : cars.front().vin);
}

void AppModel::announce(void (AppModel::*changed)()) {
    if (signalBatchDepth_ == 0) {
        emit(this->*changed)();
    } else if (std::find(deferredSignals_.begin(), deferredSignals_.end(), changed) == deferredSignals_.end()) {
        deferredSignals_.push_back(changed);
    }
}

AppModel::SignalBatch::SignalBatch(AppModel& model) : model_(model) { ++model_.signalBatchDepth_; }

AppModel::SignalBatch::~SignalBatch() {
    if (--model_.signalBatchDepth_ > 0) return;
    const auto pending = std::exchange(model_.deferredSignals_, {});
    if (pending.empty()) return;
    ++model_.announcing_;
    for (const auto changed : pending) emit(model_.*changed)();
    if (--model_.announcing_ == 0) emit model_.changeAnnounced();
}

std::optional<Vehicle> AppModel::selectedCar() const {
    if (!records_->summary || !records_->summary->vehicles || records_->summary->vehicles->empty()) return std::nullopt;
    const auto vin = selectedVIN();
    for (const Vehicle& car : *records_->summary->vehicles)
        if (car.vin == vin) return car;
    return records_->summary->vehicles->front();
}

bool AppModel::hasCar(const std::string& vin) const {
    if (!records_->summary || !records_->summary->vehicles) return false;
    return std::any_of(records_->summary->vehicles->begin(), records_->summary->vehicles->end(),
                       [&](const Vehicle& car) { return car.vin == vin; });
}

bool AppModel::selectCar(const std::string& vin) {
    // A link or a message may name a car this account does not have.
    if (!hasCar(vin)) return false;
    if (selectedVIN() == vin && records_->latest) return true;
    cancelDrivingProbeTask();
    cancelRefresh();
    setSelectedVIN(vin);
    // Started from the event loop, as a task of its own.
    QTimer::singleShot(0, this, [this] { refresh(0); });
    return true;
}

void AppModel::setSelectedVIN(const std::string& vin) {
    storeSelection(vin);
    // A value held for the previous car must never land on this one.
    clearPerCarFields();
    drivingView_.forgetBrake();
    restoreCachedCarState();
    announceSelection();
}

void AppModel::clearPerCarFields() {
    dropHeldLatest();
    setLatest(std::nullopt);
    setBattery(std::nullopt);
    setDriving(std::nullopt);
    setExtras(std::nullopt);
}

namespace {

// The car list as the desktop widgets draw it: which cars, under which name and model.
std::vector<std::string> widgetCarList(const std::optional<Summary>& summary) {
    std::vector<std::string> cars;
    if (!summary || !summary->vehicles) return cars;
    for (const Vehicle& car : *summary->vehicles)
        cars.push_back(car.vin + '\n' + car.name.wrappedValue.value_or("") + '\n' +
                       car.model.wrappedValue.value_or(""));
    return cars;
}

}  // namespace

void AppModel::summaryDidChange(const std::optional<Summary>& previous) {
    forgetRemovedCars(previous);
    // A car added, renamed or removed changes what the widgets show; asked
    // after a removed car's cache is gone, so that they read the list without it.
    if (widgetCarList(previous) != widgetCarList(records_->summary)) reloadWidgets();
}

void AppModel::forgetRemovedCars(const std::optional<Summary>& previous) {
    std::set<std::string> current;
    if (records_->summary && records_->summary->vehicles)
        for (const Vehicle& car : *records_->summary->vehicles) current.insert(car.vin);
    std::set<std::string> removed;
    if (previous && previous->vehicles)
        for (const Vehicle& car : *previous->vehicles)
            if (!current.contains(car.vin)) removed.insert(car.vin);
    if (removed.empty()) return;

    ResponseCache::clearAll();
    Store::purgeCacheKeys(removed);
    std::erase_if(events_, [&](const AppEvent& event) { return removed.contains(event.vin.value_or("")); });
    emit eventsChanged();

    const auto previousSelection = selectionIn(chosenVIN_, previous);
    if (previousSelection && removed.contains(*previousSelection)) {
        cancelRefresh();
        cancelDrivingProbeTask();
        clearPerCarFields();
        if (records_->summary && records_->summary->vehicles && !records_->summary->vehicles->empty())
            storeSelection(records_->summary->vehicles->front().vin);
        else
            storeSelection(std::nullopt);
        if (auto vin = selectedVIN()) selectCar(*vin);
    }
}

void AppModel::reloadWidgets() {
    store::markWidgetsReloaded(store::widgetSignature());
    if (hooks_.reloadWidgetTimelines) hooks_.reloadWidgetTimelines();
}

}  // namespace qv::app
