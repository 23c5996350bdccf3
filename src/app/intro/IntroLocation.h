#pragma once
// The location permission as the intro shows it. This desktop has no
// separate question: Qt Positioning (GeoClue) asks, or refuses, when a
// position is requested, and is opened only then (the position module). So
// the status starts undetermined, "Enable" asks
// for one position, and the answer sets it: a position (always allowed), a
// refusal (denied), no service (restricted), or a time-out while allowed
// (when in use: allowed, but nothing known yet, so Enable stays offered).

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
    // Why no position can be asked for when that is a fault to tell the
    // member (a part of the program missing); empty otherwise.
    virtual QString problem() const { return {}; }
    std::function<void(LocationStatus)> answered;
};

// The platform's source, opened through `open` when Enable first asks.
std::unique_ptr<IntroLocationSource> makePlatformLocationSource(
    std::function<PositionOpening()> open = openPositionFeed);

class IntroLocationPermission : public QObject {
    Q_OBJECT
public:
    explicit IntroLocationPermission(std::unique_ptr<IntroLocationSource> source, QObject* parent = nullptr);

    LocationStatus status() const { return status_; }
    // Asks only while undetermined (also while allowed without a position yet).
    void enable();
    QString problem() const { return source_->problem(); }

signals:
    void statusChanged(LocationStatus status);

private:
    void take(LocationStatus status);

    std::unique_ptr<IntroLocationSource> source_;
    LocationStatus status_ = LocationStatus::notDetermined;
};

}  // namespace qv::app::pages
