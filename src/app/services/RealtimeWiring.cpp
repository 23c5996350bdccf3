// The realtime session of the application: the server through the client,
// a timer for the heartbeat, and the model's events that end a session.

#include <QTimer>

#include "app/model/AbandonedWork.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/model/Tasks.h"
#include "app/services/RealtimeSession.h"
#include "core/model/Car.h"
#include "core/model/Driving.h"
#include "core/net/API.h"
#include "core/net/RealtimeCalls.h"

namespace qv::app {
namespace {

// The server through the client: the status on the main session, the
// actions on the quick one, each on the pool. The status is a load (a new
// one replaces the old); every start, heartbeat and stop is an action of its
// own, so that no stop, however many overlap, cancels another or a start.
class ServerRealtimeApi : public QObject, public RealtimeApi {
public:
    using QObject::QObject;

    void status(Answer answer) override {
        statusRunner_.start([] { return fetchRealtimeStatus(API::main()); },
                            [answer](RealtimeStatus status) { answer(status, {}); },
                            [answer](std::exception_ptr error) {
                                answer(std::nullopt, errorDescription(error, "The status could not be read."));
                            });
    }

    void send(const std::string& action, const std::string& token, const std::optional<std::string>& vin,
              Answer answer) override {
        // An abandoned call (the sign-in changed under it) still answers, as
        // a failure, so that a start never stays pending.
        actions_.start(
            reportAbandoned([action, token, vin] { return sendRealtime(API::quick(), action, token, vin); }),
            [answer](RealtimeStatus status) { answer(status, {}); },
            [answer](std::exception_ptr error) {
                answer(std::nullopt, errorDescription(error, "Realtime could not start."));
            });
    }

private:
    TaskRunner statusRunner_{this};
    TaskGroup actions_{this};
};

class TimerClock : public RealtimeClock {
public:
    TimerClock() { timer_.setSingleShot(true); }
    void arm(int ms, std::function<void()> fire) override {
        timer_.disconnect();
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [fire = std::move(fire)] { fire(); });
        timer_.start(ms);
    }
    void disarm() override { timer_.stop(); }

private:
    QTimer timer_;
};

}  // namespace

std::unique_ptr<RealtimeApi> serverRealtimeApi() { return std::make_unique<ServerRealtimeApi>(); }

RealtimeSession& RealtimeSession::of(AppModel& model) {
    if (auto* existing = model.findChild<RealtimeSession*>(QString(), Qt::FindDirectChildrenOnly)) return *existing;
    auto api = serverRealtimeApi();
    RealtimeWatch watch{
        [&model] { return model.drivingView().hudOpen() && model.sceneActive(); },
        [&model]() -> std::optional<std::string> {
            const auto car = model.selectedCar();
            return car ? std::optional(car->vin) : std::nullopt;
        },
        [&model] { return model.driving() && model.driving()->driving.value_or(false); },
    };
    auto* session = new RealtimeSession(std::move(api), std::make_unique<TimerClock>(), std::move(watch), &model);
    QObject::connect(&model.drivingView(), &DrivingViewModel::hudOpenChanged, session, [session, &model] {
        if (!model.drivingView().hudOpen()) session->stop();
    });
    QObject::connect(&model, &AppModel::sceneActiveChanged, session, [session, &model] {
        if (!model.sceneActive()) session->stop();
    });
    // Only a real change of car ends the session, not a reload of the same one.
    auto shownVin = std::make_shared<std::optional<std::string>>(session->watch_.selectedVin());
    QObject::connect(&model, &AppModel::selectedCarChanged, session, [session, shownVin] {
        auto vin = session->watch_.selectedVin();
        if (vin == *shownVin) return;
        *shownVin = std::move(vin);
        session->stop();
    });
    QObject::connect(&model, &AppModel::authedChanged, session, [session] { session->stop(); });
    return *session;
}

}  // namespace qv::app
