#include "app/services/intents/IntentBus.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/services/intents/CarResolution.h"
#include "app/services/intents/IntentCatalogue.h"
#include "app/services/intents/IntentCli.h"
#include "app/services/intents/SpokenUnits.h"
#include "core/json/Json.h"

namespace qv::app::intents {
namespace {

std::optional<CarEntity> namedCar(const QString& car) {
    if (car.trimmed().isEmpty()) return std::nullopt;
    const std::string text = car.trimmed().toStdString();
    return CarEntity{text, text};
}

QString cardJsonText(const IntentResult& result, IntentKind kind) {
    if (!result.card) return {};
    const Json all = Json::parse(resultJson(kind, result));
    return QString::fromStdString(all["card"].dump());
}

QDBusMessage resultReply(const QDBusMessage& call, IntentKind kind, const IntentResult& result) {
    QList<QVariant> out{QString::fromStdString(result.said)};
    if (!isCommand(kind)) out << cardJsonText(result, kind);
    if (kind == IntentKind::carLocation) out << QString::fromStdString(result.url.value_or(std::string()));
    return call.createReply(out);
}

// The reply for a run that ended in `error`.
QDBusMessage errorReply(const QDBusMessage& call, const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const WhichCar& which) {
        QStringList names;
        for (const auto& entity : which.cars()) names << QString::fromStdString(entity.name);
        return call.createErrorReply(kBusWhichCar, QStringLiteral("Which car? ") + names.join(QStringLiteral(", ")));
    } catch (const NeedsValue& failure) {
        return call.createErrorReply(kBusNeedsValue, QString::fromStdString(failure.message()));
    } catch (const Declined& failure) {
        return call.createErrorReply(kBusDeclined, QString::fromStdString(failure.message()));
    } catch (const IntentError& failure) {
        return call.createErrorReply(kBusFailed, QString::fromStdString(failure.message()));
    } catch (const std::exception& failure) {
        return call.createErrorReply(kBusFailed, QString::fromStdString(spokenSentence(failure.what())));
    } catch (...) {
        return call.createErrorReply(kBusFailed, QStringLiteral("Something went wrong."));
    }
}

// What a worker hands back: the reply to send, or the question to ask.
struct Outcome {
    QDBusMessage reply;
    std::optional<IntentStep> pending;
};

}  // namespace

// A bus call whose reply is still to come.
struct IntentBus::Call {
    QDBusMessage message;
    QDBusConnection bus{QString()};
    IntentKind kind = IntentKind::carStatus;
    QDeadlineTimer deadline;
    bool asking = false;  // its question is shown
    bool done = false;    // replied, or given up: nothing more is done for it
    Withdraw withdraw;
    QPointer<QDBusServiceWatcher> watcher;
    QPointer<QTimer> timer;
};

IntentBus::IntentBus(QObject* parent) : QObject(parent) {}

IntentBus::~IntentBus() {
    // The program ends: its open questions go with it, unanswered.
    for (const auto& call : std::vector(calls_)) giveUp(call, GaveUp::closing);
}

bool IntentBus::registerOn(QDBusConnection bus) {
    if (!bus.isConnected()) return false;
    if (!bus.registerObject(kBusPath, this,
                            QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals))
        return false;
    return bus.registerService(kBusName);
}

void IntentBus::setCars(const std::vector<Vehicle>& vehicles) {
    const std::string signature = carSignature(vehicles);
    if (signature_ == signature) return;
    signature_ = signature;
    emit CarsChanged(QString::fromStdString(signature));
}

int IntentBus::openQuestions() const {
    return int(std::count_if(calls_.begin(), calls_.end(), [](const auto& call) { return call->asking; }));
}

QString IntentBus::perform(IntentRequest request, const QString& car, const QString& choice) {
    request.car = namedCar(car);
    if (!calledFromDBus()) return {};
    if (!choice.trimmed().isEmpty() && !applyChoice(request, choice.trimmed().toStdString())) {
        sendErrorReply(kBusInvalid, QStringLiteral("%1 doesn't take \u201C%2\u201D.")
                                        .arg(QString::fromUtf8(entryOf(request.kind).method.data(),
                                                               int(entryOf(request.kind).method.size())),
                                             choice));
        return {};
    }
    setDelayedReply(true);
    auto call = std::make_shared<Call>();
    call->message = message();
    call->bus = connection();
    call->kind = request.kind;
    call->deadline = QDeadlineTimer(replyDeadline_);
    calls_.push_back(call);
    // A caller that leaves while its car is looked up is not asked for.
    if (asksFirst(request)) watchCaller(call);
    work_.start(
        [request, message = call->message] {
            try {
                IntentStep step = beginIntent(request);
                if (step.result) return Outcome{resultReply(message, request.kind, *step.result), std::nullopt};
                return Outcome{{}, std::move(step)};
            } catch (...) {
                return Outcome{errorReply(message, std::current_exception()), std::nullopt};
            }
        },
        [this, call](Outcome outcome) {
            if (outcome.pending) return ask(call, std::move(*outcome.pending));
            reply(call, outcome.reply);
        });
    return {};
}

void IntentBus::watchCaller(const std::shared_ptr<Call>& call) {
    const QString caller = call->message.service();
    if (caller.isEmpty()) return;  // a peer-to-peer connection: no bus to leave
    auto* watcher = new QDBusServiceWatcher(caller, call->bus, QDBusServiceWatcher::WatchForUnregistration, this);
    call->watcher = watcher;
    std::weak_ptr<Call> weak = call;
    connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this, weak] {
        if (auto held = weak.lock()) giveUp(held, GaveUp::callerLeft);
    });
    // Gone before the watch began: the bus says so once, asked without waiting.
    QDBusMessage owner =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    owner << caller;
    auto* pending = new QDBusPendingCallWatcher(call->bus.asyncCall(owner), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, weak](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<bool> has = *done;
        if (auto held = weak.lock(); held && has.isValid() && !has.value()) giveUp(held, GaveUp::callerLeft);
    });
}

void IntentBus::ask(const std::shared_ptr<Call>& call, IntentStep step) {
    if (call->done) return;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(call->deadline.remainingTimeAsDuration());
    // Looked up for longer than the caller waits: asking now would be too late.
    if (!step.question || left.count() <= 0) return giveUp(call, GaveUp::deadline);
    auto proceed = std::make_shared<std::function<IntentResult()>>(std::move(step.proceed));
    auto declined = step.question->declined;
    call->asking = true;
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    call->timer = timer;
    std::weak_ptr<Call> weak = call;
    connect(timer, &QTimer::timeout, this, [this, weak] {
        if (auto held = weak.lock()) giveUp(held, GaveUp::deadline);
    });
    timer->start(left);
    QPointer<IntentBus> self(this);
    const auto answer = [self, weak, proceed, declined](bool yes) {
        auto held = weak.lock();
        if (!self || !held || held->done || !held->asking) return;
        held->asking = false;
        if (held->timer) held->timer->deleteLater();
        if (held->watcher) held->watcher->deleteLater();
        if (!yes)
            return self->reply(held, held->message.createErrorReply(kBusDeclined, QString::fromStdString(declined)));
        self->work_.start(
            [proceed, kind = held->kind, message = held->message] {
                try {
                    return resultReply(message, kind, (*proceed)());
                } catch (...) {
                    return errorReply(message, std::current_exception());
                }
            },
            [self, held](const QDBusMessage& message) {
                if (self) self->reply(held, message);
            });
    };
    if (!asker_) return answer(false);
    call->withdraw = asker_(*step.question, answer);
}

void IntentBus::giveUp(const std::shared_ptr<Call>& call, GaveUp why) {
    if (call->done) return;
    call->done = true;
    call->asking = false;
    if (call->timer) call->timer->deleteLater();
    if (call->watcher) call->watcher->deleteLater();
    if (auto withdraw = std::move(call->withdraw)) withdraw();
    // A caller still on the bus (one that waits longer than the service
    // assumes) hears that nothing was sent.
    if (why == GaveUp::deadline)
        call->bus.send(call->message.createErrorReply(
            kBusNoAnswer, QStringLiteral("Nobody answered in Quorvel in time, so nothing was sent.")));
    std::erase(calls_, call);
}

void IntentBus::reply(const std::shared_ptr<Call>& call, const QDBusMessage& message) {
    if (call->done) return;
    call->done = true;
    call->asking = false;
    if (call->watcher) call->watcher->deleteLater();
    if (call->timer) call->timer->deleteLater();
    call->bus.send(message);
    std::erase(calls_, call);
}

QString IntentBus::CarStatus(const QString& car, QString&) { return perform({.kind = IntentKind::carStatus}, car); }
QString IntentBus::ChargingStatus(const QString& car, QString&) {
    return perform({.kind = IntentKind::chargingStatus}, car);
}
QString IntentBus::CarLocation(const QString& car, QString&, QString&) {
    return perform({.kind = IntentKind::carLocation}, car);
}
QString IntentBus::LockStatus(const QString& car, QString&) { return perform({.kind = IntentKind::lockStatus}, car); }
QString IntentBus::TyrePressure(const QString& car, QString&) {
    return perform({.kind = IntentKind::tyrePressure}, car);
}
QString IntentBus::LockCar(const QString& car) { return perform({.kind = IntentKind::lockCar}, car); }
QString IntentBus::UnlockCar(const QString& car) { return perform({.kind = IntentKind::unlockCar}, car); }
QString IntentBus::WakeCar(const QString& car) { return perform({.kind = IntentKind::wakeCar}, car); }

QString IntentBus::Climate(const QString& car, const QString& power, double temperature) {
    IntentRequest request{.kind = IntentKind::climate};
    if (std::isfinite(temperature)) request.temperature = temperature;
    return perform(request, car, power);
}
QString IntentBus::ChargingControl(const QString& car, const QString& action) {
    return perform({.kind = IntentKind::chargingControl}, car, action);
}
QString IntentBus::SetChargeLimit(const QString& car, int percent) {
    return perform({.kind = IntentKind::setChargeLimit, .percent = percent}, car);
}
QString IntentBus::ChargePort(const QString& car, const QString& action) {
    return perform({.kind = IntentKind::chargePort}, car, action);
}
QString IntentBus::CarSignal(const QString& car, const QString& signal) {
    return perform({.kind = IntentKind::carSignal}, car, signal);
}
QString IntentBus::Trunk(const QString& car, const QString& which) {
    return perform({.kind = IntentKind::trunk}, car, which);
}
QString IntentBus::Sentry(const QString& car, const QString& power) {
    return perform({.kind = IntentKind::sentry}, car, power);
}
QString IntentBus::Windows(const QString& car, const QString& action) {
    return perform({.kind = IntentKind::windows}, car, action);
}

QStringList IntentBus::Cars() {
    if (!calledFromDBus()) return {};
    // Without a cached list the server is asked, which may take its whole
    // time-out: answered later, from a worker.
    setDelayedReply(true);
    work_.start(
        [message = message()] {
            QStringList out;
            for (const auto& car : loadIntentCars())
                out << QString::fromStdString(car.id) << QString::fromStdString(car.name);
            return message.createReply(QVariant(out));
        },
        [bus = connection()](const QDBusMessage& reply) { bus.send(reply); });
    return {};
}

}  // namespace qv::app::intents
