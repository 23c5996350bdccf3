#pragma once
// The sign-in of a provider subscription by device code: the server starts
// the provider's device flow, the member approves the code in the browser,
// and this polls the server until the provider says yes, the code runs out or
// the member cancels.
//
//   start ── connect ──> code shown ── sleep I ── poll ─┬─ pending: I = max(I, answer) ─┐
//                                        ^              ├─ ok: approved                 │
//                                        └──────────────┼───────────────────────────────┘
//                                                       ├─ "expired" or deadline: expired
//                                                       └─ other error: problem
//
// I is the connect answer's interval (5 s without one), never below 3 s; the
// deadline is its lifetime (300 s without one), never below 60 s. The server
// may slow the polls down, never speed them up. Main thread only.

#include <QObject>
#include <QUrl>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "core/model/AssistantChat.h"

namespace qv::app {
class DelayClock;
}

namespace qv::app::pages::settings {

class SubscriptionSignIn : public QObject {
    Q_OBJECT
public:
    static constexpr double kDefaultInterval = 5;
    static constexpr double kShortestInterval = 3;
    static constexpr double kDefaultLifetime = 300;
    static constexpr double kShortestLifetime = 60;

    // The server's side, asynchronous: each answers once, on the main thread.
    struct Server {
        std::function<void(const std::string& provider, std::function<void(XaiConnect)> done,
                           std::function<void(std::exception_ptr)> failed)>
            connect;
        std::function<void(const std::string& provider, const std::optional<std::string>& loginId,
                           std::function<void(XaiPoll)> done, std::function<void(std::exception_ptr)> failed)>
            poll;
        std::function<void(const std::string& loginId)> cancel;  // nobody waits for it
    };
    struct Hooks {
        Server server;
        DelayClock* clock = nullptr;            // the sleeps between polls
        std::function<double()> now;            // wall-clock seconds, for the deadline
        std::function<void(const QUrl&)> open;  // opens the verification page
    };

    SubscriptionSignIn(Hooks hooks, QObject* parent = nullptr);
    ~SubscriptionSignIn() override;

    // "chatgpt", or "xai" for any other provider.
    static std::string subscriptionOf(const std::string& provider);
    // "ChatGPT" for "chatgpt", "SuperGrok" otherwise.
    static std::string labelOf(const std::string& provider);

    void start(const std::string& provider);
    // Stops a running sign-in (a ChatGPT login is dropped at the server too)
    // and closes the sheet.
    void cancel();
    // Opens the verification page at the member's click.
    void openPage();
    // The sheet was dismissed by hand: the sign-in goes on.
    void hideSheet();
    void showSheet();

    const std::string& provider() const { return provider_; }
    const std::optional<std::string>& loginId() const { return loginId_; }
    const std::string& code() const { return code_; }
    const std::optional<QUrl>& url() const { return url_; }
    bool connecting() const { return connecting_; }
    bool sheetShown() const { return sheetShown_; }
    bool expired() const { return expired_; }
    const std::optional<std::string>& problem() const { return problem_; }
    void clearProblem();
    // Seconds between polls as they stand now.
    double interval() const { return interval_; }

signals:
    void changed();
    // The provider approved: the answer may carry the model list.
    void approved(const XaiPoll& answer);
    // A request of the sign-in went out and its answer never came: the
    // server may have connected the subscription all the same.
    void answerNeverCame();

private:
    void took(std::uint64_t run, const XaiConnect& answer);
    void pollLater(std::uint64_t run);
    void polled(std::uint64_t run, const XaiPoll& answer);
    void failed(std::uint64_t run, std::exception_ptr error);
    void expire();
    void stopTimer();

    Hooks hooks_;
    std::uint64_t run_ = 0;  // a new run makes every answer of the old one stale
    std::optional<std::uint64_t> timer_;
    std::string provider_ = "xai";
    std::optional<std::string> loginId_;
    std::optional<std::string> polledLoginId_;  // as the connect answer gave it
    std::string code_;
    std::optional<QUrl> url_;
    bool connecting_ = false;
    bool sheetShown_ = false;
    bool expired_ = false;
    std::optional<std::string> problem_;
    double interval_ = kDefaultInterval;
    double deadline_ = 0;
};

// The link of a connect answer as one the member may open: the complete one,
// else the plain one; absent when neither is an http or https address.
std::optional<QUrl> verificationLink(const XaiConnect& answer);

}  // namespace qv::app::pages::settings
