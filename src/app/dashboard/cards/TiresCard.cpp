#include "app/dashboard/cards/TiresCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/dashboard/cards/DashCardHub.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/kit/CardTitle.h"
#include "app/kit/Tones.h"

namespace qv::app::pages {

namespace {

constexpr int kWarningGap = 6;

}  // namespace

TiresCard::TiresCard(DashCardHub& hub, QWidget* parent) : DashCard(hub, "tires", parent) {
    column()->addWidget(new design::QVCardTitle(QStringLiteral("Tire pressure"), std::nullopt, this));
    plan_ = new design::TyreMap(this);
    column()->addWidget(plan_);
    caption_ = cardText(
        {}, design::type::kCallout, QFont::Normal, [] { return design::idleGrey(); }, this);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setWordWrap(true);
    column()->addWidget(caption_);
    warning_ = new QWidget(this);
    auto* warning = new QHBoxLayout(warning_);
    warning->setContentsMargins(0, 0, 0, 0);
    warning->setSpacing(kWarningGap);
    auto* mark = new QLabel(warning_);
    const int side = int(design::Icons::sideForFontSize(design::type::kCaption));
    mark->setPixmap(
        design::Icons::pixmap(QStringLiteral("exclamationmark.triangle.fill"), side, QColor(design::paletteRed())));
    warningText_ = cardText(
        {}, design::type::kCaption, QFont::DemiBold, [] { return design::paletteRed(); }, warning_);
    warning->addStretch(1);
    warning->addWidget(mark);
    warning->addWidget(warningText_);
    warning->addStretch(1);
    column()->addWidget(warning_);
    follow();
    refresh();
}

QString TiresCard::captionText() const { return caption_->sourceText(); }

QString TiresCard::warningText() const { return warning_->isHidden() ? QString() : warningText_->sourceText(); }

void TiresCard::refresh() {
    const auto content = tiresCard(hub_.latest(), hub_.units());
    plan_->setVisible(content.has_value());
    caption_->setVisible(content.has_value());
    warning_->setVisible(content && content->lowWarning);
    if (!content) return;
    design::TyreMapContent map;
    map.tyres.assign(content->tyres.begin(), content->tyres.end());
    map.unit = content->unit;
    const auto units = hub_.units();
    map.pressure = [units](double bar) { return cardPressure(units, bar); };
    map.showsDelta = false;
    plan_->setContent(std::move(map));
    caption_->setSourceText(QString::fromStdString(content->caption));
    if (content->lowWarning) warningText_->setSourceText(QString::fromStdString(*content->lowWarning));
}

}  // namespace qv::app::pages
