#include "app/settings/SubscriptionSignIn.h"

#include <algorithm>

#include "app/model/DelayClock.h"
#include "app/model/WriteOutcome.h"
#include "app/services/assistant/AssistantRules.h"
#include "core/task/Cancellation.h"

namespace qv::app::pages::settings {

namespace {

bool isCancelledError(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const Cancelled&) {
        return true;
    } catch (...) {
    }
    return false;
}

std::optional<QUrl> webLink(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    QUrl url(QString::fromStdString(*text), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) return std::nullopt;
    return url;
}

}  // namespace

std::optional<QUrl> verificationLink(const XaiConnect& answer) {
    if (answer.verification_uri_complete) return webLink(answer.verification_uri_complete);
    return webLink(answer.verification_uri);
}

SubscriptionSignIn::SubscriptionSignIn(Hooks hooks, QObject* parent) : QObject(parent), hooks_(std::move(hooks)) {}

SubscriptionSignIn::~SubscriptionSignIn() { stopTimer(); }

std::string SubscriptionSignIn::subscriptionOf(const std::string& provider) {
    return provider == "chatgpt" ? "chatgpt" : "xai";
}

std::string SubscriptionSignIn::labelOf(const std::string& provider) {
    return provider == "chatgpt" ? "ChatGPT" : "SuperGrok";
}

void SubscriptionSignIn::stopTimer() {
    if (timer_ && hooks_.clock) hooks_.clock->cancel(*timer_);
    timer_.reset();
}

void SubscriptionSignIn::start(const std::string& provider) {
    stopTimer();
    const std::uint64_t run = ++run_;
    connecting_ = true;
    code_.clear();
    url_.reset();
    problem_.reset();
    expired_ = false;
    sheetShown_ = true;
    provider_ = subscriptionOf(provider);
    interval_ = kDefaultInterval;
    emit changed();
    const std::string asked = provider_;
    hooks_.server.connect(
        asked,
        [this, run, asked](XaiConnect answer) {
            if (run != run_) {
                // Cancelled while the server was starting it: a ChatGPT login is dropped there too.
                if (asked == "chatgpt" && answer.login_id && hooks_.server.cancel)
                    hooks_.server.cancel(*answer.login_id);
                return;
            }
            took(run, answer);
        },
        [this, run](std::exception_ptr error) { failed(run, error); });
}

void SubscriptionSignIn::took(std::uint64_t run, const XaiConnect& answer) {
    loginId_ = answer.login_id;
    polledLoginId_ = answer.login_id;
    code_ = answer.user_code.value_or("");
    url_ = verificationLink(answer);
    // Only a secure page opens by itself; any other waits for the member's click.
    if (url_ && url_->scheme().toLower() == u"https" && hooks_.open) hooks_.open(*url_);
    interval_ = std::max(answer.interval.value_or(kDefaultInterval), kShortestInterval);
    deadline_ = hooks_.now() + std::max(answer.expires_in.value_or(kDefaultLifetime), kShortestLifetime);
    emit changed();
    pollLater(run);
}

void SubscriptionSignIn::pollLater(std::uint64_t run) {
    if (run != run_) return;
    if (hooks_.now() >= deadline_) return expire();
    timer_ = hooks_.clock->after(interval_, [this, run] {
        timer_.reset();
        if (run != run_) return;
        hooks_.server.poll(
            provider_, polledLoginId_, [this, run](XaiPoll answer) { polled(run, answer); },
            [this, run](std::exception_ptr error) { failed(run, error); });
    });
}

void SubscriptionSignIn::polled(std::uint64_t run, const XaiPoll& answer) {
    if (run != run_) return;
    if (answer.ok == true) {
        connecting_ = false;
        loginId_.reset();
        code_.clear();
        url_.reset();
        sheetShown_ = false;
        ++run_;
        emit changed();
        emit approved(answer);
        return;
    }
    if (answer.error && *answer.error != "authorization_pending") {
        if (*answer.error == "expired") return expire();
        problem_ = answer.message.value_or(*answer.error);
        connecting_ = false;
        ++run_;
        emit changed();
        return;
    }
    if (answer.interval) interval_ = std::max(*answer.interval, interval_);
    pollLater(run);
}

void SubscriptionSignIn::failed(std::uint64_t run, std::exception_ptr error) {
    if (run != run_) return;
    ++run_;
    connecting_ = false;
    // An answer of a session that has ended stops the sign-in without a word.
    if (!isCancelledError(error)) problem_ = assistant::errorText(error);
    const bool unknown = outcomeUnknown(error);
    if (unknown) problem_ = kOutcomeUnknownText;
    emit changed();
    if (unknown) emit answerNeverCame();
}

void SubscriptionSignIn::expire() {
    stopTimer();
    ++run_;
    expired_ = true;
    connecting_ = false;
    code_.clear();
    url_.reset();
    problem_.reset();
    emit changed();
}

void SubscriptionSignIn::cancel() {
    if (provider_ == "chatgpt" && loginId_ && hooks_.server.cancel) hooks_.server.cancel(*loginId_);
    loginId_.reset();
    stopTimer();
    ++run_;
    connecting_ = false;
    code_.clear();
    url_.reset();
    expired_ = false;
    sheetShown_ = false;
    emit changed();
}

void SubscriptionSignIn::openPage() {
    if (url_ && hooks_.open) hooks_.open(*url_);
}

void SubscriptionSignIn::hideSheet() {
    if (!sheetShown_) return;
    sheetShown_ = false;
    emit changed();
}

void SubscriptionSignIn::showSheet() {
    if (sheetShown_) return;
    sheetShown_ = true;
    emit changed();
}

void SubscriptionSignIn::clearProblem() {
    if (!problem_) return;
    problem_.reset();
    emit changed();
}

}  // namespace qv::app::pages::settings
