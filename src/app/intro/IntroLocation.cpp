#include "app/intro/IntroLocation.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include "app/handback/WindowThread.h"
#include "app/model/PositionBackend.h"

namespace qv::app::pages {

namespace {

const QString kNoService = QStringLiteral("No location service is available on this computer.");
const QString kNoAnswer =
    QStringLiteral("No location service answered. Try again, or continue without it \u2014 it is optional.");

// The platform's source, opened (with the position module) when Enable asks
// for a position, not when the intro is shown.
class PlatformLocationSource : public IntroLocationSource {
public:
    PlatformLocationSource(std::function<PositionOpening()> open, int askMs) : open_(std::move(open)), askMs_(askMs) {}
    LocationStatus initialStatus() const override { return LocationStatus::notDetermined; }
    void requestOne() override {
        if (!opened_) open();
        if (feed_) {
            feed_->requestUpdate(askMs_);
        } else {
            problem_ = missing_.isEmpty() ? kNoService : missing_;
            tell(LocationStatus::restricted);
        }
    }
    QString problem() const override { return problem_; }

private:
    void open() {
        opened_ = true;
        PositionOpening opening = open_();
        missing_ = opening.missing;
        feed_ = std::move(opening.feed);
        if (!feed_) return;
        feed_->positionUpdated = [this](const PositionFix&) {
            problem_.clear();
            tell(LocationStatus::authorizedAlways);
        };
        feed_->errorOccurred = [this](PositionError error) {
            problem_ = problemOf(error);
            tell(statusOf(error));
        };
    }
    static QString problemOf(PositionError error) {
        switch (error) {
            case PositionError::access:
                return {};  // the member's own choice: the card's usual note
            case PositionError::timeout:
                return kNoAnswer;
            default:
                return kNoService;
        }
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
    int askMs_;
    std::unique_ptr<PositionFeed> feed_;
    QString missing_;
    QString problem_;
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

std::unique_ptr<IntroLocationSource> makePlatformLocationSource(std::function<PositionOpening()> open, int askMs) {
    return std::make_unique<PlatformLocationSource>(std::move(open), askMs);
}

IntroLocationPermission::IntroLocationPermission(std::unique_ptr<IntroLocationSource> source, QObject* parent)
    : QObject(parent), source_(std::move(source)) {
    status_ = source_->initialStatus();
    // An answer may come from another thread; it is taken in on this one,
    // and only while this object lives.
    source_->answered = [self = QPointer<IntroLocationPermission>(this)](LocationStatus status) {
        const auto take = [self, status] {
            if (self) self->take(status);
        };
        // A source without a service answers at once, within the ask.
        if (const auto* app = QCoreApplication::instance(); app && QThread::currentThread() == app->thread())
            take();
        else
            handback::onWindowThread(take);
    };
}

void IntroLocationPermission::enable() {
    if (asking_) return;
    if (status_ != LocationStatus::notDetermined && status_ != LocationStatus::authorizedWhenInUse) return;
    asking_ = true;  // before the ask: a source without a service answers at once
    emit changed();
    source_->requestOne();
}

void IntroLocationPermission::take(LocationStatus status) {
    asking_ = false;
    if (status != status_) {
        status_ = status;
        emit statusChanged(status);
    }
    emit changed();
}

}  // namespace qv::app::pages
