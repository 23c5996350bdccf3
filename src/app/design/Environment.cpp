#include "app/design/Environment.h"

#include <QEvent>
#include <QGuiApplication>
#include <QVariant>

#include "app/design/SystemPrefs.h"

namespace qv::design {
namespace {
constexpr const char* kPageActive = "qvPageActive";
constexpr const char* kFlashScope = "qvFlashScope";
constexpr const char* kStripEdges = "qvStatusStripEdges";
constexpr const char* kStripWidth = "qvStatusStripWidth";
constexpr const char* kChromeShowsCars = "qvChromeShowsCars";
constexpr const char* kTopBarInset = "qvTopBarInset";
constexpr const char* kBottomBarInset = "qvBottomBarInset";
constexpr const char* kFloatingControl = "qvFloatingControl";

std::optional<bool> sceneOverride;

QVariant inherited(const QWidget* widget, const char* name) {
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        QVariant value = at->property(name);
        if (value.isValid()) return value;
    }
    return {};
}
}  // namespace

bool pageActive(const QWidget* widget) {
    const QVariant value = inherited(widget, kPageActive);
    return !value.isValid() || value.toBool();
}

void setPageActive(QWidget* page, bool active) {
    if (page->property(kPageActive).isValid() && page->property(kPageActive).toBool() == active) return;
    page->setProperty(kPageActive, active);
    emit Environment::instance().pageActiveChanged(page);
}

QString flashScope(const QWidget* widget) { return inherited(widget, kFlashScope).toString(); }

void setFlashScope(QWidget* page, const QString& scope) {
    page->setProperty(kFlashScope, scope);
    emit Environment::instance().flashScopeChanged(page);
}

bool chromeShowsCars(const QWidget* widget) { return inherited(widget, kChromeShowsCars).toBool(); }

void setChromeShowsCars(QWidget* region, bool shows) {
    if (region->property(kChromeShowsCars).isValid() && region->property(kChromeShowsCars).toBool() == shows) return;
    region->setProperty(kChromeShowsCars, shows);
    emit Environment::instance().chromeShowsCarsChanged(region);
}

int topBarInset(const QWidget* widget) { return inherited(widget, kTopBarInset).toInt(); }
int bottomBarInset(const QWidget* widget) { return inherited(widget, kBottomBarInset).toInt(); }

void setBarInsets(QWidget* region, int top, int bottom) {
    region->setProperty(kTopBarInset, top);
    region->setProperty(kBottomBarInset, bottom);
    emit Environment::instance().barInsetsChanged(region);
}

QRect floatingControl(const QWidget* widget) {
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        const QVariant value = at->property(kFloatingControl);
        if (value.isValid()) {
            const QRect covered = value.toRect();
            return covered.isEmpty() ? QRect() : covered.translated(-widget->mapTo(at, QPoint(0, 0)));
        }
        // A window's own coordinates start afresh: a region below it is not under it.
        if (at->isWindow()) break;
    }
    return {};
}

void setFloatingControl(QWidget* region, const QRect& covered) {
    const QRect now = covered.isEmpty() ? QRect() : covered;
    const QVariant was = region->property(kFloatingControl);
    if (was.isValid() && was.toRect() == now) return;
    region->setProperty(kFloatingControl, now);
    emit Environment::instance().floatingControlChanged(region);
}

namespace {

// The widgets kept clear of toasts, and the filter that tells the toasts
// when one of them moves: by itself, or with an ancestor (a scrolled page).
class ToastClearance : public QObject {
public:
    static ToastClearance& instance() {
        static auto* clearance = new ToastClearance;  // lives until exit
        return *clearance;
    }
    void keep(QWidget* widget) {
        std::erase_if(kept_, [](const QPointer<QWidget>& one) { return one.isNull(); });
        kept_.emplace_back(widget);
        watchAncestors();
    }
    const std::vector<QPointer<QWidget>>& kept() const { return kept_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ParentChange:
                watchAncestors();
                [[fallthrough]];
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
                emit Environment::instance().toastClearanceChanged();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Installed again, a filter is not doubled.
    void watchAncestors() {
        for (const auto& kept : kept_)
            for (QWidget* at = kept; at; at = at->parentWidget()) at->installEventFilter(this);
    }

    std::vector<QPointer<QWidget>> kept_;
};

}  // namespace

void keepClearOfToasts(QWidget* widget) { ToastClearance::instance().keep(widget); }

std::vector<QRect> keptClearOfToasts(const QWidget* host) {
    std::vector<QRect> places;
    for (const auto& kept : ToastClearance::instance().kept())
        if (kept && kept->isVisible() && host->isAncestorOf(kept))
            places.emplace_back(kept->mapTo(host, QPoint(0, 0)), kept->size());
    return places;
}

StatusStrip statusStrip(const QWidget* widget) {
    const QVariant edges = inherited(widget, kStripEdges);
    const QVariant width = inherited(widget, kStripWidth);
    return {Qt::Edges(edges.toInt()), width.toInt()};
}

void setStatusStrip(QWidget* page, StatusStrip strip) {
    page->setProperty(kStripEdges, static_cast<int>(strip.edges));
    page->setProperty(kStripWidth, strip.width);
    emit Environment::instance().statusStripChanged(page);
}

QMargins clearOfStatusStrip(StatusStrip strip) {
    const auto on = [&](Qt::Edge edge) { return strip.edges.testFlag(edge) ? strip.width : 0; };
    return {on(Qt::LeftEdge), on(Qt::TopEdge), on(Qt::RightEdge), on(Qt::BottomEdge)};
}

Environment& Environment::instance() {
    static auto* environment = new Environment;  // lives until exit
    return *environment;
}

Environment::Environment() {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, &Environment::sceneActiveChanged);
    }
}

void Environment::setSceneActiveForTesting(std::optional<bool> active) {
    sceneOverride = active;
    emit instance().sceneActiveChanged();
}

bool Environment::sceneActive() {
    if (sceneOverride) return *sceneOverride;
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

MotionGate::MotionGate(QWidget* widget, QObject* parent, QObject* owner)
    : QObject(parent), widget_(widget), owner_(owner ? owner : parent) {
    widget->installEventFilter(this);
    connect(&SystemPrefs::instance(), &SystemPrefs::reduceMotionChanged, this, &MotionGate::update);
    auto& environment = Environment::instance();
    connect(&environment, &Environment::sceneActiveChanged, this, &MotionGate::update);
    connect(&environment, &Environment::pageActiveChanged, this, [this](QWidget* page) {
        if (widget_ && (page == widget_ || page->isAncestorOf(widget_))) update();
    });
}

void MotionGate::update() {
    const bool next = widget_ && widget_->isVisible() && pageActive(widget_) && Environment::sceneActive() &&
                      !SystemPrefs::instance().reduceMotion();
    if (next == live_) return;
    live_ = next;
    emit liveChanged(live_);
}

bool MotionGate::eventFilter(QObject* watched, QEvent* event) {
    if (watched != widget_) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Show && !widgetClass_) {
        widgetClass_ = &typeid(*widget_);
        ownerClass_ = owner_ ? &typeid(*owner_) : nullptr;
    }
    if (event->type() == QEvent::Hide && ownersBeingDestroyed()) {
        // The window hides its children while it is destroyed: by then the
        // owner's own part is gone, and its slots must not run.
        widget_->removeEventFilter(this);
        widget_ = nullptr;
        live_ = false;
        return false;
    }
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) update();
    return QObject::eventFilter(watched, event);
}

// During destruction an object's dynamic type is the class being destroyed,
// so a type other than the one seen whole means the destructor has begun.
bool MotionGate::ownersBeingDestroyed() const {
    if (widgetClass_ && typeid(*widget_) != *widgetClass_) return true;
    return ownerClass_ && owner_ && typeid(*owner_) != *ownerClass_;
}

AmbientHold::AmbientHold(QWidget* widget, QObject* parent) : QObject(parent), gate_(widget, nullptr, parent) {
    hold_.setSingleShot(true);
    hold_.setInterval(kHoldMs);
    connect(&hold_, &QTimer::timeout, this, &AmbientHold::follow);
    connect(&gate_, &MotionGate::liveChanged, this, [this](bool live) {
        if (live) hold_.start();
        follow();
    });
}

void AmbientHold::setWanted(bool wanted) {
    if (wanted == wanted_) return;
    wanted_ = wanted;
    if (wanted_) hold_.start();
    follow();
}

void AmbientHold::renew() {
    if (!gate_.live()) return;
    hold_.start();
    follow();
}

void AmbientHold::endHoldForTesting() {
    hold_.stop();
    follow();
}

void AmbientHold::follow() {
    const bool next = wanted_ && gate_.live() && hold_.isActive();
    if (next == running_) return;
    running_ = next;
    emit runningChanged(running_);
}

}  // namespace qv::design
