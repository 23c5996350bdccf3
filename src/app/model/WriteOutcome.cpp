#include "app/model/WriteOutcome.h"

#include <memory>

#include "app/model/AppModel.h"
#include "core/net/APIError.h"

namespace qv::app {

bool outcomeUnknown(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const TransportError& failure) {
        return failure.sentUnanswered();
    } catch (const APIError& failure) {
        return failure.fromGateway();
    } catch (...) {
    }
    return false;
}

WriteOutcome WriteOutcome::of(std::exception_ptr error, std::string fallback) {
    if (!error) return {};
    ErrorText text = describeError(error, std::move(fallback));
    if (!outcomeUnknown(error)) return {Kind::failed, std::move(text)};
    return {Kind::unknown, {kOutcomeUnknownText, std::move(text.detail)}};
}

std::string WriteOutcome::line(const std::string& failedPrefix) const {
    return failed() ? failedPrefix + text.sentence : text.sentence;
}

std::string WriteOutcome::title(const std::string& failedTitle) const {
    return unknown() ? text.sentence : failedTitle;
}

std::string WriteOutcome::reason() const { return failed() ? text.sentence : std::string(); }

void rereadWhenServerAnswers(AppModel& model, QObject* owner, std::function<void()> reread) {
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(&model, &AppModel::serverAnswered, owner, [once, reread = std::move(reread)] {
        const auto run = reread;  // the connection goes with this slot
        QObject::disconnect(*once);
        run();
    });
}

WriteOutcome settleWrite(AppModel& model, QObject* owner, std::exception_ptr error, std::function<void()> reread,
                         std::string fallback) {
    WriteOutcome outcome = WriteOutcome::of(error, std::move(fallback));
    if (outcome.unknown() && reread) rereadWhenServerAnswers(model, owner, std::move(reread));
    return outcome;
}

}  // namespace qv::app
