#include "app/diagnosis/HealthHero.h"

#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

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
        update();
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
    if (animate && !design::SystemPrefs::instance().reduceMotion()) {
        changeMs_ = 0;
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
    return kHeroPadY + 28 + kBrickRow + 10 + 24 + (figures_.tMax ? kStripHeight + 4 + 22 : 0);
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

void HealthHero::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor(design::hairline()), 1));
    painter.setBrush(QColor(design::cardFill()));
    const auto look = design::currentAppearance();
    const qreal radius = look == design::Appearance::Space ? kHeroSpaceRadius
                         : look == design::Appearance::Art ? kHeroArtRadius
                                                           : kHeroRadius;
    painter.drawRoundedRect(card, radius, radius);

    const auto index = healthIndex(figures_);
    const Verdict verdict = healthVerdict(index);
    const QRectF ring(kHeroPadX + kRingWidth / 2, (height() - kRing) / 2 + kRingWidth / 2, kRing - kRingWidth,
                      kRing - kRingWidth);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(design::trackFill()), kRingWidth));
    painter.drawEllipse(ring);
    const double shown = shownIndex();
    if (index && ringShare() > 0) {
        painter.setPen(QPen(QColor(design::toneColor(verdict.tone)), kRingWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, 90 * 16, -int(shown * ringShare() * 360 * 16));
    }
    // While the ring moves its number counts along with it.
    const auto number = healthIndexNumber(index ? std::optional(shown) : std::nullopt);
    diagDrawFigure(painter, QRectF(ring.left(), ring.center().y() - 24, ring.width(), 34),
                   number ? QString::number(*number) : QStringLiteral("\u2014"),
                   design::displayFont(design::type::kHealthIndex, QFont::Bold), design::titleInk(), Qt::AlignCenter);
    const auto caption = diagCaps(design::type::kMicro, QFont::Medium);
    diagDrawText(painter, QRectF(ring.left() - 6, ring.center().y() + 10, ring.width() + 12, 14),
                 QStringLiteral("HEALTH INDEX"), caption.spacedFont(), design::idleGrey(), Qt::AlignCenter);

    const qreal left = kHeroPadX + kRing + kHeroGap;
    const qreal width = this->width() - left - kHeroPadX;
    qreal y = kHeroPadY;
    diagDrawText(painter, QRectF(left, y, width, 20), QString::fromStdString(verdict.text),
                 design::themedFont(FontDesign::Default, design::type::kHeadline, QFont::DemiBold),
                 design::toneTextColor(verdict.tone));
    y += 28;

    const auto bricks = heroBricks(figures_.spread);
    const qreal brickWidth = (width - kBrickGap * (bricks.size() - 1)) / bricks.size();
    for (std::size_t i = 0; i < bricks.size(); ++i) {
        const double share = brickShare(i);
        if (share <= 0) continue;
        const qreal h = kBrickRow * (kFlatBrick + (shownBrick(i) - kFlatBrick) * share);
        QColor fill = bricks[i].hot ? QColor(design::paletteAmber()) : QColor(design::accent());
        fill.setAlphaF(float(0.8 * share));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(left + i * (brickWidth + kBrickGap), y + kBrickRow - h, brickWidth, h), 2, 2);
    }
    y += kBrickRow + 10;

    // Each fact's value stands out in the ink colour; its suffix stays muted.
    const QFont factFont = design::themedFont(FontDesign::Default, design::type::kFootnote, QFont::Normal);
    const QFont factValueFont = design::themedFont(FontDesign::Default, design::type::kFootnote, QFont::DemiBold);
    const QFontMetricsF factMetrics(factFont), factValueMetrics(factValueFont);
    const qreal baseline = y + (16 + factMetrics.ascent() - factMetrics.descent()) / 2;
    painter.save();
    painter.setClipRect(QRectF(left, y - 2, width, 20));
    qreal x = left;
    for (const auto& fact : heroFacts(figures_)) {
        const QString value = QString::fromStdString(fact.value);
        const QString suffix = QString::fromStdString(fact.suffix);
        const qreal valueWidth = design::tabularAdvance(factValueFont, value);
        diagDrawFigure(painter,
                       QRectF(x, baseline - factValueMetrics.ascent(), valueWidth + 1, factValueMetrics.height()),
                       value, factValueFont, design::titleInk(), Qt::AlignLeft | Qt::AlignTop);
        x += valueWidth;
        painter.setFont(factFont);
        painter.setPen(QColor(design::idleGrey()));
        painter.drawText(QPointF(x, baseline), suffix);
        x += factMetrics.horizontalAdvance(suffix) + kFactSpacing;
    }
    painter.restore();
    y += 24;

    if (figures_.tMax) {
        const QRectF bar(left, y + 3, width, 6);
        QLinearGradient gradient(bar.topLeft(), bar.topRight());
        gradient.setColorAt(0, design::carshell::coldBlue());
        gradient.setColorAt(0.42, design::paletteGreen());
        gradient.setColorAt(0.72, design::paletteAmber());
        gradient.setColorAt(1, design::paletteRed());
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(bar, 3, 3);
        const qreal knob = left + shownKnob() * width;
        painter.setBrush(QColor(design::cardFill()));
        painter.setPen(QPen(QColor(design::titleInk()), 2.5));
        painter.drawEllipse(QPointF(std::clamp(knob, left + 6, left + width - 6), y + 6), 4.75, 4.75);
        y += kStripHeight + 4;
        const QFont scale = design::themedFont(FontDesign::Default, design::type::kEyebrow, QFont::Normal);
        diagDrawText(painter, QRectF(left, y, width, 14),
                     figures_.fahrenheit ? QStringLiteral("14\u00b0") : QStringLiteral("\u221210\u00b0"), scale,
                     design::mutedInk());
        diagDrawText(painter, QRectF(left, y, width, 14),
                     figures_.fahrenheit ? QStringLiteral("140\u00b0") : QStringLiteral("60\u00b0"), scale,
                     design::mutedInk(), Qt::AlignRight | Qt::AlignVCenter);
        QString middle = QString::fromStdString(temperature_ ? temperature_(figures_.tMax) : std::string());
        if (figures_.tMin && *figures_.tMin != *figures_.tMax && temperature_)
            middle += QStringLiteral(" \u00b7 min ") + QString::fromStdString(temperature_(figures_.tMin));
        diagDrawText(painter, QRectF(left, y, width, 14), middle, scale, design::titleInk(), Qt::AlignCenter);
        y += 22;
    }

    const auto chips = motorChips(this->width());
    for (std::size_t i = 0; i < chips.size(); ++i) {
        const auto& motor = figures_.motors[i];
        const QRectF chip = chips[i];
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(design::wellFill()));
        painter.drawRoundedRect(chip, kChipRadius, kChipRadius);
        const QRectF glyph(chip.left() + kChipPadX, chip.center().y() - kChipGlyph / 2, kChipGlyph, kChipGlyph);
        paintMotorGlyph(painter, glyph, design::accent());
        const qreal textLeft = glyph.right() + kChipGap;
        const qreal textWidth = chip.right() - kChipPadX - textLeft;
        const qreal valueHeight = QFontMetricsF(chipValueFont()).height();
        const qreal captionHeight = QFontMetricsF(chipCaptionFont()).height();
        const qreal top = chip.center().y() - (valueHeight + 1 + captionHeight) / 2;
        const QRectF valueBox(textLeft, top, textWidth, valueHeight);
        const QString value = QString::fromStdString(heroMotorValueText(motor));
        if (motorValueRolling(motor.name)) {
            painter.setFont(chipValueFont());
            painter.setPen(QColor(design::titleInk()));
            design::paintRollingText(
                painter, valueBox, Qt::AlignLeft | Qt::AlignVCenter, fromMotorTexts_.at(motor.name), value,
                design::motion::easeOut(changeMs_ / 1000, kNumberRollMs / 1000), design::motion::RollDirection::Up);
        } else {
            diagDrawFigure(painter, valueBox, value, chipValueFont(), design::titleInk());
        }
        diagDrawText(painter, QRectF(textLeft, top + valueHeight + 1, textWidth, captionHeight), motorCaption(motor),
                     chipCaptionFont(), design::idleGrey());
    }
}

}  // namespace qv::app::pages
