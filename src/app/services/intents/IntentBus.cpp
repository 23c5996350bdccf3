#include "app/services/intents/IntentBus.h"

#include <QDBusMessage>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>
#include <cmath>
#include <future>
#include <memory>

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

}  // namespace

IntentBus::IntentBus(QObject* parent) : QObject(parent) {}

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

bool IntentBus::confirmOnMainThread(const Confirmation& confirmation) {
    auto promise = std::make_shared<std::promise<bool>>();
    auto answered = std::make_shared<std::atomic_bool>(false);
    auto answer = [promise, answered](bool yes) {
        if (!answered->exchange(true)) promise->set_value(yes);
    };
    auto future = promise->get_future();
    QPointer<IntentBus> self(this);
    const bool queued = QMetaObject::invokeMethod(
        this,
        [self, confirmation, answer] {
            if (!self || !self->asker_) return answer(false);
            self->asker_(confirmation, answer);
        },
        Qt::QueuedConnection);
    if (!queued) return false;
    return future.get();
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
    const QDBusMessage call = message();
    QDBusConnection bus = connection();
    QPointer<IntentBus> self(this);
    QThreadPool::globalInstance()->start([self, call, bus, request]() mutable {
        const Confirm confirm = [self](const Confirmation& confirmation) {
            return self && self->confirmOnMainThread(confirmation);
        };
        QDBusMessage reply;
        try {
            const IntentResult result = performIntent(request, confirm);
            QList<QVariant> out{QString::fromStdString(result.said)};
            if (!isCommand(request.kind)) out << cardJsonText(result, request.kind);
            reply = call.createReply(out);
        } catch (const WhichCar& which) {
            QStringList names;
            for (const auto& entity : which.cars()) names << QString::fromStdString(entity.name);
            reply =
                call.createErrorReply(kBusWhichCar, QStringLiteral("Which car? ") + names.join(QStringLiteral(", ")));
        } catch (const NeedsValue& error) {
            reply = call.createErrorReply(kBusNeedsValue, QString::fromStdString(error.message()));
        } catch (const Declined& error) {
            reply = call.createErrorReply(kBusDeclined, QString::fromStdString(error.message()));
        } catch (const IntentError& error) {
            reply = call.createErrorReply(kBusFailed, QString::fromStdString(error.message()));
        } catch (const std::exception& error) {
            reply = call.createErrorReply(kBusFailed, QString::fromStdString(spokenSentence(error.what())));
        }
        bus.send(reply);
    });
    return {};
}

QString IntentBus::CarStatus(const QString& car, QString&) { return perform({.kind = IntentKind::carStatus}, car); }
QString IntentBus::ChargingStatus(const QString& car, QString&) {
    return perform({.kind = IntentKind::chargingStatus}, car);
}
QString IntentBus::CarLocation(const QString& car, QString&) { return perform({.kind = IntentKind::carLocation}, car); }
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
    QStringList out;
    for (const auto& car : loadIntentCars()) out << QString::fromStdString(car.id) << QString::fromStdString(car.name);
    return out;
}

}  // namespace qv::app::intents
