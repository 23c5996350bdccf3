#pragma once
// The temporary realtime session of the driving view: the quota, a start
// the member asks for, a heartbeat every 15 s while it runs and a stop
// whenever nobody watches any more. It lives with the app model rather than
// the view, so that a stop still reaches the server after the view closed.
//
// Stale answers are guarded: a start answer counts only for the latest
// attempt while the view is watched and the same car is selected, else its
// session is given back; a heartbeat answer counts only for the running
// token. Nothing is retried: a failed heartbeat ends the session, a failed
// stop is forgotten. The token is a secret of the session and never logged.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/model/RealtimeStatus.h"

namespace qv::app {

class AppModel;

// The server side, asynchronous: each answer arrives on the main thread,
// a status or the failure's sentence. A call cancelled by its owner never
// answers; one that the sign-in changing under it ended answers as failed.
class RealtimeApi {
public:
    using Answer = std::function<void(std::optional<RealtimeStatus> status, std::string error)>;
    virtual ~RealtimeApi() = default;
    virtual void status(Answer answer) = 0;
    virtual void send(const std::string& action, const std::string& token, const std::optional<std::string>& vin,
                      Answer answer) = 0;
};

// The server through the client. Each start, heartbeat and stop is its own
// task: overlapping stops all reach the server and all answer.
std::unique_ptr<RealtimeApi> serverRealtimeApi();

// The heartbeat's timer and the wall clock.
class RealtimeClock {
public:
    virtual ~RealtimeClock() = default;
    // Calls `fire` once after `ms`; a new call replaces the one waiting.
    virtual void arm(int ms, std::function<void()> fire) = 0;
    virtual void disarm() = 0;
};

// What the session asks of the rest of the application.
struct RealtimeWatch {
    std::function<bool()> watched;  // the view is open and the window active
    std::function<std::optional<std::string>()> selectedVin;
    std::function<bool()> carDriving;
};

class RealtimeSession : public QObject {
    Q_OBJECT
public:
    static constexpr int kHeartbeatMs = 15'000;
    static constexpr const char* kInterrupted = "Realtime connection was interrupted. Returning to normal streaming.";

    RealtimeSession(std::unique_ptr<RealtimeApi> api, std::unique_ptr<RealtimeClock> clock, RealtimeWatch watch,
                    QObject* parent = nullptr);
    ~RealtimeSession() override;

    // The model's one session, made on first use and wired to it: a change of
    // car, the view closing and the window going to the background stop it.
    static RealtimeSession& of(AppModel& model);

    const std::optional<RealtimeStatus>& status() const { return status_; }
    bool active() const { return token_.has_value(); }
    bool pending() const { return pending_; }
    // The alert's text; empty when there is none.
    const QString& error() const { return error_; }
    void clearError();

    // Once per opening of the view; dropped while a session runs or starts.
    void loadStatus();
    void toggle();
    void start();
    void stop();

signals:
    void changed();

private:
    void startAnswered(const std::string& token, const std::string& vin, std::optional<RealtimeStatus> status,
                       std::string error);
    void armHeartbeat();
    void heartbeat(const std::string& token);
    void giveBack(const std::string& token);

    std::unique_ptr<RealtimeApi> api_;
    std::unique_ptr<RealtimeClock> clock_;
    RealtimeWatch watch_;
    std::optional<RealtimeStatus> status_;
    std::optional<std::string> token_;    // the session the server confirmed
    std::optional<std::string> attempt_;  // the newest start attempt
    bool pending_ = false;
    QString error_;
};

}  // namespace qv::app
