#include "app/dashboard/cards/ChargingCard.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/dashboard/QuickControls.h"
#include "app/dashboard/cards/DashCardHub.h"
#include "app/design/Appearance.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/design/ValueFlash.h"
#include "app/kit/CardTitle.h"
#include "app/kit/ChargeCurrentControl.h"
#include "app/kit/Gauges.h"
#include "app/kit/KitButtons.h"
#include "app/kit/StatRows.h"

namespace qv::app::pages {

namespace {

using design::Appearance;
using design::FontDesign;

constexpr int kStripGap = 6;
constexpr int kTilePadY = 10;
constexpr int kTilePadX = 4;
constexpr int kTileLineGap = 3;
constexpr double kTileRollSeconds = 0.18;

constexpr int kAmpsPad = 12;
// The flow lines give way first when the card is narrow.
constexpr int kFlowLineWidth = 28;
constexpr int kFlowLineNarrow = 10;

design::TextStyle tileValueStyle() {
    const Appearance look = design::currentAppearance();
    const qreal tracking = look == Appearance::Space ? 0 : look == Appearance::Art ? 0.2 : -0.34;
    QFont font = design::displayFont(design::type::kFigureSmall, QFont::DemiBold);
    return {font, tracking, false};
}

design::TextStyle tileCaptionStyle() {
    const Appearance look = design::currentAppearance();
    const FontDesign face = look == Appearance::Art ? FontDesign::Monospaced : FontDesign::Default;
    return {design::themedFont(face, design::type::kSectionLabel, QFont::DemiBold),
            look == Appearance::Art ? 1.2 : 0.95, true};
}

}  // namespace

ChargingTileView::ChargingTileView(QWidget* parent) : QWidget(parent) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(kTilePadX, kTilePadY, kTilePadX, kTilePadY);
    stack->setSpacing(kTileLineGap);
    value_ = new design::ValueFlash(
        tileValueStyle, [] { return design::titleInk(); }, {0, 0.5}, false, this);
    value_->setRollSeconds(kTileRollSeconds);
    caption_ = new design::StyledLabel(
        {}, tileCaptionStyle,
        [] { return design::currentAppearance() == Appearance::Space ? design::subtitleInk() : design::mutedInk(); },
        this);
    caption_->setAlignment(Qt::AlignCenter);
    stack->addWidget(value_, 0, Qt::AlignHCenter);
    stack->addWidget(caption_, 0, Qt::AlignHCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    design::repaintOnAppearanceChange(this);
}

QSize ChargingTileView::minimumSizeHint() const { return sizeHint(); }

void ChargingTileView::setTile(const ChargingTile& tile) {
    value_->setValue(QString::fromStdString(tile.value));
    caption_->setSourceText(QString::fromStdString(tile.caption));
}

QString ChargingTileView::valueText() const { return value_->value(); }
bool ChargingTileView::valueRolling() const { return value_->rolling(); }

void ChargingTileView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(design::wellFill()));
    const qreal radius = design::controlRadius(design::currentAppearance());
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

AmpsFrame::AmpsFrame(QWidget* parent) : QWidget(parent) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(kAmpsPad, kAmpsPad, kAmpsPad, kAmpsPad);
    control_ = new design::ChargeCurrentControl(this);
    box->addWidget(control_);
    design::repaintOnAppearanceChange(this);
}

void AmpsFrame::setArmed(bool armed) {
    if (armed == armed_) return;
    armed_ = armed;
    update();
}

void AmpsFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(armed_ ? design::accent() : design::hairline()), 1));
    painter.setBrush(Qt::NoBrush);
    const qreal radius = design::controlRadius(design::currentAppearance());
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

ChargingCard::ChargingCard(DashCardHub& hub, QWidget* parent) : DashCard(hub, "charging", parent) {
    auto* column = this->column();
    column->addWidget(new design::QVCardTitle(QStringLiteral("Charging"), std::nullopt, this));
    status_ = new design::Stat({}, QStringLiteral("status"), false, this);
    column->addWidget(status_, 0, Qt::AlignLeft);

    strip_ = new QWidget(this);
    auto* strip = new QHBoxLayout(strip_);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(kStripGap);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            auto* line = new design::QVChargeFlowLine(strip_);
            line->setMinimumWidth(kFlowLineNarrow);
            line->setMaximumWidth(kFlowLineWidth);
            line->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            strip->addWidget(line, 0, Qt::AlignVCenter);
        }
        auto* tile = new ChargingTileView(strip_);
        tiles_.push_back(tile);
        strip->addWidget(tile, 1);
    }
    column->addWidget(strip_);

    amps_ = new AmpsFrame(this);
    column->addWidget(amps_);
    connect(amps_->control(), &design::ChargeCurrentControl::ampsChanged, this, [this](double value) {
        if (hub_.hooks().commitChargeAmps) hub_.hooks().commitChargeAmps(value);
    });
    rows_ = new RowsView(this);
    column->addWidget(rows_);
    follow();
    refresh();
}

std::vector<QString> ChargingCard::tileValues() const {
    std::vector<QString> values;
    for (auto* tile : tiles_) values.push_back(tile->valueText());
    return values;
}

bool ChargingCard::showsStrip() const { return !strip_->isHidden(); }

void ChargingCard::refresh() {
    const ChargingCardContent content = chargingCard(hub_.latest(), hub_.units(), hub_.canSendCommands());
    status_->setVisible(!content.charging);
    status_->setValue(QString::fromStdString(content.status));
    strip_->setVisible(content.charging);
    for (std::size_t i = 0; i < tiles_.size() && i < content.tiles.size(); ++i) tiles_[i]->setTile(content.tiles[i]);
    amps_->setVisible(content.amps.has_value());
    if (content.amps) {
        QuickControls* quick = hub_.quick();
        const double amps = quick ? quick->ampsSet() : content.amps->car.value_or(content.amps->ceiling);
        amps_->control()->setState(amps, content.amps->car, content.amps->ceiling, content.amps->kwPerAmp);
        amps_->setArmed(quick && quick->ampsArmed());
    }
    rows_->setRows(content.rows);
}

}  // namespace qv::app::pages
