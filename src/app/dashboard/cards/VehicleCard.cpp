#include "app/dashboard/cards/VehicleCard.h"

#include "app/dashboard/cards/CardParts.h"
#include "app/design/Tokens.h"
#include "app/kit/CardTitle.h"
#include "app/kit/StatRows.h"
#include "app/model/AppModel.h"

namespace qv::app::pages {

VehicleCard::VehicleCard(QWidget* parent) : ContextCard(parent) {
    setObjectName(QStringLiteral("vehicle"));
    setRows({});
}

void VehicleCard::refresh(const DashCardContext& context) {
    const auto& model = context.model;
    const auto car = model.selectedCar();
    VehicleCardInputs inputs;
    if (car) inputs.vin = car->vin;
    inputs.latest = model.latest() ? &*model.latest() : nullptr;
    inputs.battery = model.battery() ? &*model.battery() : nullptr;
    inputs.extras = model.extras() ? &*model.extras() : nullptr;
    setRows(vehicleCardRows(inputs));
}

void VehicleCard::setRows(const LabelledRows& rows) {
    if (laidOut_ && rows == rows_) return;
    laidOut_ = true;
    rows_ = rows;
    auto* column = this->column();
    clearLayout(column);
    column->setSpacing(design::spacing::kMedium);
    column->addWidget(new design::QVCardTitle(QStringLiteral("Vehicle & warranty"), std::nullopt, this));
    auto* list = new QVBoxLayout;
    list->setSpacing(0);
    for (const auto& [label, value] : rows_)
        list->addWidget(
            new design::KVRow(QString::fromStdString(label), QString::fromStdString(value), std::nullopt, false, this));
    column->addLayout(list);
}

}  // namespace qv::app::pages
