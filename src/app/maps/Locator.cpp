#include "app/maps/Locator.h"

#include "app/model/PositionBackend.h"

namespace qv::app::pages {

namespace {

constexpr double kMovingMetersPerSecond = 0.5;

// The platform's source, opened (with the position module) when the map first
// asks for a position, not when the page is made.
class PlatformSource : public LocatorSource {
public:
    explicit PlatformSource(std::function<PositionOpening()> open) : open_(std::move(open)) {}

    LocatorAccess access() const override {
        if (!feed()) return LocatorAccess::unavailable;
        return refused_ ? LocatorAccess::refused : LocatorAccess::granted;
    }
    // Desktop sources ask (or refuse) when updates start; there is no separate question.
    void requestAccess() override {}
    void startUpdates() override {
        if (PositionFeed* f = feed()) f->startUpdates();
    }
    void stopUpdates() override {
        if (PositionFeed* f = feed()) f->stopUpdates();
    }
    QString problem() const override {
        feed();
        return missing_;
    }

private:
    PositionFeed* feed() const {
        if (opened_) return feed_.get();
        opened_ = true;
        PositionOpening opening = open_();
        missing_ = opening.missing;
        feed_ = std::move(opening.feed);
        if (!feed_) return nullptr;
        feed_->positionUpdated = [this](const PositionFix& position) {
            if (!fixesArrived) return;
            fixesArrived({LocatorFix{{position.latitude, position.longitude}, position.speed, position.course}});
        };
        feed_->errorOccurred = [this](PositionError error) {
            if (error != PositionError::access) return;
            refused_ = true;
            if (accessDenied) accessDenied();
        };
        return feed_.get();
    }

    std::function<PositionOpening()> open_;
    mutable std::unique_ptr<PositionFeed> feed_;
    mutable QString missing_;
    mutable bool opened_ = false;
    mutable bool refused_ = false;
};

}  // namespace

std::unique_ptr<LocatorSource> makePlatformLocatorSource(QObject*, std::function<PositionOpening()> open) {
    return std::make_unique<PlatformSource>(std::move(open));
}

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
    if (wanted_ && unavailable()) {
        const QString missing = source_->problem();
        if (!missing.isEmpty()) return missing + QStringLiteral(" The map shows your cars only.");
        return QStringLiteral("No position source is available on this computer \u2014 the map shows your cars only.");
    }
    return {};
}

}  // namespace qv::app::pages
