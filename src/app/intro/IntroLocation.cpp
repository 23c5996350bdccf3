#include "app/intro/IntroLocation.h"

#include <QGeoPositionInfoSource>
#include <QPointer>

namespace qv::app::pages {

namespace {

constexpr int kAskMs = 30000;

class PlatformLocationSource : public IntroLocationSource {
public:
    // The source has no Qt parent: this object alone deletes it.
    PlatformLocationSource() : source_(QGeoPositionInfoSource::createDefaultSource(nullptr)) {
        if (!source_) return;
        QObject::connect(source_, &QGeoPositionInfoSource::positionUpdated, source_,
                         [this](const QGeoPositionInfo& info) {
                             if (info.isValid()) tell(LocationStatus::authorizedAlways);
                         });
        QObject::connect(source_, &QGeoPositionInfoSource::errorOccurred, source_,
                         [this](QGeoPositionInfoSource::Error error) { tell(statusOf(error)); });
    }
    ~PlatformLocationSource() override { delete source_; }

    LocationStatus initialStatus() const override {
        return source_ ? LocationStatus::notDetermined : LocationStatus::restricted;
    }
    void requestOne() override {
        if (source_)
            source_->requestUpdate(kAskMs);
        else
            tell(LocationStatus::restricted);
    }

private:
    static LocationStatus statusOf(QGeoPositionInfoSource::Error error) {
        switch (error) {
            case QGeoPositionInfoSource::AccessError:
                return LocationStatus::denied;
            case QGeoPositionInfoSource::UpdateTimeoutError:
                return LocationStatus::authorizedWhenInUse;
            default:
                return LocationStatus::restricted;
        }
    }
    void tell(LocationStatus status) {
        if (answered) answered(status);
    }

    QGeoPositionInfoSource* source_;
};

}  // namespace

PermissionLook locationLook(LocationStatus status) {
    switch (status) {
        case LocationStatus::denied:
        case LocationStatus::restricted:
            return PermissionLook::refused;
        case LocationStatus::authorizedAlways:
            return PermissionLook::enabled;
        default:
            return PermissionLook::offered;
    }
}

PermissionLook notificationLook(const QString& word) {
    if (word == QLatin1String("denied")) return PermissionLook::refused;
    if (word == QLatin1String("granted")) return PermissionLook::enabled;
    return PermissionLook::offered;
}

std::unique_ptr<IntroLocationSource> makePlatformLocationSource() { return std::make_unique<PlatformLocationSource>(); }

IntroLocationPermission::IntroLocationPermission(std::unique_ptr<IntroLocationSource> source, QObject* parent)
    : QObject(parent), source_(std::move(source)) {
    status_ = source_->initialStatus();
    // An answer may come from another thread; it is taken in on this one,
    // and only while this object lives.
    source_->answered = [self = QPointer<IntroLocationPermission>(this)](LocationStatus status) {
        if (!self) return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, status] {
                if (self) self->take(status);
            },
            Qt::AutoConnection);
    };
}

void IntroLocationPermission::enable() {
    if (status_ == LocationStatus::notDetermined || status_ == LocationStatus::authorizedWhenInUse)
        source_->requestOne();
}

void IntroLocationPermission::take(LocationStatus status) {
    if (status == status_) return;
    status_ = status;
    emit statusChanged(status);
}

}  // namespace qv::app::pages
