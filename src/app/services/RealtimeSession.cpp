#include "app/services/RealtimeSession.h"

#include <QUuid>

namespace qv::app {
namespace {

std::string newToken() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString(); }

}  // namespace

RealtimeSession::RealtimeSession(std::unique_ptr<RealtimeApi> api, std::unique_ptr<RealtimeClock> clock,
                                 RealtimeWatch watch, QObject* parent)
    : QObject(parent), api_(std::move(api)), clock_(std::move(clock)), watch_(std::move(watch)) {}

RealtimeSession::~RealtimeSession() = default;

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
