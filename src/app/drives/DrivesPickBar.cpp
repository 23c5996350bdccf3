#include "app/drives/DrivesPickBar.h"

#include <QHBoxLayout>

#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/drives/DrivesLook.h"

namespace qv::app::pages {
namespace {
constexpr int kPickBarSpacing = 14;
constexpr int kPickBarBottom = 4;
}  // namespace

DrivesPickBar::DrivesPickBar(Actions actions, QWidget* parent) : QWidget(parent) {
    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins(0, 0, 0, kPickBarBottom);
    bar->setSpacing(kPickBarSpacing);
    count_ = drivesLabel(
        {}, design::type::kCallout, QFont::Normal, [] { return design::idleGrey(); }, this);
    bar->addWidget(count_);
    auto* all = new DrivesLink(QStringLiteral("All"), std::move(actions.all), this);
    all->setObjectName(QStringLiteral("drives-pick-all"));
    bar->addWidget(all);
    auto* none = new DrivesLink(QStringLiteral("None"), std::move(actions.none), this);
    none->setObjectName(QStringLiteral("drives-pick-none"));
    bar->addWidget(none);
    merge_ = new DrivesLink(QStringLiteral("Merge"), std::move(actions.merge), this);
    merge_->setObjectName(QStringLiteral("drives-merge"));
    bar->addWidget(merge_);
    bar->addStretch(1);
}

void DrivesPickBar::setPicks(std::size_t picked, bool editable, std::optional<std::size_t> mergeLegs,
                             bool changeRunning) {
    count_->setSourceText(QString::number(picked) + QStringLiteral(" selected"));
    const bool plan = mergeLegs.has_value();
    merge_->setVisible(editable);
    merge_->setText(plan ? QStringLiteral("Merge %1 drives").arg(plan ? *mergeLegs : 0) : QStringLiteral("Merge"));
    merge_->setEnabled(plan && !changeRunning);
    merge_->setToolTip(plan ? QStringLiteral("Show these drives as one trip")
                            : QStringLiteral("Pick two or more drives to show them as one trip"));
    merge_->updateGeometry();
}

}  // namespace qv::app::pages
