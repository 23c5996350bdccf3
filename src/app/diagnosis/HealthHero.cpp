#include "app/diagnosis/HealthHero.h"

#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/design/Appearance.h"
#include "app/design/CarShellColors.h"
#include "app/design/DiagnosisTypeRoles.h"
#include "app/design/Fonts.h"
#include "app/design/MotionModifiers.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TabularDigits.h"
#include "app/design/TypeRoles.h"
#include "app/diagnosis/DiagMotion.h"
#include "app/diagnosis/DiagText.h"
#include "app/kit/Tones.h"

namespace qv::app::pages {

// ---- hero --------------------------------------------------------------------
//
//   ( 85 )   worth keeping an eye on
//   HEALTH   ▂▅▃▇▂▄ … 24 bricks
//   INDEX    19 mV cell spread   41.8 kWh in the pack   0.14 kW at rest
//            [−10° ────●──── 60°]
//            (⚙ 12 kW  Front · 34 °C)  (⚙ idle  Rear)

namespace {

using design::FontDesign;

constexpr qreal kRing = 128;
constexpr qreal kRingWidth = 128.0 / 15;
constexpr qreal kHeroPadX = 20;
constexpr qreal kHeroPadY = 18;
constexpr qreal kHeroGap = 22;
constexpr qreal kBrickRow = 46;
constexpr qreal kBrickGap = 3;
constexpr qreal kStripHeight = 12;
constexpr qreal kHeroHeight = 2 * kHeroPadY + 200;
constexpr qreal kHeroRadius = 15;
constexpr qreal kHeroArtRadius = 10;
constexpr qreal kHeroSpaceRadius = 16;
constexpr qreal kFactSpacing = 16;
constexpr qreal kVerdictRow = 28;
constexpr qreal kBrickFactGap = 10;
constexpr qreal kFactRow = 24;
constexpr qreal kScaleGap = 4;  // between the strip and its scale
constexpr qreal kScaleRow = 22;

// The entrance: the ring sweeps over 0.8 s; brick i rises over 0.5 s after i × 45 ms.
constexpr double kRingSweepMs = 800;
constexpr double kBrickRiseMs = 500;
constexpr double kBrickDelayMs = 45;
constexpr double kFlatBrick = 0.06;
constexpr std::size_t kBrickCount = 24;
constexpr double kEntranceMs = kBrickRiseMs + kBrickDelayMs * (kBrickCount - 1);
// Later changes: the ring, its number and the bricks over 0.45 s, the knob over 0.6 s.
constexpr double kIndexChangeMs = kFigureChangeMs;
constexpr double kKnobChangeMs = 600;
// A chip's new value rolls in over the old one, counting up.
constexpr double kNumberRollMs = 350;

// Motor chips
constexpr qreal kChipPadX = 11;
constexpr qreal kChipPadY = 7;
constexpr qreal kChipGlyph = 17;
constexpr qreal kChipGap = 7;
constexpr qreal kChipSpacing = 10;
constexpr qreal kChipLineSpacing = 8;
constexpr qreal kChipRadius = 10;

double easeOut(double x) {
    const double t = std::clamp(x, 0.0, 1.0);
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

QFont chipValueFont() { return design::displayFont(design::type::kDiagnosisChipFigure, QFont::Bold); }
QFont chipCaptionFont() { return design::themedFont(FontDesign::Default, design::type::kEyebrow, QFont::Normal); }
qreal chipHeight() {
    return 2 * kChipPadY + std::max(kChipGlyph, QFontMetricsF(chipValueFont()).height() + 1 +
                                                    QFontMetricsF(chipCaptionFont()).height());
}

// A motor seen from its end: the housing and three spokes through its axis.
void paintMotorGlyph(QPainter& painter, const QRectF& box, const QColor& ink) {
    constexpr qreal kLine = 1.4;
    painter.save();
    painter.setPen(QPen(ink, kLine, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const QPointF c = box.center();
    const qreal r = box.width() * 0.42;
    painter.drawEllipse(c, r, r);
    painter.drawLine(QPointF(c.x(), c.y() - 0.62 * r), QPointF(c.x(), c.y() + 0.62 * r));
    painter.drawLine(QPointF(c.x() - 0.54 * r, c.y() - 0.32 * r), QPointF(c.x() + 0.54 * r, c.y() + 0.32 * r));
    painter.drawLine(QPointF(c.x() - 0.54 * r, c.y() + 0.32 * r), QPointF(c.x() + 0.54 * r, c.y() - 0.32 * r));
    painter.restore();
}

using HeroTemperature = std::function<std::string(std::optional<double>)>;

// What the hero draws of its figures: the ring, the bricks, the facts, the
// strip with its knob and texts, and each chip's value and caption.
struct HeroLook {
    std::optional<double> index;
    std::optional<int> spread;
    std::vector<HeroFact> facts;
    std::optional<long> knob;  // thousandths of the strip
    std::string strip;
    bool fahrenheit = false;
    std::vector<std::pair<std::string, std::string>> chips;
    bool operator==(const HeroLook&) const = default;
};

HeroLook heroLook(const HeroFigures& figures, const HeroTemperature& temperature) {
    HeroLook look;
    look.index = healthIndex(figures);
    look.spread = figures.spread;
    look.facts = heroFacts(figures);
    if (figures.tMax) {
        look.knob = std::lround(temperatureStripPosition(figures.tMax) * 1000);
        if (temperature) look.strip = temperature(figures.tMax) + "/" + temperature(figures.tMin);
    }
    look.fahrenheit = figures.fahrenheit;
    for (const auto& motor : figures.motors)
        look.chips.emplace_back(heroMotorValueText(motor), motor.name + "/" + motor.heatText.value_or(""));
    return look;
}

}  // namespace

HealthHero::HealthHero(QWidget* parent)
    : QWidget(parent),
      entranceMs_(kEntranceMs),
      entrance_(new QVariantAnimation(this)),
      changeMs_(kKnobChangeMs),
      change_(new QVariantAnimation(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(kHeroHeight));
    entrance_->setStartValue(0.0);
    entrance_->setEndValue(kEntranceMs);
    entrance_->setDuration(int(kEntranceMs));
    connect(entrance_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        entranceMs_ = value.toDouble();
        update();
    });
    change_->setStartValue(0.0);
    change_->setEndValue(kKnobChangeMs);
    change_->setDuration(int(kKnobChangeMs));
    connect(change_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        changeMs_ = value.toDouble();
        changeFrame();
    });
    design::repaintOnAppearanceChange(this);
}

HealthHero::~HealthHero() = default;

void HealthHero::setFigures(HeroFigures figures, std::function<std::string(std::optional<double>)> temperature,
                            bool animate) {
    // Figures that draw as the shown ones (the same reading told twice, a
    // current that moved within its last digit) move nothing and paint nothing.
    if (!fromBricks_.empty() && heroLook(figures, temperature) == heroLook(figures_, temperature_)) {
        figures_ = std::move(figures);
        temperature_ = std::move(temperature);
        return;
    }
    // What is on screen now is where the change starts.
    fromIndex_ = shownIndex();
    fromKnob_ = shownKnob();
    fromBricks_.clear();
    for (std::size_t i = 0; i < kBrickCount; ++i) fromBricks_.push_back(shownBrick(i));
    fromMotorTexts_.clear();
    for (const auto& motor : figures_.motors)
        fromMotorTexts_[motor.name] = QString::fromStdString(heroMotorValueText(motor));
    change_->stop();
    changeMs_ = kKnobChangeMs;
    figures_ = std::move(figures);
    temperature_ = std::move(temperature);
    const auto index = healthIndex(figures_);
    setAccessibleName(QString::fromStdString(healthSpokenLabel(index)));
    setFixedHeight(heightForWidth(width() > 0 ? width() : sizeHint().width()));
    lastMoving_ = QRegion();
    if (animate && !design::SystemPrefs::instance().reduceMotion()) {
        // Only a figure that draws differently moves; new facts or texts simply show.
        changeMs_ = 0;
        if (movingRegion().isEmpty())
            changeMs_ = kKnobChangeMs;
        else
            change_->start();
    }
    update();
}

bool HealthHero::moving() const { return change_->state() == QAbstractAnimation::Running; }

double HealthHero::shownIndex() const {
    const double to = healthIndex(figures_).value_or(0);
    return fromIndex_ + (to - fromIndex_) * figureEase(changeMs_ / kIndexChangeMs);
}

double HealthHero::shownBrick(std::size_t brick) const {
    const auto bricks = heroBricks(figures_.spread);
    const double to = brick < bricks.size() ? bricks[brick].height : 0;
    const double from = brick < fromBricks_.size() ? fromBricks_[brick] : to;
    return from + (to - from) * figureEase(changeMs_ / kIndexChangeMs);
}

bool HealthHero::motorValueRolling(const std::string& name) const {
    if (changeMs_ >= kNumberRollMs) return false;
    const auto from = fromMotorTexts_.find(name);
    if (from == fromMotorTexts_.end()) return false;
    for (const auto& motor : figures_.motors)
        if (motor.name == name) return from->second != QString::fromStdString(heroMotorValueText(motor));
    return false;
}

double HealthHero::shownKnob() const {
    const double to = temperatureStripPosition(figures_.tMax);
    return fromKnob_ + (to - fromKnob_) * figureEase(changeMs_ / kKnobChangeMs);
}

void HealthHero::setAppeared(bool appeared, bool animate) {
    entrance_->stop();
    if (appeared && animate) {
        entranceMs_ = 0;
        entrance_->start();
    } else {
        entranceMs_ = appeared ? kEntranceMs : -1;
    }
    update();
}

double HealthHero::ringShare() const { return entranceMs_ < 0 ? 0 : easeOut(entranceMs_ / kRingSweepMs); }

double HealthHero::brickShare(std::size_t brick) const {
    if (entranceMs_ < 0) return 0;
    return easeOut((entranceMs_ - kBrickDelayMs * double(brick)) / kBrickRiseMs);
}

QString HealthHero::motorCaption(const HeroMotor& motor) const {
    return QString::fromStdString(motor.name + (motor.heatText ? " \u00b7 " + *motor.heatText : std::string()));
}

qreal HealthHero::chipsTop() const {
    // Verdict, bricks, facts and, with a hottest module, the strip.
    return kHeroPadY + kVerdictRow + kBrickRow + kBrickFactGap + kFactRow +
           (figures_.tMax ? kStripHeight + kScaleGap + kScaleRow : 0);
}

std::vector<QRectF> HealthHero::motorChips(int width) const {
    std::vector<QRectF> chips;
    const qreal left = kHeroPadX + kRing + kHeroGap;
    const qreal right = std::max<qreal>(left + 1, width - kHeroPadX);
    const qreal h = chipHeight();
    const QFontMetricsF caption(chipCaptionFont());
    qreal x = left, y = chipsTop();
    for (const auto& motor : figures_.motors) {
        const qreal text =
            std::max(design::tabularAdvance(chipValueFont(), QString::fromStdString(heroMotorValueText(motor))),
                     caption.horizontalAdvance(motorCaption(motor)));
        const qreal w = std::ceil(2 * kChipPadX + kChipGlyph + kChipGap + text);
        if (x > left && x + w > right) {
            x = left;
            y += h + kChipLineSpacing;
        }
        chips.emplace_back(x, y, w, h);
        x += w + kChipSpacing;
    }
    return chips;
}

QSize HealthHero::sizeHint() const { return {520, heightForWidth(520)}; }
QSize HealthHero::minimumSizeHint() const { return {int(kHeroPadX * 2 + kRing + kHeroGap + 120), int(kHeroHeight)}; }

int HealthHero::heightForWidth(int width) const {
    const auto chips = motorChips(width);
    const qreal content = chips.empty() ? chipsTop() : chips.back().bottom();
    return int(std::ceil(std::max(content + kHeroPadY, kRing + 2 * kHeroPadY)));
}

void HealthHero::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The chips wrap with the width; the height follows them.
    if (const int wanted = heightForWidth(width()); height() != wanted) setFixedHeight(wanted);
}

// ---- painting ------------------------------------------------------------------
//
//   ┌ card ───────────────────────────────────────────────────────────┐
//   │  ╭ ring ╮   verdict                            kVerdictRow      │
//   │  │ 85   │   ▂▅▃▇▂▄ bricks                      kBrickRow        │
//   │  │HEALTH│   facts                              kFactRow         │
//   │  │INDEX │   ══════●══════ strip (bar + knob)   kStripHeight     │
//   │  ╰──────╯   −10°     max · min     60°          kScaleRow        │
//   │             (chip) (chip) …                                     │
//   └─────────────────────────────────────────────────────────────────┘
//   the fixed layer: card, ring track, its caption, the strip's bar and its
//   end labels; everything else is drawn over it each time.

namespace {

constexpr qreal kVerdictHeight = 20;
constexpr qreal kNumberRise = 24;  // the number's box above the ring's centre
constexpr qreal kNumberHeight = 34;
constexpr qreal kCaptionDrop = 10;  // the caption's box below the ring's centre
constexpr qreal kCaptionHeight = 14;
constexpr qreal kCaptionOverhang = 6;
constexpr qreal kBrickRadius = 2;
constexpr double kBrickOpacity = 0.8;
constexpr qreal kFactHeight = 16;
constexpr qreal kFactClipRise = 2;
constexpr qreal kFactClipHeight = 20;
constexpr qreal kBarTop = 3;
constexpr qreal kBarHeight = 6;
constexpr qreal kBarRadius = 3;
constexpr qreal kKnobRadius = 4.75;
constexpr qreal kKnobLine = 2.5;
constexpr qreal kKnobInset = 6;  // the knob's centre never nearer the bar's ends
constexpr qreal kScaleHeight = 14;
// A motion whose remaining way is under this many device pixels is drawn at its end.
constexpr double kHalfDevicePixel = 0.5;

}  // namespace

// What every step of the hero's painting shares.
struct HeroCanvas {
    QPainter& painter;
    qreal width;      // the widget's
    qreal height;     // the widget's
    qreal left;       // the column right of the ring
    qreal column;     // its width
    qreal factsTop;   // the facts row
    qreal stripTop;   // the strip row, with a hottest module
    bool fahrenheit;  // the strip's scale
};

namespace {

QRectF heroRingBox(const HeroCanvas& c) {
    return {kHeroPadX + kRingWidth / 2, (c.height - kRing) / 2 + kRingWidth / 2, kRing - kRingWidth,
            kRing - kRingWidth};
}

qreal heroCardRadius() {
    const auto look = design::currentAppearance();
    return look == design::Appearance::Space ? kHeroSpaceRadius
           : look == design::Appearance::Art ? kHeroArtRadius
                                             : kHeroRadius;
}

void paintHeroCard(const HeroCanvas& c) {
    const QRectF card = QRectF(0, 0, c.width, c.height).adjusted(0.5, 0.5, -0.5, -0.5);
    c.painter.setPen(QPen(QColor(design::hairline()), 1));
    c.painter.setBrush(QColor(design::cardFill()));
    c.painter.drawRoundedRect(card, heroCardRadius(), heroCardRadius());
}

void paintHeroRingTrack(const HeroCanvas& c) {
    const QRectF ring = heroRingBox(c);
    c.painter.setBrush(Qt::NoBrush);
    c.painter.setPen(QPen(QColor(design::trackFill()), kRingWidth));
    c.painter.drawEllipse(ring);
    const auto caption = diagCaps(design::type::kMicro, QFont::Medium);
    diagDrawText(c.painter,
                 QRectF(ring.left() - kCaptionOverhang, ring.center().y() + kCaptionDrop,
                        ring.width() + 2 * kCaptionOverhang, kCaptionHeight),
                 QStringLiteral("HEALTH INDEX"), caption.spacedFont(), design::idleGrey(), Qt::AlignCenter);
}

QFont heroScaleFont() { return design::themedFont(FontDesign::Default, design::type::kEyebrow, QFont::Normal); }

void paintHeroStripBar(const HeroCanvas& c) {
    const QRectF bar(c.left, c.stripTop + kBarTop, c.column, kBarHeight);
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    gradient.setColorAt(0, design::carshell::coldBlue());
    gradient.setColorAt(0.42, design::paletteGreen());
    gradient.setColorAt(0.72, design::paletteAmber());
    gradient.setColorAt(1, design::paletteRed());
    c.painter.setPen(Qt::NoPen);
    c.painter.setBrush(gradient);
    c.painter.drawRoundedRect(bar, kBarRadius, kBarRadius);
    const QRectF scale(c.left, c.stripTop + kStripHeight + kScaleGap, c.column, kScaleHeight);
    diagDrawText(c.painter, scale, c.fahrenheit ? QStringLiteral("14\u00b0") : QStringLiteral("\u221210\u00b0"),
                 heroScaleFont(), design::mutedInk());
    diagDrawText(c.painter, scale, c.fahrenheit ? QStringLiteral("140\u00b0") : QStringLiteral("60\u00b0"),
                 heroScaleFont(), design::mutedInk(), Qt::AlignRight | Qt::AlignVCenter);
}

qreal heroKnobX(const HeroCanvas& c, double knob) {
    return std::clamp(c.left + knob * c.column, c.left + kKnobInset, c.left + c.column - kKnobInset);
}

}  // namespace

void HealthHero::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintHero(painter);
}

void HealthHero::paintHero(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const HeroCanvas c = canvas(painter);
    QPointF at;
    if (const QImage* fixed = fixedLayer(painter, at)) {
        painter.drawImage(at, *fixed);
    } else {
        paintHeroCard(c);
        paintHeroRingTrack(c);
        if (figures_.tMax) paintHeroStripBar(c);
    }
    paintRing(c);
    paintVerdictAndBricks(c);
    paintFacts(c);
    if (figures_.tMax) paintKnobAndReading(c);
    paintChips(c);
}

// The fixed layer is drawn into a picture aligned with the device's pixels,
// so each frame copies it pixel for pixel; a painter that turns or scales
// draws it afresh instead.
const QImage* HealthHero::fixedLayer(QPainter& painter, QPointF& at) {
    if (fixedAfresh_ || !painter.device()) return nullptr;
    const qreal ratio = painter.device()->devicePixelRatioF();
    // The device transform holds the widget's place in its window too.
    const QTransform& device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() != ratio || device.m22() != ratio) return nullptr;
    const QPointF corner = device.map(QPointF(0, 0));
    const QPointF whole(std::floor(corner.x()), std::floor(corner.y()));
    const QPointF phase = corner - whole;
    const FixedKey key{QSize(int(std::ceil(width() * ratio + phase.x())), int(std::ceil(height() * ratio + phase.y()))),
                       phase,
                       ratio,
                       int(design::currentAppearance()),
                       figures_.tMax.has_value(),
                       figures_.fahrenheit};
    at = device.inverted().map(whole);
    if (key == fixedKey_) return &fixed_;
    fixedKey_ = key;
    ++fixedDrawings_;
    fixed_ = QImage(key.pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    fixed_.setDevicePixelRatio(ratio);
    fixed_.fill(Qt::transparent);
    QPainter layer(&fixed_);
    layer.setRenderHint(QPainter::Antialiasing);
    layer.translate(phase / ratio);
    const HeroCanvas c = canvas(layer);
    paintHeroCard(c);
    paintHeroRingTrack(c);
    if (figures_.tMax) paintHeroStripBar(c);
    return &fixed_;
}

HeroCanvas HealthHero::canvas(QPainter& painter) const {
    const qreal left = kHeroPadX + kRing + kHeroGap;
    const qreal factsTop = kHeroPadY + kVerdictRow + kBrickRow + kBrickFactGap;
    return {painter,  qreal(width()),      qreal(height()),    left, width() - left - kHeroPadX,
            factsTop, factsTop + kFactRow, figures_.fahrenheit};
}

// While the ring moves its number counts along with it.
void HealthHero::paintRing(const HeroCanvas& c) const {
    const auto index = healthIndex(figures_);
    const QRectF ring = heroRingBox(c);
    const double shown = shownIndex();
    if (index && ringShare() > 0) {
        const QColor tone(design::toneColor(healthVerdict(index).tone));
        c.painter.setBrush(Qt::NoBrush);
        c.painter.setPen(QPen(tone, kRingWidth, Qt::SolidLine, Qt::RoundCap));
        c.painter.drawArc(ring, 90 * 16, -int(shown * ringShare() * 360 * 16));
    }
    const auto number = healthIndexNumber(index ? std::optional(shown) : std::nullopt);
    diagDrawFigure(c.painter, QRectF(ring.left(), ring.center().y() - kNumberRise, ring.width(), kNumberHeight),
                   number ? QString::number(*number) : QStringLiteral("\u2014"),
                   design::displayFont(design::type::kHealthIndex, QFont::Bold), design::titleInk(), Qt::AlignCenter);
}

void HealthHero::paintVerdictAndBricks(const HeroCanvas& c) const {
    const Verdict verdict = healthVerdict(healthIndex(figures_));
    diagDrawText(c.painter, QRectF(c.left, kHeroPadY, c.column, kVerdictHeight), QString::fromStdString(verdict.text),
                 design::themedFont(FontDesign::Default, design::type::kHeadline, QFont::DemiBold),
                 design::toneTextColor(verdict.tone));
    const auto bricks = heroBricks(figures_.spread);
    const qreal top = kHeroPadY + kVerdictRow;
    const qreal brickWidth = (c.column - kBrickGap * (bricks.size() - 1)) / bricks.size();
    c.painter.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < bricks.size(); ++i) {
        const double share = brickShare(i);
        if (share <= 0) continue;
        const qreal h = kBrickRow * (kFlatBrick + (shownBrick(i) - kFlatBrick) * share);
        QColor fill = bricks[i].hot ? QColor(design::paletteAmber()) : QColor(design::accent());
        fill.setAlphaF(float(kBrickOpacity * share));
        c.painter.setBrush(fill);
        c.painter.drawRoundedRect(QRectF(c.left + i * (brickWidth + kBrickGap), top + kBrickRow - h, brickWidth, h),
                                  kBrickRadius, kBrickRadius);
    }
}

// Each fact's value stands out in the ink colour; its suffix stays muted.
void HealthHero::paintFacts(const HeroCanvas& c) const {
    const QFont factFont = design::themedFont(FontDesign::Default, design::type::kFootnote, QFont::Normal);
    const QFont factValueFont = design::themedFont(FontDesign::Default, design::type::kFootnote, QFont::DemiBold);
    const QFontMetricsF factMetrics(factFont), factValueMetrics(factValueFont);
    const qreal baseline = c.factsTop + (kFactHeight + factMetrics.ascent() - factMetrics.descent()) / 2;
    c.painter.save();
    c.painter.setClipRect(QRectF(c.left, c.factsTop - kFactClipRise, c.column, kFactClipHeight));
    qreal x = c.left;
    for (const auto& fact : heroFacts(figures_)) {
        const QString value = QString::fromStdString(fact.value);
        const QString suffix = QString::fromStdString(fact.suffix);
        const qreal valueWidth = design::tabularAdvance(factValueFont, value);
        diagDrawFigure(c.painter,
                       QRectF(x, baseline - factValueMetrics.ascent(), valueWidth + 1, factValueMetrics.height()),
                       value, factValueFont, design::titleInk(), Qt::AlignLeft | Qt::AlignTop);
        x += valueWidth;
        c.painter.setFont(factFont);
        c.painter.setPen(QColor(design::idleGrey()));
        c.painter.drawText(QPointF(x, baseline), suffix);
        x += factMetrics.horizontalAdvance(suffix) + kFactSpacing;
    }
    c.painter.restore();
}

void HealthHero::paintKnobAndReading(const HeroCanvas& c) const {
    c.painter.setBrush(QColor(design::cardFill()));
    c.painter.setPen(QPen(QColor(design::titleInk()), kKnobLine));
    c.painter.drawEllipse(QPointF(heroKnobX(c, shownKnob()), c.stripTop + kStripHeight / 2), kKnobRadius, kKnobRadius);
    QString middle = QString::fromStdString(temperature_ ? temperature_(figures_.tMax) : std::string());
    if (figures_.tMin && *figures_.tMin != *figures_.tMax && temperature_)
        middle += QStringLiteral(" \u00b7 min ") + QString::fromStdString(temperature_(figures_.tMin));
    diagDrawText(c.painter, QRectF(c.left, c.stripTop + kStripHeight + kScaleGap, c.column, kScaleHeight), middle,
                 heroScaleFont(), design::titleInk(), Qt::AlignCenter);
}

QRectF HealthHero::chipValueBox(const QRectF& chip) const {
    const qreal textLeft = chip.left() + kChipPadX + kChipGlyph + kChipGap;
    const qreal valueHeight = QFontMetricsF(chipValueFont()).height();
    const qreal captionHeight = QFontMetricsF(chipCaptionFont()).height();
    const qreal top = chip.center().y() - (valueHeight + 1 + captionHeight) / 2;
    return {textLeft, top, chip.right() - kChipPadX - textLeft, valueHeight};
}

void HealthHero::paintChips(const HeroCanvas& c) const {
    const auto chips = motorChips(int(c.width));
    for (std::size_t i = 0; i < chips.size(); ++i) {
        const auto& motor = figures_.motors[i];
        const QRectF chip = chips[i];
        c.painter.setPen(Qt::NoPen);
        c.painter.setBrush(QColor(design::wellFill()));
        c.painter.drawRoundedRect(chip, kChipRadius, kChipRadius);
        const QRectF glyph(chip.left() + kChipPadX, chip.center().y() - kChipGlyph / 2, kChipGlyph, kChipGlyph);
        paintMotorGlyph(c.painter, glyph, design::accent());
        const QRectF valueBox = chipValueBox(chip);
        const QString value = QString::fromStdString(heroMotorValueText(motor));
        if (motorValueRolling(motor.name)) {
            c.painter.setFont(chipValueFont());
            c.painter.setPen(QColor(design::titleInk()));
            design::paintRollingText(
                c.painter, valueBox, Qt::AlignLeft | Qt::AlignVCenter, fromMotorTexts_.at(motor.name), value,
                design::motion::easeOut(changeMs_ / 1000, kNumberRollMs / 1000), design::motion::RollDirection::Up);
        } else {
            diagDrawFigure(c.painter, valueBox, value, chipValueFont(), design::titleInk());
        }
        const qreal captionHeight = QFontMetricsF(chipCaptionFont()).height();
        diagDrawText(c.painter, QRectF(valueBox.left(), valueBox.bottom() + 1, valueBox.width(), captionHeight),
                     motorCaption(motor), chipCaptionFont(), design::idleGrey());
    }
}

// What a frame of the change must repaint: the ring, the bricks, the knob's
// way and the rolling chip values, each only while it is still half a
// device pixel or more from where it comes to rest.
QRegion HealthHero::movingRegion() const {
    const double pixels = devicePixelRatioF();
    QRegion moving;
    const auto add = [&](const QRectF& part) { moving += part.toAlignedRect().adjusted(-1, -1, 1, 1); };
    const qreal left = kHeroPadX + kRing + kHeroGap;
    const qreal column = width() - left - kHeroPadX;
    const auto index = healthIndex(figures_);
    const double ringWay = std::abs(index.value_or(0) - shownIndex()) * ringShare() * std::numbers::pi * kRing * pixels;
    if (ringWay >= kHalfDevicePixel ||
        healthIndexNumber(index ? std::optional(shownIndex()) : std::nullopt) != healthIndexNumber(index))
        add(QRectF(kHeroPadX, (height() - kRing) / 2, kRing, kRing));
    const auto bricks = heroBricks(figures_.spread);
    for (std::size_t i = 0; i < bricks.size(); ++i)
        if (std::abs(bricks[i].height - shownBrick(i)) * kBrickRow * brickShare(i) * pixels >= kHalfDevicePixel) {
            add(QRectF(left, kHeroPadY + kVerdictRow, column, kBrickRow));
            break;
        }
    if (figures_.tMax) {
        const double to = temperatureStripPosition(figures_.tMax);
        if (std::abs(to - shownKnob()) * column * pixels >= kHalfDevicePixel) {
            const auto x = [&](double knob) {
                return std::clamp(left + knob * column, left + kKnobInset, left + column - kKnobInset);
            };
            const qreal from = x(shownKnob()), end = x(to);
            const qreal reach = kKnobRadius + kKnobLine;
            const qreal stripTop = kHeroPadY + kVerdictRow + kBrickRow + kBrickFactGap + kFactRow;
            add(QRectF(std::min(from, end) - reach, stripTop + kStripHeight / 2 - reach,
                       std::abs(end - from) + 2 * reach, 2 * reach));
        }
    }
    const auto chips = motorChips(width());
    for (std::size_t i = 0; i < chips.size(); ++i)
        if (motorValueRolling(figures_.motors[i].name)) add(chipValueBox(chips[i]));
    return moving;
}

void HealthHero::changeFrame() {
    const QRegion moving = movingRegion();
    if (!moving.isEmpty()) {
        update(lastMoving_ + moving);
        lastMoving_ = moving;
        return;
    }
    // What is left would not show: come to rest now.
    change_->stop();
    changeMs_ = kKnobChangeMs;
    update(lastMoving_);
    lastMoving_ = QRegion();
}
}  // namespace qv::app::pages
