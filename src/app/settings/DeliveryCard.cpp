#include "app/settings/DeliveryCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/ToggleStyle.h"
#include "app/design/TypeRoles.h"
#include "app/kit/AlertDeliveryBar.h"
#include "app/kit/FormParts.h"
#include "app/model/AccountSettings.h"
#include "app/model/AppModel.h"
#include "app/services/DestinationShareModel.h"
#include "app/settings/DeliveryChoices.h"
#include "app/settings/DeliveryFooter.h"
#include "app/settings/NotifyCardParts.h"
#include "app/settings/PushDevicesBlock.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "app/settings/SeverityHighlight.h"

namespace qv::app::pages::settings {
namespace {

constexpr const char* kDeliveryChannelKey = "notify_channel";
constexpr const char* kDeliverySeverityKey = "notify_min_severity";
constexpr const char* kDeliveryDigestKey = "email_digest";
constexpr const char* kDeliveryCarsKey = "notify_cars";

SettingsSaver::Patch deliveryPatch(const char* key, const std::string& value) {
    return {{key, JSONValue::string(value)}};
}

// The car's symbol and name, before its switch.
QWidget* deliveryCarLabel(const QString& name, QWidget* parent) {
    auto* label = new QWidget(parent);
    auto* row = new QHBoxLayout(label);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(design::spacing::kSmall);
    row->addWidget(new design::SymbolView(
        QStringLiteral("car.fill"), design::type::kFootnote, [] { return design::idleGrey().resolved(); }, label));
    auto* text = design::plainTextLabel(
        name, design::type::kFootnote, QFont::DemiBold, [] { return design::titleInk(); }, label);
    row->addWidget(text, 1);
    return label;
}

}  // namespace

DeliveryCard::DeliveryCard(SettingsCardContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("qv.settings.delivery"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kCompact);

    muteBar_ = new design::MuteBar(this);
    column->addWidget(muteBar_);

    channel_ = design::valuePicker(
        pickerItems(channelChoices()), QStringLiteral("push"),
        [this](const QVariant& value) { channelChosen(value.toString().toStdString()); }, this);
    column->addWidget(design::formRow(QStringLiteral("Send notifications via"), channel_, this));

    severity_ = design::valuePicker(
        pickerItems(severityChoices()), QStringLiteral("none"),
        [this](const QVariant& value) { severityChosen(value.toString().toStdString()); }, this);
    auto* severityRow = design::formRow(QStringLiteral("Automatic alert notifications"), severity_, this);
    column->addWidget(severityRow);
    highlight_ = new SeverityHighlight(severityRow, this);
    connect(muteBar_, &design::MuteBar::chooseLevel, highlight_, &SeverityHighlight::flash);
    column->addWidget(cardCaption(QStringLiteral("This severity level applies to automatic alerts. Enabled driving, "
                                                 "charging and other notification rules are sent independently. "
                                                 "Everything still appears in Alerts."),
                                  this));

    cars_ = new QWidget(this);
    cars_->setObjectName(QStringLiteral("qv.settings.deliveryCars"));
    auto* cars = new QVBoxLayout(cars_);
    cars->setContentsMargins(0, 0, 0, 0);
    cars->setSpacing(design::spacing::kSmall);
    carRows_ = new QVBoxLayout;
    carRows_->setSpacing(design::spacing::kSmall);
    cars->addLayout(carRows_);
    cars->addWidget(cardCaption(QStringLiteral("Cars \u2014 off keeps a car's alerts in the Alerts tab only."), cars_));
    column->addWidget(cars_);

    push_ = new PushDevicesBlock(context_, this);
    column->addWidget(push_);

    digest_ = design::valuePicker(
        pickerItems(digestChoices()), QStringLiteral("off"),
        [this](const QVariant& value) { digestChosen(value.toString().toStdString()); }, this);
    column->addWidget(design::formRow(QStringLiteral("Summary digest by email"), digest_, this));
    column->addWidget(cardCaption(
        QStringLiteral("The digest sums up distance, charging and battery health for the cars you can see."), this));

    auto& model = context_.state.model();
    footer_ = new DeliveryFooter(
        [this] {
            const auto& user = context_.state.model().user();
            const auto& settings = context_.state.settings();
            return notificationEmailAddress(user ? user->email : std::nullopt,
                                            settings && settings->user ? settings->user->email : std::nullopt);
        },
        this);
    column->addWidget(footer_);

    channelValue_ = "push";
    severityValue_ = "none";
    digestValue_ = "off";
    connect(&context_.state, &SettingsState::filled, this, &DeliveryCard::fill);
    connect(&model, &AppModel::summaryChanged, this, &DeliveryCard::rebuildCars);
    rebuildCars();
    if (context_.state.hydrated()) fill();
    syncMuteBar();
}

void DeliveryCard::fill() {
    const auto& settings = context_.state.settings();
    if (!settings) return;  // the fields keep what the last load put there
    channelValue_ = channelOf(settings);
    severityValue_ = severityOf(settings);
    digestValue_ = digestOf(settings);
    showChoice(channel_, channelValue_);
    showChoice(severity_, severityValue_);
    showChoice(digest_, digestValue_);
    notifyCars_ = settings->notify_cars.value_or(CarSwitchMap{});
    showCars();
    syncMuteBar();
    footer_->refresh();
}

void DeliveryCard::channelChosen(const std::string& value) {
    if (value == channelValue_) return;
    if (!context_.saver.mayChange()) return showChoice(channel_, channelValue_);
    channelValue_ = value;
    context_.saver.savePatch(deliveryPatch(kDeliveryChannelKey, value),
                             QString::fromStdString(channelSavedText(value)));
}

void DeliveryCard::severityChosen(const std::string& value) {
    if (value == severityValue_) return;
    if (!context_.saver.mayChange()) return showChoice(severity_, severityValue_);
    severityValue_ = value;
    syncMuteBar();
    context_.saver.savePatch(deliveryPatch(kDeliverySeverityKey, value),
                             QString::fromStdString(severitySavedText(value)));
}

void DeliveryCard::digestChosen(const std::string& value) {
    if (value == digestValue_) return;
    if (!context_.saver.mayChange()) return showChoice(digest_, digestValue_);
    digestValue_ = value;
    context_.saver.savePatch(deliveryPatch(kDeliveryDigestKey, value), QString::fromStdString(digestSavedText(value)));
}

void DeliveryCard::carAlertsChosen(const std::string& vin, bool on) {
    if (carSwitchOn(notifyCars_, vin) == on) return;
    if (!context_.saver.mayChange()) return showCars();
    notifyCars_ = withCarAlerts(notifyCars_, vin, on);
    std::string name = vin;
    for (const auto& car : context_.state.model().vehicles())
        if (car.vin == vin) name = share::displayName(car);
    context_.saver.savePatch(carSwitchPatch(kDeliveryCarsKey, vin, on),
                             QString::fromStdString(carAlertsSavedText(name, on)));
}

void DeliveryCard::rebuildCars() {
    const auto vehicles = context_.state.model().vehicles();
    cars_->setVisible(!vehicles.empty());  // no rows and no caption without cars
    if (!carListChanged(vehicles, carVins_)) return;
    clearRows(carRows_);
    carToggles_.clear();
    for (const auto& car : vehicles) {
        const QString name = QString::fromStdString(share::displayName(car));
        auto* toggle = new design::QuorvelToggle(name, false);
        toggle->setCheckable(true);
        toggle->setAccessibleName(name);
        connect(toggle, &QAbstractButton::toggled, this, [this, vin = car.vin](bool on) { carAlertsChosen(vin, on); });
        carToggles_[car.vin] = toggle;
        carRows_->addWidget(switchRow(deliveryCarLabel(name, cars_), toggle, cars_));
    }
    showCars();
}

void DeliveryCard::showCars() {
    // The switch's own knob follows `toggled`, so it is not blocked here;
    // the card saves on `clicked`, which a fill never sends.
    for (const auto& [vin, toggle] : carToggles_) toggle->setChecked(carSwitchOn(notifyCars_, vin));
}

void DeliveryCard::syncMuteBar() { muteBar_->setVisible(severityValue_ == "none"); }

design::QuorvelToggle* DeliveryCard::carToggle(const std::string& vin) const {
    const auto found = carToggles_.find(vin);
    return found == carToggles_.end() ? nullptr : found->second;
}

}  // namespace qv::app::pages::settings
