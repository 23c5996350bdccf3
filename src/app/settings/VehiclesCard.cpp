#include "app/settings/VehiclesCard.h"

#include <QBoxLayout>
#include <QPointer>
#include <map>

#include "app/design/ClearLayout.h"
#include "app/design/TextStyles.h"
#include "app/design/Tokens.h"
#include "app/kit/Badges.h"
#include "app/kit/BaselineSheet.h"
#include "app/kit/FeedBadge.h"
#include "app/kit/PushButton.h"
#include "app/model/AppModel.h"
#include "app/page/RebuildWhenShown.h"
#include "app/services/BaselineService.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "app/settings/VehicleFacts.h"
#include "app/shared/CarRemovalButton.h"

namespace qv::app::pages {

namespace {

constexpr double kBaselineToastSeconds = 3.5;
constexpr int kFactGap = 10;

// "VIN ......... 5YJ3E7EB2NF000001"
QWidget* factLine(const QString& label, const std::string& value, bool monospaced, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(kFactGap);
    line->addWidget(design::plainTextLabel(
        label, design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, holder));
    line->addStretch(1);
    auto* shown = design::plainTextLabel(
        QString::fromStdString(value), design::type::kCaption, monospaced ? QFont::Normal : QFont::Medium,
        [] { return design::titleInk(); }, holder,
        monospaced ? design::FontDesign::Monospaced : design::FontDesign::Default);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->addWidget(shown);
    return holder;
}

QWidget* vehicleRow(const Vehicle& car, QWidget* removal, QWidget* parent) {
    const VehicleFacts facts = vehicleFacts(car);
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("qv.settings.vehicle"));
    holder->setProperty("vin", QString::fromStdString(car.vin));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(design::spacing::kTight);
    auto* header = new QHBoxLayout;
    header->setSpacing(design::spacing::kSnug);
    header->addWidget(design::plainTextLabel(
        QString::fromStdString(facts.name), design::type::kFootnote, QFont::DemiBold, [] { return design::titleInk(); },
        holder));
    header->addStretch(1);
    header->addWidget(new design::FeedBadge(car, std::nullopt, holder));
    header->addWidget(new design::QVBadge(QString::fromStdString(facts.state), facts.stateTone, true, holder));
    column->addLayout(header);
    column->addWidget(factLine(QStringLiteral("VIN"), facts.vin, true, holder));
    column->addWidget(factLine(QStringLiteral("Model"), facts.model, false, holder));
    column->addWidget(factLine(QStringLiteral("Firmware"), facts.firmware, false, holder));
    column->addWidget(factLine(QStringLiteral("Last read"), facts.lastRead, false, holder));
    if (removal) column->addWidget(removal, 0, Qt::AlignLeft);
    return holder;
}

}  // namespace

VehiclesCard::VehiclesCard(settings::SettingsCardContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("qv.settings.vehicles"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kCompact);
    auto* baseline = new design::QVBtn(
        QString::fromUtf8(kBaselineButton), design::QVBtnKind::ghost, [this] { openBaseline(); }, this);
    baseline->setObjectName(QStringLiteral("qv.settings.baseline"));
    column->addWidget(baseline, 0, Qt::AlignLeft);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(design::spacing::kMedium);
    column->addLayout(rows_);
    // The summary changes with each reading of a driving car, Settings hidden or not.
    connect(&context_.state.model(), &AppModel::summaryChanged,
            RebuildWhenShown::refreshing(this, [this] { rebuild(); }), &RebuildWhenShown::request);
    rebuild();
}

void VehiclesCard::rebuild() {
    // The removal buttons outlive the rows: a car list that comes while one
    // asks or removes keeps its question and its busy state.
    for (auto& [vin, removal] : removals_)
        if (removal) removal->setParent(this);
    design::clearLayout(rows_);
    const auto cars = context_.state.model().vehicles();
    if (cars.empty())
        rows_->addWidget(design::plainTextLabel(
            QString::fromUtf8(kNoVehicles), design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); },
            this));
    std::map<QString, QPointer<CarRemovalButton>> kept;
    for (const auto& car : cars) {
        const QString vin = QString::fromStdString(car.vin);
        CarRemovalButton* removal = nullptr;
        // Only a member who may manage the car may remove it.
        if (car.can_manage.value_or(false)) {
            const auto found = removals_.find(vin);
            removal = found != removals_.end() ? found->second.data() : nullptr;
            if (!removal) {
                removal = new CarRemovalButton(context_.state.model(), vin,
                                               QString::fromStdString(vehicleFacts(car).name), {}, this);
                removal->setObjectName(QStringLiteral("qv.settings.vehicleRemoval"));
            }
            kept[vin] = removal;
        }
        rows_->addWidget(vehicleRow(car, removal, this));
    }
    for (auto& [vin, removal] : removals_)
        if (removal && !kept.contains(vin)) removal->deleteLater();
    removals_ = std::move(kept);
}

void VehiclesCard::openBaseline() {
    BaselineService service(context_.state.model());
    auto save = service.sheetSave();
    QPointer<settings::SettingsSaver> saver(&context_.saver);
    // The sheet closes on success and says why on failure; the page's toast
    // confirms the save.
    auto confirmed = [save, saver](const std::string& vin, const design::BaselineValues& values,
                                   design::BaselineSheet::Done done) {
        save(vin, values, [saver, done](std::optional<std::string> error) {
            if (!error && saver) saver->toast(QStringLiteral("Battery baseline saved"), false, kBaselineToastSeconds);
            done(std::move(error));
        });
    };
    auto* sheet = new design::BaselineSheet(service.sheetInputs(), confirmed);
    sheet->setObjectName(QStringLiteral("qv.settings.baselineSheet"));
    sheet->present(this);
}

}  // namespace qv::app::pages
