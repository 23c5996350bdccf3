#include "app/dashboard/cards/UsageCard.h"

#include <QHBoxLayout>

#include "app/dashboard/cards/CardParts.h"
#include "app/design/Tokens.h"
#include "app/kit/CardTitle.h"
#include "app/kit/StatRows.h"
#include "app/model/AppModel.h"

namespace qv::app::pages {

namespace {
namespace type = design::type;
constexpr int kStatGap = 24;
}  // namespace

UsageCard::UsageCard(QWidget* parent) : ContextCard(parent) {
    setObjectName(QStringLiteral("usage"));
    setView({});
}

void UsageCard::refresh(const DashCardContext& context) {
    const auto& summary = context.model.summary();
    if (!summary || !summary->tesla || !summary->tesla->calls) return;
    setView(usageCardView(*summary->tesla->calls, context.model.vehicles().size(),
                          summary->settings ? summary->settings->poll_minutes : std::nullopt));
}

void UsageCard::setView(const UsageCardView& view) {
    if (laidOut_ && view == view_) return;
    laidOut_ = true;
    view_ = view;
    auto* column = this->column();
    clearLayout(column);
    column->setSpacing(design::spacing::kMedium);
    column->addWidget(new design::QVCardTitle(QStringLiteral("API usage"), std::nullopt, this));
    auto* stats = new QHBoxLayout;
    stats->setSpacing(kStatGap);
    for (const auto& [value, label] : view_.stats)
        stats->addWidget(new design::Stat(QString::fromStdString(value), QString::fromStdString(label), false, this));
    stats->addStretch(1);
    column->addLayout(stats);
    if (!view_.note.empty()) {
        auto* note = cardLabel(
            view_.note, type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, this);
        note->setWordWrap(true);
        column->addWidget(note);
    }
}

}  // namespace qv::app::pages
