#include "app/settings/DisplayCard.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/design/Appearance.h"
#include "app/design/Spacing.h"
#include "app/kit/FormParts.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "core/model/ServerSettings.h"

namespace qv::app::pages {

namespace {

using Items = std::vector<std::pair<QString, QVariant>>;

constexpr double kUnitsSavedSeconds = 2;

QVariant text(const char* value) { return QString::fromLatin1(value); }

void choose(design::PopUpButton* picker, const QString& value) {
    const QSignalBlocker quiet(picker);
    picker->setCurrentIndex(picker->findData(value));
}

QString chosen(const QVariant& value) { return value.toString(); }

}  // namespace

DisplayCard::DisplayCard(settings::SettingsCardContext& context, QWidget* parent)
    : QWidget(parent), model_(context.page.model), state_(context.state), saver_(context.saver) {
    setObjectName(QStringLiteral("qv.settings.display"));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(design::spacing::kCompact);

    appearance_ = design::valuePicker(
        {{QStringLiteral("Space"), text("space")},
         {QStringLiteral("Art"), text("art")},
         {QStringLiteral("Light"), text("light")},
         {QStringLiteral("Dark"), text("dark")},
         {QStringLiteral("Auto"), text("auto")}},
        design::AppearancePreference::instance().text(),
        [this](const QVariant& value) { model_.applyAppearance(chosen(value).toStdString()); }, this);
    rows->addWidget(design::formRow(QStringLiteral("Appearance"), appearance_, this));

    preset_ = design::valuePicker(
        {{QStringLiteral("Metric"), text(kPresetMetric)},
         {QStringLiteral("Imperial"), text(kPresetImperial)},
         {QStringLiteral("Custom"), text(kPresetCustom)}},
        presetShown_, [this](const QVariant& value) { presetChosen(chosen(value)); }, this);
    rows->addWidget(design::formRow(QStringLiteral("Units"), preset_, this));

    customRows_ = new QWidget(this);
    auto* custom = new QVBoxLayout(customRows_);
    custom->setContentsMargins(0, 0, 0, 0);
    custom->setSpacing(design::spacing::kCompact);
    distance_ = design::valuePicker(
        {{QStringLiteral("Kilometres"), text("km")}, {QStringLiteral("Miles"), text("mi")}}, text("mi"),
        [this](const QVariant& value) {
            auto next = units_;
            next.distance = chosen(value).toStdString();
            unitsChosen(next);
        },
        customRows_);
    temperature_ = design::valuePicker(
        {{QStringLiteral("\u00B0C"), text("C")}, {QStringLiteral("\u00B0F"), text("F")}}, text("F"),
        [this](const QVariant& value) {
            auto next = units_;
            next.temperature = chosen(value).toStdString();
            unitsChosen(next);
        },
        customRows_);
    pressure_ = design::valuePicker(
        {{QStringLiteral("bar"), text("bar")},
         {QStringLiteral("psi"), text("psi")},
         {QStringLiteral("kPa"), text("kPa")}},
        text("psi"),
        [this](const QVariant& value) {
            auto next = units_;
            next.pressure = chosen(value).toStdString();
            unitsChosen(next);
        },
        customRows_);
    custom->addWidget(design::formRow(QStringLiteral("Distance"), distance_, customRows_));
    custom->addWidget(design::formRow(QStringLiteral("Temperature"), temperature_, customRows_));
    custom->addWidget(design::formRow(QStringLiteral("Pressure"), pressure_, customRows_));
    rows->addWidget(customRows_);

    // The picker follows an appearance chosen elsewhere or adopted from the server.
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this,
            [this] { choose(appearance_, design::AppearancePreference::instance().text()); });
    connect(&state_, &settings::SettingsState::filled, this, &DisplayCard::refill);
    if (state_.hydrated()) refill();
    showUnits();
}

bool DisplayCard::customShown() const { return !customRows_->isHidden(); }

void DisplayCard::refill() {
    const auto effective = state_.effective();
    if (!effective) return;
    units_ = unitsOf(*effective);
    presetShown_ = QString::fromStdString(unitPreset(units_));
    showUnits();
}

void DisplayCard::showUnits() {
    choose(preset_, presetShown_);
    choose(distance_, QString::fromStdString(units_.distance));
    choose(temperature_, QString::fromStdString(units_.temperature));
    choose(pressure_, QString::fromStdString(units_.pressure));
    customRows_->setVisible(presetShown_ == QLatin1String(kPresetCustom));
}

void DisplayCard::presetChosen(const QString& preset) {
    if (preset == presetShown_) return;
    if (!saver_.mayChange()) return showUnits();
    const auto next = presetUnits(preset.toStdString());
    if (!next) {
        // "Custom" keeps the units and shows their pickers.
        presetShown_ = preset;
        return showUnits();
    }
    unitsChosen(*next);
}

void DisplayCard::unitsChosen(const UnitSelection& next) {
    if (!saver_.mayChange()) return showUnits();
    const auto changes = unitChanges(units_, next);
    units_ = next;
    presetShown_ = QString::fromStdString(unitPreset(units_));
    showUnits();
    settings::SettingsSaver::Words words;
    words.success = QStringLiteral("Units saved");
    words.successSeconds = kUnitsSavedSeconds;
    words.failurePrefix = QStringLiteral("Could not save units: ");
    AppModel* model = &model_;
    for (const auto& change : changes)
        saver_.saveSoon(change.key, JSONValue::string(change.value), words, [model] {
            // The stream of the demo carries its units in its request.
            if (model->isDemo()) {
                model->stopStream();
                model->startStream();
            }
            model->refresh(0);
        });
}

}  // namespace qv::app::pages
