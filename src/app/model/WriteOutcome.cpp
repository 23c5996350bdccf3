#include "app/model/WriteOutcome.h"

#include <memory>

#include "app/model/AppModel.h"
#include "core/http/TransportError.h"

namespace qv::app {

bool outcomeUnknown(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const TransportError& failure) {
        // The transport words a time-out before the connection stood as
        // unreachable: then nothing was sent.
        return failure.isTimeout() && std::string(failure.what()) != TransportError::kUnreachable;
    } catch (...) {
    }
    return false;
}

ErrorText describeWriteFailure(std::exception_ptr error, std::string fallback) {
    ErrorText text = describeError(error, std::move(fallback));
    if (outcomeUnknown(error)) text.sentence = kOutcomeUnknownText;
    return text;
}

std::string writeFailureText(std::exception_ptr error, std::string fallback) {
    return describeWriteFailure(error, std::move(fallback)).sentence;
}

WriteFailure writeFailure(std::exception_ptr error, std::string failedTitle, std::string fallback) {
    if (outcomeUnknown(error)) return {kOutcomeUnknownText, {}, true};
    return {std::move(failedTitle), errorDescription(error, std::move(fallback)), false};
}

std::string prefixedWriteFailure(const std::string& prefix, std::exception_ptr error, std::string fallback) {
    if (outcomeUnknown(error)) return kOutcomeUnknownText;
    return prefix + errorDescription(error, std::move(fallback));
}

void rereadWhenServerAnswers(AppModel& model, QObject* owner, std::function<void()> reread) {
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(&model, &AppModel::serverAnswered, owner, [once, reread = std::move(reread)] {
        const auto run = reread;  // the connection goes with this slot
        QObject::disconnect(*once);
        run();
    });
}

}  // namespace qv::app
