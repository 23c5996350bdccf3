#include "app/intro/IntroPlanPicker.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/design/TextStyles.h"
#include "app/design/intro/IntroColors.h"
#include "app/intro/IntroLabels.h"
#include "app/intro/IntroPanel.h"
#include "app/intro/IntroPlanRow.h"
#include "app/model/AppModel.h"
#include "core/model/Account.h"

namespace qv::app::pages {

namespace {
constexpr int kPlanPickerSpacing = 10;
constexpr int kPlanPickerMostWidth = 370;
constexpr qreal kPlanPickerRadius = 20;
constexpr int kDividerIndent = 52;

QWidget* planDivider(QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(kDividerIndent, 0, 0, 0);
    auto* line = new QWidget(holder);
    line->setFixedHeight(1);
    design::restyleOnAppearanceChange(line, [line] {
        line->setStyleSheet(
            QStringLiteral("background: %1;").arg(QColor(design::intro::hairline()).name(QColor::HexArgb)));
    });
    row->addWidget(line);
    return holder;
}
}  // namespace

IntroPlanChoice IntroPlanPicker::choiceFor(AppModel& model) {
    // The account's plan as the Alerts page reads it: none stored is the
    // member's own mix of rules, which marks no plan.
    const auto accountPlan = [&model]() -> std::optional<std::string> {
        const auto& summary = model.summary();
        if (!model.authed() || !summary || !summary->settings) return std::nullopt;
        return summary->settings->notify_plan.value_or("custom");
    };
    return IntroPlanChoice([&model] { return model.authed(); }, [&model] { model.pushIntroNotifyPlan(); }, accountPlan);
}

IntroPlanPicker::IntroPlanPicker(IntroPlanChoice choice, QWidget* parent)
    : IntroPiece(parent), choice_(std::move(choice)) {
    setObjectName(QStringLiteral("intro-plan-picker"));
    setMaximumWidth(kPlanPickerMostWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kPlanPickerSpacing);
    auto* card = new IntroPanel(kPlanPickerRadius, false, this);
    auto* list = new QVBoxLayout(card);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    const auto& plans = introPlans();
    for (std::size_t i = 0; i < plans.size(); ++i) {
        auto* row = new IntroPlanRow(plans[i], card);
        connect(row, &QAbstractButton::clicked, this, [this, key = plans[i].key] {
            choice_.pick(key);
            showPicked();
        });
        list->addWidget(row);
        rows_.push_back(row);
        if (i + 1 < plans.size()) list->addWidget(planDivider(card));
    }
    column->addWidget(card);
    column->addWidget(introLabel(QString::fromUtf8("Change it any time in Settings \u203a Notifications."),
                                 design::intro::Text::footnote, &design::intro::muted, this));
    showPicked();
}

void IntroPlanPicker::setTight(bool tight) {
    for (auto* row : rows_) row->setTight(tight);
    static_cast<QVBoxLayout*>(layout())->setSpacing(tight ? kPlanPickerSpacing / 2 : kPlanPickerSpacing);
}

void IntroPlanPicker::showPicked() {
    for (auto* row : rows_) row->setPicked(choice_.isPicked(row->plan().key));
}

}  // namespace qv::app::pages
