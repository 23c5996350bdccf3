#include "app/services/RealtimeSession.h"

#include <QTimer>
#include <QUuid>
#include <array>

#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/model/Tasks.h"
#include "core/net/API.h"
#include "core/net/RealtimeCalls.h"

namespace qv::app {
namespace {

// The server through the client: the status on the main session, the
// actions on the quick one, each on the pool.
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
        // Each action has its own runner, so a stop never cancels a start.
        TaskRunner& runner = action == "start" ? startRunner_ : action == "heartbeat" ? beatRunner_ : nextStop();
        runner.start([action, token, vin] { return sendRealtime(API::quick(), action, token, vin); },
                     [answer](RealtimeStatus status) { answer(status, {}); },
                     [answer](std::exception_ptr error) {
                         answer(std::nullopt, errorDescription(error, "Realtime could not start."));
                     });
    }

private:
    // Stops overlap rarely; a few runners in turn are plenty.
    TaskRunner& nextStop() {
        auto& runner = stopRunners_[nextStop_];
        nextStop_ = (nextStop_ + 1) % stopRunners_.size();
        return runner;
    }

    TaskRunner statusRunner_{this};
    TaskRunner startRunner_{this};
    TaskRunner beatRunner_{this};
    std::array<TaskRunner, 4> stopRunners_{TaskRunner{this}, TaskRunner{this}, TaskRunner{this}, TaskRunner{this}};
    std::size_t nextStop_ = 0;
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

std::string newToken() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString(); }

}  // namespace

RealtimeSession::RealtimeSession(std::unique_ptr<RealtimeApi> api, std::unique_ptr<RealtimeClock> clock,
                                 RealtimeWatch watch, QObject* parent)
    : QObject(parent), api_(std::move(api)), clock_(std::move(clock)), watch_(std::move(watch)) {}

RealtimeSession::~RealtimeSession() = default;

RealtimeSession& RealtimeSession::of(AppModel& model) {
    if (auto* existing = model.findChild<RealtimeSession*>(QString(), Qt::FindDirectChildrenOnly)) return *existing;
    auto api = std::make_unique<ServerRealtimeApi>();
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

void RealtimeSession::clearError() {
    if (error_.isEmpty()) return;
    error_.clear();
    emit changed();
}

void RealtimeSession::loadStatus() {
    api_->status([this](std::optional<RealtimeStatus> status, std::string) {
        // A failure is silent: the quota line falls back to its plain words.
        if (token_ || pending_) return;
        status_ = std::move(status);
        emit changed();
    });
}

void RealtimeSession::toggle() {
    if (token_)
        stop();
    else
        start();
}

void RealtimeSession::start() {
    const auto vin = watch_.selectedVin();
    if (!vin || !watch_.carDriving() || pending_) return;
    const std::string token = newToken();
    pending_ = true;
    attempt_ = token;
    emit changed();
    api_->send("start", token, *vin,
               [this, token, vin = *vin](std::optional<RealtimeStatus> status, std::string error) {
                   startAnswered(token, vin, std::move(status), std::move(error));
               });
}

void RealtimeSession::startAnswered(const std::string& token, const std::string& vin,
                                    std::optional<RealtimeStatus> status, std::string error) {
    if (!status) {
        giveBack(token);
        if (attempt_ == token) error_ = QString::fromStdString(error);
        pending_ = false;
        emit changed();
        return;
    }
    const bool current = attempt_ == token && watch_.watched() && watch_.selectedVin() == vin;
    if (!current) {
        giveBack(token);
        pending_ = false;
        emit changed();
        return;
    }
    status_ = status;
    if (status->active) {
        token_ = token;
        armHeartbeat();
    }
    pending_ = false;
    emit changed();
}

void RealtimeSession::stop() {
    attempt_.reset();
    // A start still in flight finds its attempt superseded and gives it back.
    if (!token_) return;
    const std::string token = *std::exchange(token_, std::nullopt);
    clock_->disarm();
    if (status_) {
        status_->active = false;
        status_->ends_at.reset();
    }
    giveBack(token);
    emit changed();
}

void RealtimeSession::giveBack(const std::string& token) {
    api_->send("stop", token, std::nullopt, [](std::optional<RealtimeStatus>, std::string) {});
}

void RealtimeSession::armHeartbeat() {
    if (!token_ || !watch_.watched()) return;
    clock_->arm(kHeartbeatMs, [this, token = *token_] { heartbeat(token); });
}

void RealtimeSession::heartbeat(const std::string& token) {
    if (token_ != token || !watch_.watched()) return;
    api_->send("heartbeat", token, std::nullopt, [this, token](std::optional<RealtimeStatus> status, std::string) {
        if (token_ != token) return;  // stopped or replaced meanwhile
        if (!status) {
            error_ = QString::fromLatin1(kInterrupted);
            stop();
            return;
        }
        status_ = status;
        if (status->active)
            armHeartbeat();
        else
            token_.reset();  // the server ended it; nothing to give back
        emit changed();
    });
}

}  // namespace qv::app
