#pragma once
// The location permission as the intro shows it. This desktop has no
// separate question: Qt Positioning (GeoClue) asks, or refuses, when a
// position is requested, and is opened only then (the position module). So
// the status starts undetermined, "Enable" asks for one position, and the
// answer sets it: a position (always allowed), a refusal (denied), no
// service (restricted), or no answer in time (when in use: allowed, but
// nothing known yet, so Enable stays offered). Without a location service
// the platform's source answers only with that time-out, so the card says
// "Waiting…" until then and the reason afterwards.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "app/model/PositionBackend.h"

namespace qv::app::pages {

enum class LocationStatus { notDetermined, restricted, denied, authorizedAlways, authorizedWhenInUse };

// What the card shows: the note instead of the button, a disabled
// "Enabled", or the "Enable" button.
enum class PermissionLook { refused, enabled, offered };
PermissionLook locationLook(LocationStatus status);
PermissionLook notificationLook(const QString& word);

// Where positions come from: the platform's source, or a test's.
class IntroLocationSource {
public:
    virtual ~IntroLocationSource() = default;
    // The status known before anything was asked.
    virtual LocationStatus initialStatus() const = 0;
    // Asks for one position; the answer comes through `answered`, on the main thread.
    virtual void requestOne() = 0;
    // Why the last ask brought no position when it was not the member's own
    // refusal (no service answered, a part of the program missing); empty
    // otherwise.
    virtual QString problem() const { return {}; }
    std::function<void(LocationStatus)> answered;
};

// How long one ask waits for a position: the desktop may first ask the
// member whether to share it.
inline constexpr int kLocationAskMs = 30000;

// The platform's source, opened through `open` when Enable first asks.
std::unique_ptr<IntroLocationSource> makePlatformLocationSource(
    std::function<PositionOpening()> open = openPositionFeed, int askMs = kLocationAskMs);

class IntroLocationPermission : public QObject {
    Q_OBJECT
public:
    explicit IntroLocationPermission(std::unique_ptr<IntroLocationSource> source, QObject* parent = nullptr);

    LocationStatus status() const { return status_; }
    // Whether an ask waits for its answer.
    bool asking() const { return asking_; }
    // Asks only while undetermined (also while allowed without a position
    // yet), and once at a time.
    void enable();
    QString problem() const { return asking_ ? QString() : source_->problem(); }

signals:
    void statusChanged(LocationStatus status);
    // An ask started or was answered, whether or not the status changed.
    void changed();

private:
    void take(LocationStatus status);

    std::unique_ptr<IntroLocationSource> source_;
    LocationStatus status_ = LocationStatus::notDetermined;
    bool asking_ = false;
};

}  // namespace qv::app::pages
