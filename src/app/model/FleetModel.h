#pragma once
// Where every car of the account is right now, as the live stream tells it:
// the newest fix of each car and the route readings the fixes are built from.
// The car list's own positions are older; `freshestFix` picks the newer of the
// two field by field, so the fleet map never jumps back in time.

#include <QObject>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/model/Lenient.h"
#include "core/model/RecordDeclarations.h"

namespace qv::app {

// The newest reading of one telemetry field of a car.
struct RouteReading {
    std::optional<double> value;
    double ts = 0;
};
using RouteReadings = std::map<std::string, RouteReading>;

class FleetModel : public QObject {
    Q_OBJECT
public:
    // `nowMs` is the clock of the owning model (tests move it).
    explicit FleetModel(std::function<double()> nowMs, QObject* parent = nullptr);
    ~FleetModel() override;

    const std::map<std::string, FleetFix>& live() const { return live_; }
    const std::map<std::string, RouteReadings>& routeReadings() const { return routeReadings_; }
    void setLive(std::map<std::string, FleetFix> value);

    // Takes one stream message's signals for a car at `ts` (ms; absent: now).
    void applyTelemetry(const std::string& vin, std::optional<double> ts, const JSONValue::Object& values);
    // The car list's entry overlaid with whatever the stream told more recently.
    FleetFix freshestFix(const Vehicle& vehicle) const;
    // Forgets every car (sign-out).
    void clear();

    // While one is open, `liveChanged` waits and fires once when the
    // outermost closes: a stream batch redraws the map once, not per message.
    class Batch {
    public:
        explicit Batch(FleetModel& fleet);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        FleetModel& fleet_;
    };

signals:
    void liveChanged();

private:
    void announceLive();

    std::function<double()> nowMs_;
    int batchDepth_ = 0;
    bool liveChangePending_ = false;
    std::map<std::string, FleetFix> live_;
    std::map<std::string, RouteReadings> routeReadings_;
};

}  // namespace qv::app
