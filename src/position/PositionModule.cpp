// The position module: Qt Positioning's default source behind the program's
// PositionFeed, opened when a position is first asked for.

#include <QGeoPositionInfoSource>

#include "app/model/PositionBackend.h"

namespace qv::position {
namespace {

app::PositionError errorOf(QGeoPositionInfoSource::Error error) {
    switch (error) {
        case QGeoPositionInfoSource::AccessError:
            return app::PositionError::access;
        case QGeoPositionInfoSource::UpdateTimeoutError:
            return app::PositionError::timeout;
        case QGeoPositionInfoSource::ClosedError:
            return app::PositionError::closed;
        default:
            return app::PositionError::unknown;
    }
}

class PlatformFeed : public app::PositionFeed {
public:
    // The source has no Qt parent: this object alone deletes it.
    explicit PlatformFeed(QGeoPositionInfoSource* source) : source_(source) {
        source_->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
        QObject::connect(source_, &QGeoPositionInfoSource::positionUpdated, source_,
                         [this](const QGeoPositionInfo& info) {
                             if (!info.isValid() || !positionUpdated) return;
                             app::PositionFix fix;
                             fix.latitude = info.coordinate().latitude();
                             fix.longitude = info.coordinate().longitude();
                             if (info.hasAttribute(QGeoPositionInfo::GroundSpeed))
                                 fix.speed = info.attribute(QGeoPositionInfo::GroundSpeed);
                             if (info.hasAttribute(QGeoPositionInfo::Direction))
                                 fix.course = info.attribute(QGeoPositionInfo::Direction);
                             positionUpdated(fix);
                         });
        QObject::connect(source_, &QGeoPositionInfoSource::errorOccurred, source_,
                         [this](QGeoPositionInfoSource::Error error) {
                             if (errorOccurred) errorOccurred(errorOf(error));
                         });
    }
    ~PlatformFeed() override { delete source_; }  // its signals call into this object

    void startUpdates() override { source_->startUpdates(); }
    void stopUpdates() override { source_->stopUpdates(); }
    void requestUpdate(int timeoutMs) override { source_->requestUpdate(timeoutMs); }

private:
    QGeoPositionInfoSource* source_;
};

}  // namespace
}  // namespace qv::position

// The module's one entry: a feed on the platform's default source, or null
// when there is none.
extern "C" Q_DECL_EXPORT qv::app::PositionFeed* quorvel_position_feed() {
    QGeoPositionInfoSource* source = QGeoPositionInfoSource::createDefaultSource(nullptr);
    return source ? new qv::position::PlatformFeed(source) : nullptr;
}
