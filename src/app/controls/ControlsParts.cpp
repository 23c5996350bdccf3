#include "app/controls/ControlsParts.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/design/CardStyle.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/Tokens.h"
#include "app/design/TypeRoles.h"
#include "app/kit/CardTitle.h"
#include "app/kit/SeatGlyph.h"

namespace qv::app::pages {

namespace {

using design::FontDesign;
namespace type = design::type;

constexpr qreal kTileRadius = 15;
constexpr int kTilePadX = 17;
constexpr int kTilePadY = 16;
constexpr qreal kTileIcon = 22;
constexpr qreal kRowIcon = 18;
constexpr int kRowPad = 16;
constexpr qreal kBarWidth = 10;
constexpr qreal kGlyph = 20;
constexpr qreal kUnlitOpacity = 0.16;
constexpr qreal kDimmed = 0.45;

qreal tileRadius() {
    const auto look = design::currentAppearance();
    return look == design::Appearance::Space ? 16 : look == design::Appearance::Art ? 10 : kTileRadius;
}

}  // namespace

design::StyledLabel* textLabel(const QString& text, qreal size, QFont::Weight weight,
                               std::function<design::Color()> color, QWidget* parent) {
    auto* label = design::plainTextLabel(text, size, weight, std::move(color), parent);
    label->setWordWrap(true);
    return label;
}

ControlsCard::ControlsCard(const QString& title, QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new design::Card(true, this);
    outer->addWidget(card);
    column_ = new QVBoxLayout(card);
    column_->setContentsMargins(0, 0, 0, 0);  // the card pads its content
    column_->setSpacing(design::spacing::kMedium);
    column_->addWidget(new design::QVCardTitle(title, std::nullopt, card));
}

void ControlsCard::addStepper(const Stepper& stepper) {
    namespace type = design::type;
    auto* row = new QHBoxLayout;
    row->addWidget(textLabel(
                       stepper.caption, type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, this),
                   1);
    auto* less = new RoundSymbolButton(QStringLiteral("minus"), 34, 12, this);
    auto* more = new RoundSymbolButton(QStringLiteral("plus"), 34, 12, this);
    less->setObjectName(stepper.name + QStringLiteral("Less"));
    more->setObjectName(stepper.name + QStringLiteral("More"));
    less->setEnabled(stepper.canLess);
    more->setEnabled(stepper.canMore);
    connect(less, &QAbstractButton::clicked, this, [step = stepper.step] { step(-1); });
    connect(more, &QAbstractButton::clicked, this, [step = stepper.step] { step(1); });
    row->addWidget(less);
    row->addWidget(textLabel(
        stepper.figure, type::kFootnote, QFont::DemiBold, [] { return design::titleInk(); }, this));
    row->addWidget(more);
    column_->addLayout(row);
}

ControlsBanner::ControlsBanner(const QString& symbol, const QString& title, const QString& text, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(design::spacing::kRoomy, design::spacing::kMedium, design::spacing::kRoomy,
                            design::spacing::kMedium);
    row->setSpacing(design::spacing::kCompact);
    auto* mark = new design::SymbolView(
        symbol, type::kHeadline, [] { return QColor(design::paletteAmber()); }, this);
    row->addWidget(mark, 0, Qt::AlignTop);
    texts_ = new QVBoxLayout;
    texts_->setSpacing(design::spacing::kTight);
    texts_->addWidget(textLabel(
        title, type::kFootnote, QFont::DemiBold, [] { return design::titleInk(); }, this));
    texts_->addWidget(textLabel(
        text, type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, this));
    row->addLayout(texts_, 1);
}

void ControlsBanner::addAction(QWidget* action) { texts_->addWidget(action, 0, Qt::AlignLeft); }

void ControlsBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    design::CardStyle::paint(painter, rect());
}

QuickTileButton::QuickTileButton(QuickAction tile, QWidget* parent) : QAbstractButton(parent), tile_(std::move(tile)) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QString::fromStdString(tile_.state + ", " + tile_.hint));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void QuickTileButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(0.5);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = tileRadius();
    painter.setPen(QPen(QColor(design::hairline()), 1));
    painter.setBrush(tile_.on ? QColor(design::titleInk()) : QColor(design::cardFill()));
    painter.drawRoundedRect(frame, radius, radius);

    const QColor ink = tile_.on ? QColor(design::inverseInk()) : QColor(design::titleInk());
    QColor iconInk = ink;
    if (tile_.id == "sentry" && tile_.on)
        iconInk = QColor(design::paletteRed());
    else if (!tile_.on)
        iconInk.setAlphaF(0.8);
    qreal y = kTilePadY;
    const qreal iconSide = design::Icons::sideForFontSize(kTileIcon);
    design::Icons::paint(painter, QRectF(kTilePadX, y, iconSide, iconSide), QString::fromStdString(tile_.icon),
                         iconInk);
    y += iconSide + 4 + 6;
    const qreal textWidth = width() - 2 * kTilePadX;
    QFont stateFont = design::displayFont(type::kHeadline, QFont::DemiBold);
    painter.setFont(stateFont);
    painter.setPen(ink);
    const QFontMetricsF stateMetrics(stateFont);
    painter.drawText(QRectF(kTilePadX, y, textWidth, stateMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     stateMetrics.elidedText(QString::fromStdString(tile_.state), Qt::ElideRight, textWidth));
    y += stateMetrics.height() + 6;
    QFont hintFont = design::themedFont(FontDesign::Default, type::kCaption, QFont::Medium);
    painter.setFont(hintFont);
    QColor hintInk = tile_.on ? ink : QColor(design::mutedInk());
    if (tile_.on) hintInk.setAlphaF(0.65);
    painter.setPen(hintInk);
    const QFontMetricsF hintMetrics(hintFont);
    painter.drawText(QRectF(kTilePadX, y, textWidth, hintMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     hintMetrics.elidedText(QString::fromStdString(tile_.hint), Qt::ElideRight, textWidth));
}

CommandRowButton::CommandRowButton(const QString& symbol, const QString& label, const QString& hint, bool warns,
                                   bool mark, QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol), label_(label), hint_(hint), warns_(warns), confirmMark_(mark) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label);
    setMinimumHeight(52);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CommandRowButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(kDimmed);
    if (isDown()) painter.fillRect(rect(), QColor(design::pressedFill()));
    const QColor ink = warns_ ? QColor(design::paletteRed()) : QColor(design::titleInk());
    QColor iconInk = ink;
    if (!warns_) iconInk.setAlphaF(0.65);
    const qreal side = design::Icons::sideForFontSize(kRowIcon);
    design::Icons::paint(painter, QRectF(kRowPad, (height() - side) / 2, side, side), symbol_, iconInk);
    const qreal textLeft = kRowPad + 24 + 13;
    const QFont markFont = design::themedFont(FontDesign::Default, type::kFootnote, QFont::DemiBold);
    const QString mark = confirmMark_ ? QStringLiteral("!") : QStringLiteral("\u203a");
    const qreal markWidth = QFontMetricsF(markFont).horizontalAdvance(mark);
    const qreal right = width() - kRowPad - markWidth;
    painter.setFont(markFont);
    painter.setPen(QColor(design::mutedInk()));
    painter.drawText(QRectF(right, 0, markWidth, height()), Qt::AlignVCenter | Qt::AlignRight, mark);

    const QFont hintFont = design::themedFont(FontDesign::Default, type::kCaption, QFont::Normal);
    const QFontMetricsF hintMetrics(hintFont);
    const qreal hintWidth = hint_.isEmpty() ? 0 : std::min(hintMetrics.horizontalAdvance(hint_), width() * 0.4);
    painter.setFont(hintFont);
    painter.setPen(QColor(design::idleGrey()));
    painter.drawText(QRectF(right - 8 - hintWidth, 0, hintWidth, height()), Qt::AlignVCenter | Qt::AlignRight,
                     hintMetrics.elidedText(hint_, Qt::ElideRight, hintWidth));

    const QFont labelFont = design::themedFont(FontDesign::Default, type::kFootnote, QFont::Medium);
    const qreal labelWidth = std::max(0.0, right - 16 - hintWidth - textLeft);
    painter.setFont(labelFont);
    painter.setPen(ink);
    painter.drawText(QRectF(textLeft, 0, labelWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetricsF(labelFont).elidedText(label_, Qt::ElideRight, labelWidth));
}

SeatTile::SeatTile(const QString& label, int level, bool vent, bool enabled, QWidget* parent)
    : QWidget(parent), label_(label), level_(level), vent_(vent), enabled_(enabled) {
    setAccessibleName(label + (vent ? QStringLiteral(" ventilation") : QStringLiteral(" heat")));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

design::Color SeatTile::tint() const {
    if (level_ < 1) return design::idleGrey();
    if (vent_) return design::accent();
    return level_ == 1 ? design::warningInk() : level_ == 2 ? design::seriousInk() : design::badInk();
}

QRectF SeatTile::barRect(int bar) const {
    const qreal rowWidth = 3 * kBarWidth + 2 * 3;
    const qreal left = (width() - rowWidth) / 2 + (bar - 1) * (kBarWidth + 3);
    const qreal top = 9 + kGlyph + 4;
    return QRectF(left - 1.5, top - 4, 13, 22);
}

void SeatTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor(design::hairline()), 1));
    painter.setBrush(QColor(design::cardFill()));
    painter.drawRoundedRect(frame, 10, 10);
    const QColor ink = tint();
    painter.translate((width() - kGlyph) / 2, 9);
    design::SeatGlyph::paint(painter, kGlyph, ink);
    painter.resetTransform();
    for (int bar = 1; bar <= 3; ++bar) {
        const QRectF area = barRect(bar);
        const qreal h = 3 * bar + 5;
        const QRectF shape(area.left() + 1.5, area.top() + 4 + 14 - h, kBarWidth, h);
        QColor fill = vent_      ? QColor(design::accent())
                      : bar == 3 ? QColor(design::paletteRed())
                                 : QColor(design::paletteAmber());
        if (level_ < bar) fill.setAlphaF(kUnlitOpacity);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(shape, 2, 2);
    }
    QFont font = design::themedFont(FontDesign::Default, type::kCompactNote, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.48);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(0, height() - 7 - 14, width(), 14), Qt::AlignCenter, label_.toUpper());
}

void SeatTile::mouseReleaseEvent(QMouseEvent* event) {
    if (!enabled_) return;
    for (int bar = 1; bar <= 3; ++bar)
        if (barRect(bar).contains(event->position())) emit barTapped(bar);
}

RoundSymbolButton::RoundSymbolButton(const QString& symbol, int diameter, qreal iconSize, QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol), diameter_(diameter), iconSize_(iconSize) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(diameter, diameter);
}

void RoundSymbolButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(0.4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(design::wellFill()));
    painter.drawEllipse(QRectF(rect()));
    const qreal side = design::Icons::sideForFontSize(iconSize_);
    design::Icons::paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side), symbol_,
                         QColor(design::accent()));
}

}  // namespace qv::app::pages
