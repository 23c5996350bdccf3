#include "app/charging/WhereCard.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/charging/ChargeSummary.h"
#include "app/charging/ChargeTexts.h"
#include "app/charging/ChargingLook.h"
#include "app/design/Palette.h"
#include "app/design/SiteBadge.h"
#include "app/design/TypeRoles.h"
#include "app/kit/CardTitle.h"
#include "app/kit/FlowLayout.h"

namespace qv::app::pages {
namespace {

constexpr int kBarHeight = 8;
constexpr qreal kBarRadius = 4;
constexpr int kSwatch = 10;
constexpr qreal kSwatchRadius = 3;
constexpr int kRowSpacing = 6;
constexpr int kSectionSpacing = 10;
constexpr qreal kSwatchAboveBaseline = 4.5;

design::Color kindColor(const std::string& type) { return design::siteKindColor(type); }

class Swatch : public QWidget {
public:
    Swatch(design::Color color, QWidget* parent) : QWidget(parent), color_(color) { setFixedSize(kSwatch, kSwatch); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(color_));
        painter.drawRoundedRect(QRectF(rect()), kSwatchRadius, kSwatchRadius);
    }

private:
    design::Color color_;
};

}  // namespace

SiteShareBar::SiteShareBar(QWidget* parent) : QWidget(parent) {
    setFixedHeight(kBarHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SiteShareBar::setSites(std::vector<SiteAgg> sites, double total) {
    sites_ = std::move(sites);
    total_ = total;
    update();
}

QSize SiteShareBar::sizeHint() const { return {200, kBarHeight}; }

void SiteShareBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), kBarRadius, kBarRadius);
    painter.setClipPath(clip);
    painter.fillRect(rect(), QColor(design::trackFill()));
    qreal x = 0;
    const auto widths = siteShareWidths(sites_, total_, width());
    for (std::size_t i = 0; i < sites_.size(); ++i) {
        painter.fillRect(QRectF(x, 0, widths[i], height()), QColor(kindColor(sites_[i].type)));
        x += widths[i];
    }
}

WhereCard::WhereCard(QWidget* parent) : Card(true, parent) {
    setObjectName(QStringLiteral("qv.charges.where"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSectionSpacing);
    column->addWidget(new design::QVCardTitle(QStringLiteral("Where you charge"), std::nullopt, this));
    bar_ = new SiteShareBar(this);
    column->addWidget(bar_);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(kRowSpacing);
    column->addLayout(rows_);
}

void WhereCard::setSessions(const std::vector<ChargeSessionFull>& sessions) {
    if (sessions == sessions_ && !rowTexts_.empty()) return;
    sessions_ = sessions;
    const auto sites = siteAggregates(sessions);
    bar_->setSites(sites, sumKwh(sessions));
    while (auto* item = rows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    rowTexts_.clear();
    for (const auto& site : sites) {
        auto* row = new QWidget(this);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        auto* swatchColumn = new QVBoxLayout;
        swatchColumn->addWidget(new Swatch(kindColor(site.type), row));
        swatchColumn->addStretch(1);
        line->addLayout(swatchColumn);
        auto* flowHost = new QWidget(row);
        auto* flow = new design::FlowLayout(flowHost, {14, 4, design::FlowAlignment::Top});
        QStringList texts;
        const QString name = QString::fromStdString(humanizedSiteType(site.type));
        texts << name;
        auto* nameLabel = chargeLabel(name, design::type::kNote, QFont::DemiBold, [] { return design::titleInk(); });
        flow->addWidget(nameLabel);
        // The swatch's middle sits a little above the name's baseline.
        const qreal swatchTop = QFontMetricsF(nameLabel->font()).ascent() - kSwatchAboveBaseline - kSwatch / 2.0;
        swatchColumn->setContentsMargins(0, std::max(0, int(std::lround(swatchTop))), 0, 0);
        for (const auto& part : site.parts()) {
            const QString text = QString::fromStdString(part);
            texts << text;
            flow->addWidget(
                chargeLabel(text, design::type::kNote, QFont::Normal, [] { return design::subtitleInk(); }));
        }
        line->addWidget(flowHost, 1);
        rows_->addWidget(row);
        rowTexts_.push_back(texts);
    }
}

}  // namespace qv::app::pages
