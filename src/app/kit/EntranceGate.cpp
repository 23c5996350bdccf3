#include "app/kit/EntranceGate.h"

#include <QEvent>
#include <QSet>

namespace qv::design {

namespace {
QSet<QString>& playedKeys() {
    static QSet<QString> keys;
    return keys;
}
}  // namespace

EntranceGate::EntranceGate(QString key, std::function<bool()> appeared, std::function<void(bool)> setAppeared,
                           QObject* parent)
    : QObject(parent), key_(std::move(key)), appeared_(std::move(appeared)), setAppeared_(std::move(setAppeared)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &EntranceGate::play);
}

void EntranceGate::watch(QObject* view) { view->installEventFilter(this); }

bool EntranceGate::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && !onScreen_)
        appear(ready_);
    else if (event->type() == QEvent::Hide && onScreen_)
        disappear();
    return QObject::eventFilter(watched, event);
}

void EntranceGate::appear(bool ready) {
    onScreen_ = true;
    ready_ = ready;
    // A page seen before shows at once, without its entrance.
    if (!appeared_() && played(key_)) setAppeared_(true);
    run();
}

void EntranceGate::setReady(bool ready) {
    if (ready == ready_) return;
    ready_ = ready;
    if (onScreen_) run();
}

void EntranceGate::disappear() {
    onScreen_ = false;
    timer_.stop();
}

void EntranceGate::run() {
    timer_.stop();
    if (appeared_()) return;
    if (ready_) {
        play();
        return;
    }
    setAppeared_(false);
    timer_.start(waitMs_);
}

void EntranceGate::play() {
    setAppeared_(true);
    playedKeys().insert(key_);
}

bool EntranceGate::played(const QString& key) { return playedKeys().contains(key); }

void EntranceGate::resetPlayedForTesting() { playedKeys().clear(); }

}  // namespace qv::design
