// Start-up from the cached car state, scene phases and the snapshots left
// for the widgets and the next launch.

#include <QPointer>
#include <algorithm>

#include "app/model/AppModel.h"
#include "app/model/AppModelRecords.h"
#include "app/model/CachedCarState.h"
#include "app/model/ResumeWatch.h"
#include "app/startup/FirstFrame.h"
#include "core/net/AttendedFlag.h"
#include "core/store/CacheFiles.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"

namespace qv::app {

namespace {

template <class T>
std::optional<T> readCached(std::string_view key) {
    const auto bytes = cachefiles::read(key);
    if (!bytes) return std::nullopt;
    try {
        return decode<T>(*bytes);
    } catch (...) {
        return std::nullopt;  // a broken entry waits for the network
    }
}

}  // namespace

std::optional<Summary> readCachedSummary(std::string_view key) { return readCached<Summary>(key); }
std::optional<Latest> readCachedLatest(std::string_view key) { return readCached<Latest>(key); }
std::optional<BatteryHealth> readCachedBattery(std::string_view key) { return readCached<BatteryHealth>(key); }
std::optional<store::WidgetReading> readCachedWidgetReading(std::string_view key) {
    return readCached<store::WidgetReading>(key);
}

void writeCache(std::string_view key, const std::string& json) { cachefiles::write(key, json); }

bool holdUntilFirstFrame(AppModel* model, std::function<void()> work) {
    if (!startup::startingUp()) return false;
    startup::afterFirstFrame([self = QPointer<AppModel>(model), work = std::move(work)] {
        if (self) work();
    });
    return true;
}

void AppModel::bootstrap(std::function<void()> done) {
    followKeyring();
    if (hooks_.assistantSession && hooks_.resetAssistant && hooks_.assistantSession() != Store::sessionKey())
        hooks_.resetAssistant();

    if (!Store::isSignedIn()) {
        setAuthed(false);
        if (done) done();
        return;
    }
    restoreFromCache();
    if (hooks_.carsChanged) hooks_.carsChanged(vehicles());
    startStream();
    refresh(0, std::move(done));
}

void AppModel::followKeyring() {
    if (!Store::sessionFromNote() || keyringRead_.isRunning()) return;
    const auto read = [this] {
        keyringRead_.start(
            [] {
                Store::readSessionAhead();
                if (Store::sessionServerInForce()) Store::sessionCookie();  // waits for that read
            },
            [this] {
                const bool signedIn = Store::isSignedIn();
                if (signedIn == authed_) return;
                // The keyring lost the session the note promised, or kept one it did not.
                if (signedIn)
                    bootstrap();
                else
                    setAuthed(false);
            });
    };
    if (!holdUntilFirstFrame(this, read)) read();
}

void AppModel::restoreFromCache() {
    if (!Store::isSignedIn()) return;
    // A sign-in may follow another account's session: its choice is the stored one.
    readStoredSelection();
    if (!records_->summary) setSummary(readCachedSummary("summary"));
    announceSelection();
    restoreCachedCarState();
}

void AppModel::restoreCachedCarState() {
    const auto car = selectedCar();
    if (!car) return;
    if (!records_->latest) setLatest(readCachedLatest("latest." + car->vin));
    if (!records_->battery) setBattery(readCachedBattery("battery." + car->vin));
}

void AppModel::setSceneActive(bool active) {
    if (assign(sceneActive_, active, &AppModel::sceneActiveChanged)) {
        feedDrivingView();
        // Shown again: what time alone changed (a drive out of contact) is
        // looked at now, not when a timer that stood still meanwhile fires.
        if (active) ResumeWatch::shared().announceResume();
    }
    AttendedFlag::shared().setAttended(active);
    if (!active) cancelRefresh();
}

void AppModel::persistSnapshot() {
    const double freshest = std::max(streamConfirmedAt_, lastRefreshLandedAt_);
    if (!Store::isSignedIn() || !(now() - freshest < 60)) return;
    if (records_->summary && records_->summary->vehicles && !records_->summary->vehicles->empty())
        writeCache("summary", encode(*records_->summary));
    const auto car = selectedCar();
    if (!car) return;
    // A held value arrived after `latest`: it is the newer one.
    const std::optional<Latest>& reading = records_->heldLatest ? records_->heldLatest : records_->latest;
    if (!reading) return;
    store::saveWidgetReading(*reading, car->vin, freshest);
}

void AppModel::saveLatestSnapshot() {
    const auto car = selectedCar();
    if (!car) return;
    if (records_->latest) writeCache("latest." + car->vin, encode(*records_->latest));
    prefs::set(prefs::snapshotTakenAt, now() * 1000);
    ++snapshotStamp_;
    emit snapshotStampChanged();
}

}  // namespace qv::app
