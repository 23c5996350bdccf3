#include "app/maps/Locator.h"

#include <QGeoPositionInfoSource>

namespace qv::app::pages {

namespace {

constexpr double kMovingMetersPerSecond = 0.5;

class PlatformSource : public LocatorSource {
public:
    // The source has no Qt parent: this object alone deletes it, whichever of
    // the page's children goes first.
    PlatformSource() : source_(QGeoPositionInfoSource::createDefaultSource(nullptr)) {
        if (!source_) return;
        source_->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
        QObject::connect(
            source_, &QGeoPositionInfoSource::positionUpdated, source_, [this](const QGeoPositionInfo& info) {
                if (!info.isValid() || !fixesArrived) return;
                LocatorFix fix{
                    {info.coordinate().latitude(), info.coordinate().longitude()}, std::nullopt, std::nullopt};
                if (info.hasAttribute(QGeoPositionInfo::GroundSpeed))
                    fix.speed = info.attribute(QGeoPositionInfo::GroundSpeed);
                if (info.hasAttribute(QGeoPositionInfo::Direction))
                    fix.course = info.attribute(QGeoPositionInfo::Direction);
                fixesArrived({fix});
            });
        QObject::connect(source_, &QGeoPositionInfoSource::errorOccurred, source_,
                         [this](QGeoPositionInfoSource::Error error) {
                             if (error == QGeoPositionInfoSource::AccessError) {
                                 refused_ = true;
                                 if (accessDenied) accessDenied();
                             }
                         });
    }
    ~PlatformSource() override { delete source_; }  // its signals call into this object
    LocatorAccess access() const override {
        if (!source_) return LocatorAccess::unavailable;
        return refused_ ? LocatorAccess::refused : LocatorAccess::granted;
    }
    // Desktop sources ask (or refuse) when updates start; there is no separate question.
    void requestAccess() override {}
    void startUpdates() override {
        if (source_) source_->startUpdates();
    }
    void stopUpdates() override {
        if (source_) source_->stopUpdates();
    }

private:
    QGeoPositionInfoSource* source_;
    bool refused_ = false;
};

}  // namespace

std::unique_ptr<LocatorSource> makePlatformLocatorSource(QObject*) { return std::make_unique<PlatformSource>(); }

Locator::Locator(std::unique_ptr<LocatorSource> source, QObject* parent) : QObject(parent), source_(std::move(source)) {
    source_->accessChanged = [this](LocatorAccess access) { accessChanged(access); };
    source_->fixesArrived = [this](const std::vector<LocatorFix>& fixes) { fixesArrived(fixes); };
    source_->accessDenied = [this] { refuse(); };
}

void Locator::start() {
    wanted_ = true;
    switch (source_->access()) {
        case LocatorAccess::unavailable:
            emit changed();
            return;
        case LocatorAccess::refused:
            if (!denied_) {
                denied_ = true;
                emit changed();
            }
            return;
        case LocatorAccess::undecided:
            source_->requestAccess();
            return;
        case LocatorAccess::granted:
            beginUpdates();
            return;
    }
}

void Locator::stop() {
    wanted_ = false;
    if (!running_) return;
    running_ = false;
    source_->stopUpdates();
}

void Locator::beginUpdates() {
    if (running_) return;
    running_ = true;
    const bool was = denied_;
    denied_ = false;
    source_->startUpdates();
    if (was) emit changed();
}

void Locator::refuse() {
    running_ = false;
    if (!denied_) {
        denied_ = true;
        emit changed();
    }
}

void Locator::accessChanged(LocatorAccess access) {
    if (access == LocatorAccess::refused || access == LocatorAccess::unavailable)
        refuse();
    else if (access == LocatorAccess::granted && wanted_)
        beginUpdates();
}

void Locator::fixesArrived(const std::vector<LocatorFix>& fixes) {
    if (fixes.empty()) return;
    const LocatorFix& last = fixes.back();
    coordinate_ = last.coordinate;
    if (last.speed && *last.speed > kMovingMetersPerSecond && last.course && *last.course >= 0) course_ = last.course;
    heading_ = course_;
    emit changed();
}

QString Locator::absenceText() const {
    if (denied_) return QStringLiteral("Location permission was declined \u2014 the map shows your cars only.");
    if (unavailable() && wanted_)
        return QStringLiteral("No position source is available on this computer \u2014 the map shows your cars only.");
    return {};
}

}  // namespace qv::app::pages
