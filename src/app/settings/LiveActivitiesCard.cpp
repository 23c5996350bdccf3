#include "app/settings/LiveActivitiesCard.h"

#include <QVBoxLayout>

#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/ToggleStyle.h"
#include "app/design/TypeRoles.h"
#include "app/model/AccountSettings.h"
#include "app/model/AppModel.h"
#include "app/services/DestinationShareModel.h"
#include "app/settings/NotifyCardParts.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"

namespace qv::app::pages::settings {
namespace {

constexpr int kLiveHeadingPadding = 5;
constexpr int kLiveCarLabelSpacing = 4;
constexpr int kLiveCarLabelPadding = 3;

design::QuorvelToggle* liveActivityToggle(const QString& name) {
    auto* toggle = new design::QuorvelToggle(name, false);
    toggle->setCheckable(true);
    toggle->setAccessibleName(name);
    return toggle;
}

QWidget* liveCarLabel(const QString& name, QWidget* parent) {
    auto* label = new QWidget(parent);
    auto* column = new QVBoxLayout(label);
    column->setContentsMargins(0, kLiveCarLabelPadding, 0, kLiveCarLabelPadding);
    column->setSpacing(kLiveCarLabelSpacing);
    column->addWidget(design::plainTextLabel(
        name, design::type::kBody, QFont::Normal, [] { return design::titleInk(); }, label));
    column->addWidget(design::plainTextLabel(
        QStringLiteral("Live Activities for this car"), design::type::kCaption, QFont::Normal,
        [] { return design::subtitleInk(); }, label));
    return label;
}

}  // namespace

LiveActivitiesCard::LiveActivitiesCard(SettingsCardContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("qv.settings.liveActivities"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kCompact);

    auto* heading =
        new IconHeading(QStringLiteral("platter.filled.bottom.iphone"), QStringLiteral("Live cards on your phone"),
                        QStringLiteral("A drive or charge at a glance there; here the dashboard shows it live"), this);
    heading->setContentsMargins(0, kLiveHeadingPadding, 0, kLiveHeadingPadding);
    column->addWidget(heading);

    driving_ = liveActivityToggle(QStringLiteral("While driving"));
    column->addWidget(switchRow(new IconHeading(QStringLiteral("car.fill"), QStringLiteral("While driving"),
                                                QStringLiteral("Speed, destination and arrival estimate")),
                                driving_, this));
    connect(driving_, &QAbstractButton::clicked, this, [this](bool on) {
        save({{kLiveDrivingKey, JSONValue::boolean(on)}});
    });
    charging_ = liveActivityToggle(QStringLiteral("While charging"));
    column->addWidget(switchRow(new IconHeading(QStringLiteral("bolt.fill"), QStringLiteral("While charging"),
                                                QStringLiteral("Battery progress and time remaining")),
                                charging_, this));
    connect(charging_, &QAbstractButton::clicked, this, [this](bool on) {
        save({{kLiveChargingKey, JSONValue::boolean(on)}});
    });

    carRows_ = new QVBoxLayout;
    carRows_->setSpacing(design::spacing::kSmall);
    column->addLayout(carRows_);
    empty_ = cardText(
        QStringLiteral("Your cars appear here after connecting Tesla."), design::type::kFootnote, QFont::Normal,
        [] { return design::subtitleInk(); }, this);
    column->addWidget(empty_);
    savingLine_ = cardCaption(QStringLiteral("Saving preferences\u2026"), this);
    column->addWidget(savingLine_);

    connect(&context_.state, &SettingsState::filled, this, &LiveActivitiesCard::fill);
    connect(&context_.state.model(), &AppModel::summaryChanged, this, &LiveActivitiesCard::rebuildCars);
    rebuildCars();
    if (context_.state.hydrated()) fill();
    show();
}

void LiveActivitiesCard::fill() {
    if (!context_.state.settings()) return;
    choices_ = liveActivityChoices(context_.state.settings());
    show();
}

void LiveActivitiesCard::save(const std::map<std::string, JSONValue>& patch) {
    if (!context_.state.hydrated() || saving_) return show();  // the switch turns back
    const LiveActivityChoices before = choices_;
    choices_ = withPatch(choices_, patch);
    saving_ = true;
    show();
    context_.saver.savePatch(
        patch, QString(),
        [this] {
            // The server's answer decides: what it normalised shows as it keeps it.
            choices_ = liveActivityChoices(context_.state.model().account().settings());
            saving_ = false;
            show();
            context_.saver.toast(QString::fromLatin1(kLiveSavedText), false, kLiveSavedSeconds);
        },
        [this, before](const QString&) {
            choices_ = before;
            saving_ = false;
            show();
        },
        [this, before] {
            // No answer came (a session change dropped it): nothing was confirmed.
            if (!saving_) return;
            choices_ = before;
            saving_ = false;
            show();
        });
}

void LiveActivitiesCard::rebuildCars() {
    const auto vehicles = context_.state.model().vehicles();
    if (!carListChanged(vehicles, carVins_)) return;
    clearRows(carRows_);
    carToggles_.clear();
    for (const auto& car : vehicles) {
        const QString name = QString::fromStdString(share::displayName(car));
        auto* toggle = liveActivityToggle(name);
        connect(toggle, &QAbstractButton::clicked, this,
                [this, vin = car.vin](bool on) { save(carSwitchPatch(kLiveCarsKey, vin, on)); });
        carToggles_[car.vin] = toggle;
        carRows_->addWidget(switchRow(liveCarLabel(name, this), toggle, this));
    }
    show();
}

void LiveActivitiesCard::show() {
    // Saves follow `clicked` only, so the knob may follow `toggled` here.
    const auto set = [](design::QuorvelToggle* toggle, bool on) { toggle->setChecked(on); };
    set(driving_, choices_.driving);
    set(charging_, choices_.charging);
    for (const auto& [vin, toggle] : carToggles_) set(toggle, carSwitchOn(choices_.cars, vin));
    empty_->setVisible(carToggles_.empty());
    savingLine_->setVisible(saving_);
    setEnabled(context_.state.hydrated() && !saving_);
}

design::QuorvelToggle* LiveActivitiesCard::carToggle(const std::string& vin) const {
    const auto found = carToggles_.find(vin);
    return found == carToggles_.end() ? nullptr : found->second;
}

bool LiveActivitiesCard::emptyNoteShown() const { return !empty_->isHidden(); }

}  // namespace qv::app::pages::settings
