#include "app/settings/PushDevicesBlock.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PushButton.h"
#include "app/model/WriteOutcome.h"
#include "app/page/PageIds.h"
#include "app/services/SettingsPushServer.h"
#include "app/settings/NotifyCardParts.h"
#include "app/settings/PushDeviceRow.h"
#include "app/settings/PushDeviceTexts.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsSectionBox.h"
#include "app/settings/SettingsState.h"

namespace qv::app::pages::settings {

PushDevicesBlock::PushDevicesBlock(SettingsCardContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kSmall);

    auto* heading = cardText(
        QStringLiteral("Where push goes"), design::type::kFootnote, QFont::DemiBold, [] { return design::titleInk(); },
        this);
    // Other places of the application scroll to this heading.
    heading->setObjectName(QLatin1String(anchor::pushDevices));
    heading->setProperty(kSettingsSubAnchorProperty, QLatin1String(anchor::pushDevices));
    column->addWidget(heading);

    rows_ = new QVBoxLayout;
    rows_->setSpacing(design::spacing::kSmall);
    column->addLayout(rows_);
    empty_ = cardCaption(QStringLiteral("No devices yet."), this);
    column->addWidget(empty_);

    auto* actions = new QHBoxLayout;
    test_ = new design::QVBtn(
        QStringLiteral("Send a test to my devices"), design::QVBtnKind::plain, [this] { sendTest(); }, this);
    test_->setSmall(true);
    actions->addStretch(1);
    actions->addWidget(test_);
    actions->addStretch(1);
    column->addLayout(actions);

    connect(&context_.state, &SettingsState::pushDevicesChanged, this, &PushDevicesBlock::rebuild);
    connect(&context_.state, &SettingsState::testingPushChanged, this, &PushDevicesBlock::syncTestButton);
    rebuild();
}

void PushDevicesBlock::rebuild() {
    clearRows(rows_);
    const auto token = settingsserver::storedPushToken();
    for (const auto& device : context_.state.pushDevices()) {
        auto* row = new PushDeviceRow(device, isThisComputer(device, token), this);
        connect(row, &PushDeviceRow::forgetRequested, this, &PushDevicesBlock::forget);
        rows_->addWidget(row);
    }
    empty_->setVisible(context_.state.pushDevicesLoaded() && context_.state.pushDevices().empty());
    syncTestButton();
}

void PushDevicesBlock::syncTestButton() {
    const bool testing = context_.state.testingPush();
    test_->setBusy(testing);
    test_->setActionEnabled(!testing && !context_.state.pushDevices().empty());
}

void PushDevicesBlock::forget(const PushDevice& device) {
    // Each forget is its own action; the list is read again after it either way.
    actions_.start([device] { settingsserver::forgetPushDevice(device); },
                   [this] {
                       context_.state.reloadPushDevices();
                       context_.saver.toast(QString::fromLatin1(kForgottenText), false, kForgottenToastSeconds);
                   },
                   [this](std::exception_ptr error) {
                       context_.state.reloadPushDevices();
                       // Without an answer the device may be gone all the same:
                       // the list is read again once the server answers.
                       settleWrite(context_.state.model(), this, error, [this] { context_.state.reloadPushDevices(); });
                       context_.saver.toastError(QString::fromUtf8(kForgetFailedPrefix), error);
                   });
}

void PushDevicesBlock::sendTest() {
    // One test at a time, whichever card started it: the state holds the run.
    QPointer<SettingsSaver> saver(&context_.saver);
    context_.state.beginPushTest([saver](const QString& text, bool isError, double seconds) {
        if (saver) saver->toast(text, isError, seconds);
    });
}

std::vector<PushDeviceRow*> PushDevicesBlock::rows() const {
    std::vector<PushDeviceRow*> out;
    for (int i = 0; i < rows_->count(); ++i)
        if (auto* row = qobject_cast<PushDeviceRow*>(rows_->itemAt(i)->widget())) out.push_back(row);
    return out;
}

bool PushDevicesBlock::emptyNoteShown() const { return !empty_->isHidden(); }

}  // namespace qv::app::pages::settings
