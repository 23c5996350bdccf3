#pragma once
// The member's own position for the fleet map: started while the page is
// visited, stopped when it is left. It publishes the last coordinate, the
// heading of travel (the course of the last update faster than 0.5 m/s) and
// why there is none: no position source on this computer, or access refused.
// The position source itself sits behind `LocatorSource`, so the rules run
// the same with Qt Positioning and with a test's hand.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/model/PositionBackend.h"
#include "core/geo/Mercator.h"

namespace qv::app::pages {

enum class LocatorAccess { undecided, refused, granted, unavailable };

struct LocatorFix {
    geo::Coordinate coordinate;
    std::optional<double> speed;   // m/s
    std::optional<double> course;  // degrees clockwise from north; negative: invalid
};

class LocatorSource {
public:
    virtual ~LocatorSource() = default;
    virtual LocatorAccess access() const = 0;
    virtual void requestAccess() = 0;
    virtual void startUpdates() = 0;
    virtual void stopUpdates() = 0;
    // Why the source is unavailable when that is a fault to tell the member
    // (a part of the program missing); empty otherwise.
    virtual QString problem() const { return {}; }
    // Set by the locator: how the source reports back.
    std::function<void(LocatorAccess)> accessChanged;
    std::function<void(const std::vector<LocatorFix>&)> fixesArrived;
    std::function<void()> accessDenied;  // an error that means access was refused
};

// The platform's default source, opened through `open` when first asked;
// one whose access is `unavailable` when none exists.
std::unique_ptr<LocatorSource> makePlatformLocatorSource(QObject* owner,
                                                         std::function<PositionOpening()> open = openPositionFeed);

class Locator : public QObject {
    Q_OBJECT
public:
    explicit Locator(std::unique_ptr<LocatorSource> source, QObject* parent = nullptr);

    void start();
    void stop();

    const std::optional<geo::Coordinate>& coordinate() const { return coordinate_; }
    const std::optional<double>& heading() const { return heading_; }
    bool denied() const { return denied_; }
    bool unavailable() const { return source_->access() == LocatorAccess::unavailable; }
    bool running() const { return running_; }
    // Why the map shows no own position; empty while there is one or none is asked for yet.
    QString absenceText() const;

signals:
    void changed();

private:
    void beginUpdates();
    void accessChanged(LocatorAccess access);
    void fixesArrived(const std::vector<LocatorFix>& fixes);
    void refuse();

    std::unique_ptr<LocatorSource> source_;
    std::optional<geo::Coordinate> coordinate_;
    std::optional<double> heading_;
    std::optional<double> course_;
    bool denied_ = false;
    bool running_ = false;
    bool wanted_ = false;
};

}  // namespace qv::app::pages
