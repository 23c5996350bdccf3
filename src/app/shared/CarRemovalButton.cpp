#include "app/shared/CarRemovalButton.h"

#include <QHBoxLayout>

#include "app/design/Palette.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/KitButtons.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/model/WriteOutcome.h"
#include "app/services/TeslaAccountsServer.h"
#include "app/shared/CarRemovalTexts.h"

namespace qv::app {
namespace {

constexpr const char* kRemovalFailed = "Could not remove car";

}  // namespace

CarRemovalButton::CarRemovalButton(AppModel& model, QString vin, QString name, std::function<void()> onChange,
                                   QWidget* parent)
    : QWidget(parent), model_(model), vin_(std::move(vin)), name_(std::move(name)), onChange_(std::move(onChange)) {
    setObjectName(QStringLiteral("qv.carRemoval"));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    button_ = new design::GhostButton(QStringLiteral("Remove car\u2026"), {}, std::nullopt, this);
    button_->setTintSource([] { return design::badInk(); });
    button_->setObjectName(QStringLiteral("qv.carRemoval.button"));
    connect(button_, &QAbstractButton::clicked, this, [this] { confirm(); });
    line->addWidget(button_);
}

design::AlertSheet* CarRemovalButton::confirm() {
    using Role = design::AlertButton::Role;
    auto* alert = design::AlertSheet::open(this,
                                           {QString::fromStdString(removeCarTitle(name_.toStdString())),
                                            QString::fromStdString(removeCarMessage(vin_.toStdString())),
                                            {},
                                            {{QStringLiteral("Remove car; keep history"), Role::destructive},
                                             {QStringLiteral("Remove car and delete history"), Role::destructive},
                                             {QStringLiteral("Cancel"), Role::cancel}}},
                                           QStringLiteral("qv.carRemoval.confirm"));
    connect(alert, &design::AlertSheet::chosen, this, [this](int index) {
        if (index == 0) remove(false);
        if (index == 1) remove(true);
    });
    return alert;
}

void CarRemovalButton::remove(bool deleteHistory) {
    if (busy_) return;
    setBusy(true);
    const std::string vin = vin_.toStdString();
    QPointer<CarRemovalButton> self(this);
    AppModel* model = &model_;
    auto onChange = onChange_;
    // An action of the model: it finishes, and the window shows its answer,
    // even when this button has gone; a failure out of sight is a notice.
    model_.actions().start([vin, deleteHistory] { return tesla::removeCar(vin, deleteHistory); },
                           [model, onChange](CarRemovalResult result) {
                               model->setCarRemovalResult(std::move(result));
                               model->reloadSummary();
                               if (onChange) onChange();
                           },
                           [self, model, onChange](std::exception_ptr error) {
                               const WriteOutcome outcome = WriteOutcome::of(error, "Please try again.");
                               // The server may still remove it: the car list tells, once it answers.
                               if (outcome.unknown())
                                   rereadWhenServerAnswers(*model, model, [model, onChange] {
                                       model->reloadSummary();
                                       if (onChange) onChange();
                                   });
                               if (!self) {  // gone with its view: a notice where the member is
                                   model->postNotice({outcome.unknown() ? Notice::Kind::info : Notice::Kind::failure,
                                                      outcome.title(kRemovalFailed), outcome.reason()});
                                   return;
                               }
                               self->problem_ = design::AlertSheet::open(
                                   self,
                                   {QString::fromStdString(outcome.title(kRemovalFailed)),
                                    QString::fromStdString(outcome.reason()),
                                    {},
                                    {{QStringLiteral("OK"), design::AlertButton::Role::cancel}}},
                                   QStringLiteral("qv.carRemoval.problem"));
                           },
                           [self] {
                               // However it ended: an answer a session change dropped frees the button too.
                               if (self) self->setBusy(false);
                           });
}

void CarRemovalButton::setBusy(bool busy) {
    busy_ = busy;
    button_->setEnabled(!busy);
}

}  // namespace qv::app
