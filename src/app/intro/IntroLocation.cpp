#include "app/intro/IntroLocation.h"

#include <QPointer>

#include "app/model/PositionBackend.h"

namespace qv::app::pages {

namespace {

constexpr int kAskMs = 30000;

// The platform's source, opened (with the position module) when Enable asks
// for a position, not when the intro is shown.
class PlatformLocationSource : public IntroLocationSource {
public:
    explicit PlatformLocationSource(std::function<PositionOpening()> open) : open_(std::move(open)) {}
    LocationStatus initialStatus() const override { return LocationStatus::notDetermined; }
    void requestOne() override {
        if (!opened_) open();
        if (feed_)
            feed_->requestUpdate(kAskMs);
        else
            tell(LocationStatus::restricted);
    }
    QString problem() const override { return missing_; }

private:
    void open() {
        opened_ = true;
        PositionOpening opening = open_();
        missing_ = opening.missing;
        feed_ = std::move(opening.feed);
        if (!feed_) return;
        feed_->positionUpdated = [this](const PositionFix&) { tell(LocationStatus::authorizedAlways); };
        feed_->errorOccurred = [this](PositionError error) { tell(statusOf(error)); };
    }
    static LocationStatus statusOf(PositionError error) {
        switch (error) {
            case PositionError::access:
                return LocationStatus::denied;
            case PositionError::timeout:
                return LocationStatus::authorizedWhenInUse;
            default:
                return LocationStatus::restricted;
        }
    }
    void tell(LocationStatus status) {
        if (answered) answered(status);
    }

    std::function<PositionOpening()> open_;
    std::unique_ptr<PositionFeed> feed_;
    QString missing_;
    bool opened_ = false;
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

std::unique_ptr<IntroLocationSource> makePlatformLocationSource(std::function<PositionOpening()> open) {
    return std::make_unique<PlatformLocationSource>(std::move(open));
}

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
