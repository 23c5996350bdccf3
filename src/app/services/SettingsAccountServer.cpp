#include "app/services/SettingsAccountServer.h"

#include <QPointer>
#include <memory>

#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/model/WriteOutcome.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/AdminCalls.h"
#include "core/net/CarCalls.h"

namespace qv::app {

void SettingsAccountServer::requestWatchCode(std::function<void(PairingCode)> done,
                                             std::function<void(std::string text)> failed, TaskSettled settled) {
    actions_.start(
        [] {
            const auto answer = qv::requestWatchCode(API::main());
            return PairingCode{answer.code, answer.expires_in};
        },
        std::move(done), [failed](std::exception_ptr error) { failed(watchCodeFailureText(error)); },
        std::move(settled));
}

void SettingsAccountServer::checkVirtualKeys(std::function<void()> done, TaskFailure failed, TaskSettled settled) {
    QPointer<QObject> owner(owner_);
    QPointer<AppModel> model(&model_);
    // An answer settles once the car list came; anything else at its end.
    auto answered = std::make_shared<bool>(false);
    actions_.start([] { refreshFleetStatus(API::main()); },
                   [owner, model, done, settled, answered] {
                       if (!model) return;
                       *answered = true;
                       // The toast comes once the car list carries the new key states.
                       model->refresh(0, [owner, done, settled] {
                           if (!owner) return;
                           done();
                           if (settled) settled();
                       });
                   },
                   std::move(failed),
                   [settled, answered] {
                       if (!*answered && settled) settled();
                   });
}

void SettingsAccountServer::deleteAccount(std::function<void()> done, TaskFailure failed, TaskSettled settled) {
    QPointer<QObject> owner(owner_);
    QPointer<AppModel> model(&model_);
    // The model's own action: once the server has deleted the account, the
    // sign-out must follow even if the page closed meanwhile.
    model_.actions().start([] { qv::deleteAccount(API::main()); },
                           [owner, model, done] {
                               if (!model) return;
                               model->logout();
                               model->setAccountDeletionCompleted(true);
                               if (owner) done();
                           },
                           [owner, model, failed](std::exception_ptr error) {
                               // The server may still delete it: the next pass finds out, once it
                               // answers.
                               if (model && outcomeUnknown(error))
                                   rereadWhenServerAnswers(*model, model.data(), [model] {
                                       if (model) model->refresh(0);
                                   });
                               if (owner) return failed(error);
                               if (!model) return;
                               const WriteOutcome outcome = WriteOutcome::of(error, "Please try again.");
                               model->postNotice({outcome.unknown() ? Notice::Kind::info : Notice::Kind::failure,
                                                  outcome.title(kAccountNotDeleted), outcome.reason()});
                           },
                           [owner, settled] {
                               if (owner && settled) settled();
                           });
}

std::string watchCodeFailureText(std::exception_ptr error) {
    const std::string tryAgain = "Couldn't get a code \u2014 try again in a moment.";
    try {
        if (error) std::rethrow_exception(error);
    } catch (const APIError& failure) {
        if (failure.kind() == APIError::Kind::unauthorized) return "Signed out. Sign in again and try once more.";
        if (failure.kind() == APIError::Kind::demo) return "The demo is read-only \u2014 it can't pair a watch.";
        return failure.errorDescription().empty() ? tryAgain : failure.errorDescription();
    } catch (...) {
    }
    return tryAgain;
}

}  // namespace qv::app
