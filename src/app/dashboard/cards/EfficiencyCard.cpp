#include "app/dashboard/cards/EfficiencyCard.h"

#include <QHBoxLayout>

#include "app/dashboard/cards/CardParts.h"
#include "app/design/Tokens.h"
#include "app/kit/CardTitle.h"
#include "app/kit/StatRows.h"
#include "app/model/AppModel.h"

namespace qv::app::pages {

namespace {
constexpr int kStatGap = 24;
}

EfficiencyCard::EfficiencyCard(QWidget* parent) : ContextCard(parent) {
    setObjectName(QStringLiteral("efficiency"));
    setView({});
}

void EfficiencyCard::refresh(const DashCardContext& context) {
    const auto& model = context.model;
    setView(efficiencyCardView(model.battery() ? &*model.battery() : nullptr,
                               model.latest() ? &*model.latest() : nullptr, unitChoice(model)));
}

void EfficiencyCard::setView(const EfficiencyCardView& view) {
    if (laidOut_ && view == view_) return;
    laidOut_ = true;
    view_ = view;
    auto* column = this->column();
    clearLayout(column);
    column->setSpacing(design::spacing::kMedium);
    column->addWidget(new design::QVCardTitle(QStringLiteral("Efficiency & range"), std::nullopt, this));
    if (!view_.stats.empty()) {
        auto* stats = new QHBoxLayout;
        stats->setSpacing(kStatGap);
        for (const auto& stat : view_.stats)
            stats->addWidget(
                new design::Stat(QString::fromStdString(stat.value), QString::fromStdString(stat.label), false, this));
        stats->addStretch(1);
        column->addLayout(stats);
    }
    auto* rows = new QVBoxLayout;
    rows->setSpacing(0);
    for (const auto& [label, value] : view_.rows)
        rows->addWidget(
            new design::KVRow(QString::fromStdString(label), QString::fromStdString(value), std::nullopt, false, this));
    column->addLayout(rows);
}

}  // namespace qv::app::pages
