#include "app/driving/HudParts.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "app/design/Environment.h"
#include "app/design/HudStyle.h"
#include "app/design/Icons.h"
#include "app/design/PulseRing.h"
#include "app/design/ValueFlash.h"
#include "app/driving/TileMotion.h"

namespace qv::app::pages {
namespace {

namespace hud = design::hud;

constexpr int kIconSize = 18;
constexpr int kDotSize = 9;
constexpr double kLiveDotPeriod = 1.4;
constexpr int kTileRadius = 12;
constexpr int kTilePadX = kHudTilePadX;
constexpr double kHudPartsMinValueScale = 0.7;
constexpr int kTilePadY = 10;
constexpr int kHudPartsChipPadX = 9;
constexpr int kChipHeight = 20;
constexpr int kHudPartsRowGap = 10;
constexpr int kHudPartsFrameMs = 16;
constexpr int kGlowSteps = 6;
// How far a growing, glowing figure may reach past its tile.
constexpr int kHudPartsGlowMargin = 6;

class LiveDot : public QWidget {
public:
    explicit LiveDot(QWidget* parent) : QWidget(parent) { setFixedSize(kDotSize, kDotSize); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(hud::ink()));
        painter.drawEllipse(rect());
    }
};

void paintCapsuleChip(QPainter& painter, QRectF box, const QString& label, QColor fill, const QFont& font) {
    fill.setAlphaF(0.85);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(font);
    painter.setPen(hud::ink());
    painter.drawText(box, Qt::AlignCenter, label);
}

}  // namespace

HudIconChip::HudIconChip(const QString& symbol, const QString& spoken, QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol) {
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(spoken);
    setToolTip(spoken);
}

void HudIconChip::setSymbol(const QString& symbol) {
    if (symbol == symbol_) return;
    symbol_ = symbol;
    update();
}

void HudIconChip::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    update();
}

void HudIconChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(QColor(hud::chipFill(highlighted_)));
    const QColor border = hud::tileBorder();
    painter.setPen(border.alpha() ? QPen(border, 1) : Qt::NoPen);
    painter.drawEllipse(circle);
    const QPixmap icon = design::Icons::pixmap(symbol_, kIconSize, hud::chipInk(highlighted_), devicePixelRatioF());
    painter.drawPixmap(QPointF((width() - kIconSize) / 2.0, (height() - kIconSize) / 2.0), icon);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(hud::needleLight()), 2));
        painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
    }
}

QWidget* makeLiveDot(QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setFixedSize(kDotSize * 3, kDotSize * 3);
    auto* dot = new LiveDot(holder);
    dot->move(kDotSize, kDotSize);
    new design::PulseRing(dot, kLiveDotPeriod);
    return holder;
}

// ---- reading grid ------------------------------------------------------------

ReadingGrid::ReadingGrid(QWidget* parent) : QWidget(parent), gate_(new design::MotionGate(this, this)) {
    setObjectName(QStringLiteral("qv.hudGrid"));
    frames_.setInterval(kHudPartsFrameMs);
    connect(&frames_, &QTimer::timeout, this, &ReadingGrid::step);
    connect(gate_, &design::MotionGate::liveChanged, this, [this](bool live) {
        if (live) return;
        changes_.clear();
        frames_.stop();
        update();
    });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The hide during QWidget's own teardown reaches the gate after this
// class's members are gone.
ReadingGrid::~ReadingGrid() { disconnect(gate_, nullptr, this, nullptr); }

void ReadingGrid::setCells(std::vector<HudCell> cells) {
    if (cells == cells_) return;
    // Another car's figures replace these rather than change them.
    const QString scope = design::flashScope(this);
    const bool sameScope = scope == scope_;
    scope_ = scope;
    std::map<std::string, Change> changes;
    for (const auto& cell : cells) {
        const auto before =
            std::find_if(cells_.begin(), cells_.end(), [&](const HudCell& c) { return c.id == cell.id; });
        if (before == cells_.end()) continue;
        if (before->value == cell.value) {
            if (auto running = changes_.find(cell.id); running != changes_.end())
                changes.insert(changes_.extract(running));
            continue;
        }
        if (!sameScope || !animates()) continue;
        Change change{
            before->value, tileRollDirection(before->value, cell.value) == design::motion::RollDirection::Up, {}};
        change.clock.start();
        changes.emplace(cell.id, std::move(change));
    }
    changes_ = std::move(changes);
    if (changes_.empty())
        frames_.stop();
    else if (!frames_.isActive())
        frames_.start();
    const int columnsBefore = columnsFor(width());
    const bool sameTiles =
        cells.size() == cells_.size() && std::equal(cells.begin(), cells.end(), cells_.begin(),
                                                    [](const HudCell& a, const HudCell& b) { return a.id == b.id; });
    std::vector<HudCell> before = std::exchange(cells_, std::move(cells));
    if (sameTiles && columnsFor(width()) == columnsBefore) {
        // The same tiles in the same places: only a changed one is drawn again.
        for (std::size_t i = 0; i < cells_.size(); ++i)
            if (!(cells_[i] == before[i]))
                update(tileRect(i).toAlignedRect().adjusted(-kHudPartsGlowMargin, -kHudPartsGlowMargin,
                                                            kHudPartsGlowMargin, kHudPartsGlowMargin));
        return;
    }
    // A longer figure may take a column away, so the rows are measured again.
    updateGeometry();
    update();
}

QRectF ReadingGrid::tileRect(std::size_t index) const {
    const int columns = columnsFor(width());
    const int column = std::min(kHudTileMaxWidth, (width() - (columns - 1) * kHudTileGap) / columns);
    const int row = int(index) / columns;
    const int col = int(index) % columns;
    return {double(col * (column + kHudTileGap)), double(row * (kTileHeight + kHudTileGap)), double(column),
            double(kTileHeight)};
}

int ReadingGrid::widestValue() const {
    const QFontMetrics metrics(hud::tileValue());
    int widest = 0;
    for (const auto& cell : cells_)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(cell.value)));
    return widest;
}

bool ReadingGrid::animates() const {
    // Tests and still pictures never move, whoever runs them.
    return gate_->live() && !qEnvironmentVariableIsSet("QUORVEL_TEST");
}

void ReadingGrid::step() {
    std::set<std::string> moving;
    for (const auto& [id, change] : changes_) moving.insert(id);
    for (auto it = changes_.begin(); it != changes_.end();) {
        if (tileMotionDone(double(it->second.clock.elapsed()) / 1000))
            it = changes_.erase(it);
        else
            ++it;
    }
    if (changes_.empty()) frames_.stop();
    // Only the moving tiles are drawn again (their last frame included).
    for (std::size_t i = 0; i < cells_.size(); ++i)
        if (moving.count(cells_[i].id))
            update(tileRect(i).toAlignedRect().adjusted(-kHudPartsGlowMargin, -kHudPartsGlowMargin, kHudPartsGlowMargin,
                                                        kHudPartsGlowMargin));
}

int ReadingGrid::columnsFor(int width) const { return hudGridColumns(width, widestValue()); }

int ReadingGrid::heightForWidth(int width) const {
    if (cells_.empty()) return 0;
    const int columns = columnsFor(width);
    const int rows = int((cells_.size() + std::size_t(columns) - 1) / std::size_t(columns));
    return rows * kTileHeight + (rows - 1) * kHudTileGap;
}

QSize ReadingGrid::sizeHint() const {
    const int width = 2 * kHudTileMinWidth + kHudTileGap;
    return {width, heightForWidth(width)};
}

void ReadingGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont valueFont = hud::tileValue();
    const QFont labelFont = hud::caption();
    const QColor border = hud::tileBorder();
    const QRect dirty = event->rect();
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const QRectF tile = tileRect(i);
        if (!dirty.intersects(tile.toAlignedRect())) continue;
        QPainterPath shape;
        shape.addRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), kTileRadius, kTileRadius);
        painter.fillPath(shape, QColor(hud::tileFill()));
        if (border.alpha()) painter.strokePath(shape, QPen(border, 1));
        const QRectF inner = tile.adjusted(kTilePadX, kTilePadY, -kTilePadX, -kTilePadY);
        const auto change = changes_.find(cells_[i].id);
        const TileMotion motion =
            change == changes_.end() ? TileMotion{} : tileMotionAt(double(change->second.clock.elapsed()) / 1000);
        const QColor ink = hud::ink();
        const auto look = design::ValueFlash::look(motion.flash, ink, ink, true);
        // Only a window too narrow for one whole tile shrinks a figure (to 70 %), then cuts it.
        auto drawFigure = [&](const std::string& value, qreal shift) {
            const QString text = QString::fromStdString(value);
            const qreal natural = QFontMetricsF(valueFont).horizontalAdvance(text);
            const QFont font = natural > inner.width()
                                   ? hud::tileValue(std::max(kHudPartsMinValueScale, inner.width() / natural))
                                   : valueFont;
            const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, int(inner.width()));
            const QFontMetricsF metrics(font);
            const QPointF baseline(inner.left(), inner.top() + shift + metrics.ascent());
            if (look.glow.alpha() > 0 && look.glowRadius > 0.5) {
                QPainterPath outline;
                outline.addText(baseline, font, shown);
                QColor ring = look.glow;
                ring.setAlphaF(look.glow.alphaF() / kGlowSteps);
                painter.setBrush(Qt::NoBrush);
                for (int step = kGlowSteps; step >= 1; --step)
                    painter.strokePath(outline, QPen(ring, look.glowRadius * step / kGlowSteps, Qt::SolidLine,
                                                     Qt::RoundCap, Qt::RoundJoin));
            }
            painter.setFont(font);
            painter.setPen(look.text);
            painter.drawText(baseline, shown);
        };
        if (change == changes_.end()) {
            drawFigure(cells_[i].value, 0);
        } else {
            painter.save();
            const qreal line = QFontMetricsF(valueFont).height();
            // The figure grows from its leading edge, mid-line.
            const QPointF pivot(inner.left(), inner.top() + line / 2);
            painter.translate(pivot);
            painter.scale(look.scale, look.scale);
            painter.translate(-pivot);
            if (motion.roll < 1) {
                // The old figure leaves the line as the new one takes it.
                const qreal glow = design::ValueFlash::kGlowRadius;
                painter.setClipRect(QRectF(inner.left() - glow, inner.top(), inner.width() + 2 * glow, line));
                const qreal travel = (change->second.upward ? -1 : 1) * line;
                drawFigure(change->second.previous, travel * motion.roll);
                drawFigure(cells_[i].value, travel * (motion.roll - 1));
            } else {
                drawFigure(cells_[i].value, 0);
            }
            painter.restore();
        }
        painter.setFont(labelFont);
        painter.setPen(hud::ink(0.62));
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignBottom, QString::fromStdString(cells_[i].label).toUpper());
    }
}

// ---- pedal row ---------------------------------------------------------------

PedalRowView::PedalRowView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("qv.hudPedals"));
    setFixedHeight(24);
}

void PedalRowView::setRow(const PedalRow& row) {
    if (row == row_) return;
    row_ = row;
    if (row_.acceleratorShare)
        setAccessibleName(QStringLiteral("Accelerator %1 percent").arg(std::round(*row_.acceleratorShare * 100)));
    update();
}

void PedalRowView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    qreal x = 0;
    const qreal middle = height() / 2.0;
    if (row_.acceleratorShare) {
        const QRectF track(x, middle - 3, kTrackWidth, 6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(hud::pedalTrack()));
        painter.drawRoundedRect(track, 3, 3);
        const qreal fill = kTrackWidth * std::clamp(*row_.acceleratorShare, 0.0, 1.0);
        if (fill > 0) {
            painter.setBrush(QColor(hud::ink()));
            painter.drawRoundedRect(QRectF(x, middle - 3, fill, 6), 3, 3);
        }
        x += kTrackWidth + kHudPartsRowGap;
    }
    const QFont font = hud::chipFont();
    const QFontMetricsF metrics(font);
    auto chip = [&](const QString& label, const QColor& colour) {
        const qreal width = metrics.horizontalAdvance(label) + 2 * kHudPartsChipPadX;
        paintCapsuleChip(painter, QRectF(x, middle - kChipHeight / 2.0, width, kChipHeight), label, colour, font);
        x += width + kHudPartsRowGap;
    };
    if (row_.brake) chip(QStringLiteral("BRAKE"), hud::brakeChip());
    if (row_.heater) chip(QStringLiteral("HEATER"), hud::heaterChip());
    if (row_.hvac) chip(QStringLiteral("HVAC"), hud::hvacChip());
}

// ---- destination line --------------------------------------------------------

DestinationLine::DestinationLine(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("qv.hudDestination"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DestinationLine::setSlot(const std::optional<DestinationSlot>& slot) {
    const bool same = slot.has_value() == slot_.has_value() &&
                      (!slot || (slot->candidates == slot_->candidates && slot->placeholder == slot_->placeholder));
    if (same) return;
    slot_ = slot;
    setVisible(slot_.has_value());
    updateGeometry();
    update();
}

QString DestinationLine::shownText() const {
    if (!slot_ || slot_->candidates.empty()) return {};
    const QFontMetrics metrics(slot_->placeholder ? hud::placeholderFont() : hud::destinationFont());
    for (const auto& candidate : slot_->candidates) {
        const QString text = QString::fromStdString(candidate);
        if (metrics.horizontalAdvance(text) <= width()) return text;
    }
    return metrics.elidedText(QString::fromStdString(slot_->candidates.back()), Qt::ElideRight, width());
}

QSize DestinationLine::sizeHint() const {
    const QFontMetrics metrics(hud::destinationFont());
    const QString first =
        slot_ && !slot_->candidates.empty() ? QString::fromStdString(slot_->candidates.front()) : QString();
    return {metrics.horizontalAdvance(first), metrics.height()};
}

void DestinationLine::paintEvent(QPaintEvent*) {
    if (!slot_) return;
    QPainter painter(this);
    painter.setFont(slot_->placeholder ? hud::placeholderFont() : hud::destinationFont());
    painter.setPen(hud::ink(slot_->placeholder ? 0.7 : 0.9));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

}  // namespace qv::app::pages
