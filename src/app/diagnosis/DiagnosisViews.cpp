#include "app/diagnosis/DiagnosisViews.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "app/design/Appearance.h"
#include "app/design/CarShellColors.h"
#include "app/design/CardStyle.h"
#include "app/design/DiagnosisTypeRoles.h"
#include "app/design/Fonts.h"
#include "app/design/MotionModifiers.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TabularDigits.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/diagnosis/DiagnosisReadings.h"
#include "app/kit/Badges.h"
#include "app/kit/CardTitle.h"
#include "app/kit/Tones.h"
#include "app/kit/TyreCarShell.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

using design::FontDesign;

constexpr int kDiagnosisViewsRowPadY = 7;
constexpr int kRowSpacing = 10;
constexpr int kCardSpacing = 12;

// Hero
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

// Thermal map
constexpr qreal kWideWidth = 560;
constexpr qreal kPlateRadius = 5;

// Alert strip
constexpr qreal kColumnGap = 3;
constexpr qreal kDotsHeight = 30;
constexpr qreal kLabelHeight = 12;
constexpr int kNarrowestStrip = 180;

// State bar
constexpr qreal kBarHeight = 8;

// label ········ value  [verdict]      or, when that line does not fit:
//                 note                   label ········ value
//                                                       note
//                                                  [verdict]
class DiagRow : public QWidget {
public:
    DiagRow(const DiagRowSpec& spec, bool first, QWidget* parent) : QWidget(parent), first_(first) {
        row_ = new QHBoxLayout(this);
        row_->setContentsMargins(0, kDiagnosisViewsRowPadY, 0, kDiagnosisViewsRowPadY);
        row_->setSpacing(kRowSpacing);
        label_ = diagCapsLabel(
            QString::fromStdString(spec.label), design::type::kBody, QFont::Normal, [] { return design::idleGrey(); },
            this, design::type::kCaption);
        label_->setWordWrap(true);
        row_->addWidget(label_, 1, Qt::AlignTop);
        values_ = new QVBoxLayout;
        values_->setSpacing(1);
        value_ = diagLabel(
            QString::fromStdString(spec.value.value_or("\u2014")), design::type::kBody, QFont::DemiBold,
            [] { return design::titleInk(); }, this);
        value_->setAlignment(Qt::AlignRight);
        value_->setObjectName(QStringLiteral("qv.diagnosis.rowValue"));
        values_->addWidget(value_, 0, Qt::AlignRight);
        if (spec.note) {
            note_ = diagLabel(
                QString::fromStdString(*spec.note), design::type::kCallout, QFont::Normal,
                [] { return design::idleGrey(); }, this);
            note_->setAlignment(Qt::AlignRight);
            note_->setWordWrap(true);
            values_->addWidget(note_, 0, Qt::AlignRight);
        }
        row_->addLayout(values_);
        if (spec.verdict) {
            badge_ = new design::QVBadge(QString::fromStdString(spec.verdict->text), spec.verdict->tone, false, this);
            badge_->setObjectName(QStringLiteral("qv.diagnosis.rowVerdict"));
            row_->addWidget(badge_, 0, Qt::AlignTop);
            centreOnBadge(true);
        }
        setAccessibleName(QString::fromStdString(spec.label));
        design::repaintOnAppearanceChange(this);
    }

    // The verdict may go under the value, so the row never asks for more
    // than the label's least width and the wider of the two.
    QSize minimumSizeHint() const override {
        int right = value_->sizeHint().width();
        if (note_) right = std::max(right, note_->minimumSizeHint().width());
        if (badge_) right = std::max(right, badge_->sizeHint().width());
        return {label_->minimumSizeHint().width() + kRowSpacing + right, QWidget::minimumSizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        placeBadge();
        fitNote();
    }

    void placeBadge() {
        if (!badge_) return;
        int values = value_->sizeHint().width();
        if (note_) values = std::max(values, note_->minimumSizeHint().width());
        const bool oneLine =
            label_->minimumSizeHint().width() + values + badge_->sizeHint().width() + 2 * kRowSpacing <= width();
        if (oneLine == badgeInline_) return;
        badgeInline_ = oneLine;
        centreOnBadge(oneLine);
        row_->removeWidget(badge_);
        values_->removeWidget(badge_);
        if (oneLine)
            row_->addWidget(badge_, 0, Qt::AlignTop);
        else
            values_->addWidget(badge_, 0, Qt::AlignRight);
    }

    void paintEvent(QPaintEvent*) override {
        if (first_) return;
        QPainter painter(this);
        painter.fillRect(QRectF(0, 0, width(), 1), QColor(design::divider()));
    }

private:
    // Beside a verdict the first line of label and value sits level with the badge's text.
    void centreOnBadge(bool beside) {
        const int lift = beside ? std::max(0, (badge_->sizeHint().height() - value_->fontMetrics().height()) / 2) : 0;
        label_->setContentsMargins(0, lift, 0, 0);
        value_->setContentsMargins(0, lift, 0, 0);
    }

    // The label wraps first: the note keeps its one line while the label
    // still has its least width beside it.
    void fitNote() {
        if (!note_) return;
        const int oneLine = QFontMetrics(note_->font()).horizontalAdvance(note_->text()) + 1;
        int room = width() - label_->minimumSizeHint().width() - kRowSpacing;
        if (badge_ && badgeInline_) room -= badge_->sizeHint().width() + kRowSpacing;
        const int wanted = std::max(0, std::min(oneLine, room));
        if (note_->minimumWidth() != wanted) note_->setMinimumWidth(wanted);
    }

    bool first_;
    bool badgeInline_ = true;
    QHBoxLayout* row_;
    QVBoxLayout* values_;
    QLabel* label_;
    QLabel* value_;
    QLabel* note_ = nullptr;
    QWidget* badge_ = nullptr;
};

QColor tempToneColor(TempTone tone) {
    switch (tone) {
        case TempTone::Cold:
            return design::carshell::coldBlue();
        case TempTone::Ok:
            return design::paletteGreen();
        case TempTone::Warm:
            return design::paletteAmber();
        case TempTone::Hot:
            return design::paletteRed();
        case TempTone::None:
            break;
    }
    return design::mutedInk();
}

void drawText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& color,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, align, text);
}

// A figure that changes in place: its digits keep one width.
void drawFigure(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& color,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    painter.setFont(font);
    painter.setPen(color);
    design::drawTabularText(painter, box, align, text);
}

}  // namespace

design::StyledLabel* diagLabel(const QString& text, qreal size, QFont::Weight weight,
                               std::function<design::Color()> color, QWidget* parent) {
    return design::plainTextLabel(text, size, weight, std::move(color), parent);
}

design::TextStyle diagCaps(qreal size, QFont::Weight weight, std::optional<qreal> artSize) {
    if (design::currentAppearance() != design::Appearance::Art)
        return design::TextStyle{design::themedFont(FontDesign::Default, size, weight)};
    const qreal art = artSize.value_or(size);
    return design::TextStyle{design::themedFont(FontDesign::Monospaced, art, weight), 0.08 * art, true};
}

design::StyledLabel* diagCapsLabel(const QString& text, qreal size, QFont::Weight weight,
                                   std::function<design::Color()> color, QWidget* parent,
                                   std::optional<qreal> artSize) {
    auto* label = new design::StyledLabel(
        text, [=] { return diagCaps(size, weight, artSize); }, std::move(color), parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

DiagRowList::DiagRowList(QWidget* parent) : QWidget(parent) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
}

void DiagRowList::setRows(const DiagRows& rows) {
    rows_ = rows;
    while (auto* item = column_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) column_->addWidget(new DiagRow(rows[i], i == 0, this));
}

QWidget* rowsCard(const QString& title, const std::optional<QString>& note, const DiagRows& rows,
                  const std::optional<std::string>& footnote) {
    auto* card = new design::Card(true);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kCardSpacing);
    column->addWidget(new design::QVCardTitle(title, note, card));
    auto* list = new DiagRowList(card);
    list->setRows(rows);
    column->addWidget(list);
    if (footnote) {
        auto* text = diagCapsLabel(
            QString::fromStdString(*footnote), design::type::kCallout, QFont::Normal, [] { return design::idleGrey(); },
            card);
        text->setWordWrap(true);
        column->addWidget(text);
    }
    card->setAccessibleName(title);
    return card;
}

// ---- hero --------------------------------------------------------------------
//
//   ( 85 )   worth keeping an eye on
//   HEALTH   ▂▅▃▇▂▄ … 24 bricks
//   INDEX    19 mV cell spread   41.8 kWh in the pack   0.14 kW at rest
//            [−10° ────●──── 60°]
//            (⚙ 12 kW  Front · 34 °C)  (⚙ idle  Rear)

namespace {

// The entrance: the ring sweeps over 0.8 s; brick i rises over 0.5 s after i × 45 ms.
constexpr double kRingSweepMs = 800;
constexpr double kBrickRiseMs = 500;
constexpr double kBrickDelayMs = 45;
constexpr double kFlatBrick = 0.06;
constexpr std::size_t kBrickCount = 24;
constexpr double kEntranceMs = kBrickRiseMs + kBrickDelayMs * (kBrickCount - 1);
// Later changes: the ring, its number and the bricks over 0.45 s, the knob over 0.6 s.
constexpr double kIndexChangeMs = 450;
constexpr double kKnobChangeMs = 600;
// A chip's new value rolls in over the old one, counting up.
constexpr double kNumberRollMs = 350;

double easeInOut(double x) {
    const double t = std::clamp(x, 0.0, 1.0);
    return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
}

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
    // The same figures again (a rebuild with nothing new): nothing moves.
    if (figures == figures_ && !fromBricks_.empty()) {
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

double HealthHero::shownIndex() const {
    const double to = healthIndex(figures_).value_or(0);
    return fromIndex_ + (to - fromIndex_) * easeInOut(changeMs_ / kIndexChangeMs);
}

double HealthHero::shownBrick(std::size_t brick) const {
    const auto bricks = heroBricks(figures_.spread);
    const double to = brick < bricks.size() ? bricks[brick].height : 0;
    const double from = brick < fromBricks_.size() ? fromBricks_[brick] : to;
    return from + (to - from) * easeInOut(changeMs_ / kIndexChangeMs);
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
    return fromKnob_ + (to - fromKnob_) * easeInOut(changeMs_ / kKnobChangeMs);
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
    drawFigure(painter, QRectF(ring.left(), ring.center().y() - 24, ring.width(), 34),
               number ? QString::number(*number) : QStringLiteral("\u2014"),
               design::displayFont(design::type::kHealthIndex, QFont::Bold), design::titleInk(), Qt::AlignCenter);
    const auto caption = diagCaps(design::type::kMicro, QFont::Medium);
    drawText(painter, QRectF(ring.left() - 6, ring.center().y() + 10, ring.width() + 12, 14),
             QStringLiteral("HEALTH INDEX"), caption.spacedFont(), design::idleGrey(), Qt::AlignCenter);

    const qreal left = kHeroPadX + kRing + kHeroGap;
    const qreal width = this->width() - left - kHeroPadX;
    qreal y = kHeroPadY;
    drawText(painter, QRectF(left, y, width, 20), QString::fromStdString(verdict.text),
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
        drawFigure(painter, QRectF(x, baseline - factValueMetrics.ascent(), valueWidth + 1, factValueMetrics.height()),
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
        drawText(painter, QRectF(left, y, width, 14),
                 figures_.fahrenheit ? QStringLiteral("14\u00b0") : QStringLiteral("\u221210\u00b0"), scale,
                 design::mutedInk());
        drawText(painter, QRectF(left, y, width, 14),
                 figures_.fahrenheit ? QStringLiteral("140\u00b0") : QStringLiteral("60\u00b0"), scale,
                 design::mutedInk(), Qt::AlignRight | Qt::AlignVCenter);
        QString middle = QString::fromStdString(temperature_ ? temperature_(figures_.tMax) : std::string());
        if (figures_.tMin && *figures_.tMin != *figures_.tMax && temperature_)
            middle += QStringLiteral(" \u00b7 min ") + QString::fromStdString(temperature_(figures_.tMin));
        drawText(painter, QRectF(left, y, width, 14), middle, scale, design::titleInk(), Qt::AlignCenter);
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
            drawFigure(painter, valueBox, value, chipValueFont(), design::titleInk());
        }
        drawText(painter, QRectF(textLeft, top + valueHeight + 1, textWidth, captionHeight), motorCaption(motor),
                 chipCaptionFont(), design::idleGrey());
    }
}

// ---- thermal map --------------------------------------------------------------

ThermalReading blendThermal(const ThermalReading& from, const ThermalReading& to, double progress) {
    const auto blend = [progress](const std::optional<double>& a, const std::optional<double>& b) {
        return a && b ? std::optional(*a + (*b - *a) * progress) : b;
    };
    ThermalReading out = to;
    out.pack = blend(from.pack, to.pack);
    out.packMin = blend(from.packMin, to.packMin);
    for (std::size_t i = 0; i < out.motors.size(); ++i) {
        if (!from.motors[i] || !to.motors[i]) continue;
        out.motors[i] = std::pair(blend(from.motors[i]->first, to.motors[i]->first),
                                  blend(from.motors[i]->second, to.motors[i]->second));
    }
    return out;
}

ThermalMapView::ThermalMapView(QWidget* parent) : QWidget(parent), change_(new QVariantAnimation(this)) {
    setAccessibleName(QStringLiteral("thermal-component-map"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // New figures count from the old ones on the hero's timing.
    change_->setStartValue(0.0);
    change_->setEndValue(kIndexChangeMs);
    change_->setDuration(int(kIndexChangeMs));
    connect(change_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        changeMs_ = value.toDouble();
        update();
    });
    design::repaintOnAppearanceChange(this);
}

void ThermalMapView::setReading(ThermalReading reading, std::function<std::string(double)> temperature,
                                std::optional<ThermalReading> from) {
    change_->stop();
    reading_ = std::move(reading);
    temperature_ = std::move(temperature);
    from_.reset();
    if (from && *from != reading_ && !design::SystemPrefs::instance().reduceMotion()) {
        from_ = std::move(from);
        changeMs_ = 0;
        change_->start();
    }
    updateGeometry();
    update();
}

ThermalReading ThermalMapView::shown() const {
    if (!from_ || change_->state() != QAbstractAnimation::Running) return reading_;
    return blendThermal(*from_, reading_, easeInOut(changeMs_ / kIndexChangeMs));
}

int ThermalMapView::heightForWidth(int width) const { return width >= kWideWidth ? 280 : 500; }

void ThermalMapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The arrangement follows the width; the height follows the arrangement.
    if (const int wanted = heightForWidth(width()); height() != wanted) setFixedHeight(wanted);
}
QSize ThermalMapView::sizeHint() const { return {int(kWideWidth), 280}; }

void ThermalMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool wide = width() >= kWideWidth;
    const qreal frameWidth = wide ? std::min<qreal>(width(), kWideWidth) : std::min<qreal>(width(), 250);
    const qreal s = wide ? frameWidth / 440 : frameWidth / 220;
    design::CarShellLook look;
    look.thermal = true;
    look.pack = tempToneColor(classifyTemperature(reading_.pack, TempKind::Pack));
    const bool split = reading_.motors[2] || reading_.motors[3];
    for (std::size_t i = 0; i < 4; ++i) {
        if (!reading_.motors[i] || (i == 1 && split)) continue;
        look.motors[i] = tempToneColor(motorTempTone(reading_.motors[i]->first, reading_.motors[i]->second));
    }
    // Design space to widget: centred, and lying with the front to the left when wide.
    QTransform toWidget;
    toWidget.translate(width() / 2.0, height() / 2.0);
    if (wide) toWidget.rotate(-90);
    toWidget.scale(s, s);
    toWidget.translate(-110, -220);
    painter.save();
    painter.setTransform(toWidget);
    design::paintCarShell(painter, QRectF(0, 0, 220, 440), look);
    painter.restore();

    const auto text = [&](std::optional<double> celsius) {
        return QString::fromStdString(celsius && temperature_ ? temperature_(*celsius) : std::string("\u2014"));
    };
    const auto plate = [&](const QRectF& designRect, const QString& caption, const QString& main, const QString& sub,
                           bool pack) {
        const QPointF centre = toWidget.map(designRect.center());
        const qreal plateWidth = (wide ? (pack ? 137 : 68) : designRect.width()) - 8;
        const QFont captionFont = design::themedFont(
            FontDesign::Default, (pack ? design::type::kPackPlateCaption : design::type::kMotorPlateCaption) * s,
            QFont::Medium);
        const QFont mainFont = design::displayFont(
            (pack ? design::type::kPackPlateFigure : design::type::kMotorPlateFigure) * s, QFont::Bold);
        const QFont subFont = design::themedFont(FontDesign::Default, design::type::kPlateNote * s, QFont::Normal);
        const qreal h = QFontMetricsF(captionFont).height() + QFontMetricsF(mainFont).height() +
                        (sub.isEmpty() ? 0 : QFontMetricsF(subFont).height()) + 10 * s;
        const QRectF box(centre.x() - plateWidth * s / 2, centre.y() - h / 2, plateWidth * s, h);
        painter.setPen(Qt::NoPen);
        painter.setBrush(design::carshell::plateFill());
        painter.drawRoundedRect(box, kPlateRadius * s, kPlateRadius * s);
        qreal y = box.top() + 5 * s;
        const QColor white = design::pureWhite();
        for (const auto& [line, font] :
             {std::pair(caption, captionFont), std::pair(main, mainFont), std::pair(sub, subFont)}) {
            if (line.isEmpty()) continue;
            const qreal lh = QFontMetricsF(font).height();
            drawText(painter, QRectF(box.left(), y, box.width(), lh), line, font, white, Qt::AlignCenter);
            y += lh;
        }
    };
    const ThermalReading figures = shown();
    plate(design::kCarShellPack, QStringLiteral("Battery pack"), text(figures.pack),
          figures.packMin ? QStringLiteral("Min ") + text(figures.packMin) : QString(), true);
    const QString captions[] = {QStringLiteral("Front"), QStringLiteral("Rear"), QStringLiteral("Rear L"),
                                QStringLiteral("Rear R")};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!figures.motors[i] || (i == 1 && split)) continue;
        const auto [stator, heatSink] = *figures.motors[i];
        if (stator)
            plate(design::kCarShellMotors[i], captions[i], text(stator),
                  heatSink ? QStringLiteral("inv ") + text(heatSink) : QString(), false);
        else
            plate(design::kCarShellMotors[i], captions[i], text(heatSink), QStringLiteral("inverter"), false);
    }
}

// ---- thermal legend -------------------------------------------------------------
//
//   ▢ cold  ▢ normal  ▢ warm  ▢ hot   pack ok under 35°, motors under 70°

namespace {

constexpr qreal kSwatch = 10;
constexpr qreal kSwatchGap = 5;
constexpr qreal kLegendSpacing = 12;
constexpr qreal kLegendLineGap = 5;

struct LegendTone {
    TempTone tone;
    double opacity;
};
constexpr LegendTone kLegendTones[] = {
    {TempTone::Cold, 0.55}, {TempTone::Ok, 0.38}, {TempTone::Warm, 0.55}, {TempTone::Hot, 0.62}};

design::TextStyle legendStyle() { return diagCaps(design::type::kFootnote, QFont::Normal); }
qreal legendLine() { return std::max(kSwatch, QFontMetricsF(legendStyle().spacedFont()).height()); }

}  // namespace

ThermalLegend::ThermalLegend(QString limits, QWidget* parent) : QWidget(parent), limits_(std::move(limits)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("cold, normal, warm, hot; ") + limits_);
    setFixedHeight(int(std::ceil(legendLine())));
    design::repaintOnAppearanceChange(this);
}

qreal ThermalLegend::swatchesWidth() const {
    const auto style = legendStyle();
    const QFontMetricsF metrics(style.spacedFont());
    qreal width = 0;
    for (const auto& tone : kLegendTones)
        width += kSwatch + kSwatchGap +
                 metrics.horizontalAdvance(style.apply(QString::fromStdString(tempToneName(tone.tone))));
    return width + kLegendSpacing * (std::size(kLegendTones) - 1);
}

int ThermalLegend::heightForWidth(int width) const {
    const auto style = legendStyle();
    const qreal one = swatchesWidth() + kLegendSpacing + style.advance(limits_);
    return int(std::ceil(one <= width ? legendLine() : 2 * legendLine() + kLegendLineGap));
}

QSize ThermalLegend::sizeHint() const {
    return {int(swatchesWidth()) + 240, heightForWidth(int(swatchesWidth()) + 240)};
}
QSize ThermalLegend::minimumSizeHint() const { return {int(std::ceil(swatchesWidth())), int(legendLine())}; }

void ThermalLegend::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (const int wanted = heightForWidth(width()); height() != wanted) setFixedHeight(wanted);
}

void ThermalLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto style = legendStyle();
    const QFont font = style.spacedFont();
    const QFontMetricsF metrics(font);
    const QString limits = style.apply(limits_);
    const qreal swatches = swatchesWidth();
    const qreal line = legendLine();
    const bool oneLine = swatches + kLegendSpacing + metrics.horizontalAdvance(limits) <= width();
    const qreal total = oneLine ? swatches + kLegendSpacing + metrics.horizontalAdvance(limits) : swatches;
    qreal x = (width() - total) / 2;
    const QColor ink = design::idleGrey();
    QColor border = design::titleInk();
    border.setAlphaF(design::currentAppearance() == design::Appearance::Space ? 0.09f : 0.06f);
    for (const auto& tone : kLegendTones) {
        QColor fill = tempToneColor(tone.tone);
        fill.setAlphaF(float(tone.opacity));
        const QRectF swatch(x + 0.5, (line - kSwatch) / 2 + 0.5, kSwatch - 1, kSwatch - 1);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(swatch, 3, 3);
        x += kSwatch + kSwatchGap;
        const QString name = style.apply(QString::fromStdString(tempToneName(tone.tone)));
        drawText(painter, QRectF(x, 0, metrics.horizontalAdvance(name) + 1, line), name, font, ink);
        x += metrics.horizontalAdvance(name) + kLegendSpacing;
    }
    const QRectF limitsBox =
        oneLine ? QRectF(x, 0, width() - x, line) : QRectF(0, line + kLegendLineGap, width(), line);
    drawText(painter, limitsBox, limits, font, ink,
             oneLine ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignHCenter | Qt::AlignVCenter);
}

// ---- alert strip ---------------------------------------------------------------

AlertStrip::AlertStrip(std::function<void()> open, QWidget* parent) : QWidget(parent), open_(std::move(open)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(kDotsHeight + kLabelHeight + 3));
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    design::repaintOnAppearanceChange(this);
}

void AlertStrip::setDays(std::vector<AlertDay> days) {
    days_ = std::move(days);
    update();
}

QSize AlertStrip::sizeHint() const { return {400, height()}; }
// The columns narrow with the width: the strip never widens the page.
QSize AlertStrip::minimumSizeHint() const { return {kNarrowestStrip, height()}; }

int AlertStrip::dayAt(QPointF point) const {
    if (days_.empty() || width() <= 0) return -1;
    const int index = int(point.x() / (width() / qreal(days_.size())));
    return index >= 0 && index < int(days_.size()) ? index : -1;
}

void AlertStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (days_.empty()) return;
    const qreal column = (width() - kColumnGap * (days_.size() - 1)) / days_.size();
    const int dot = alertDotDiameter(width());
    const QFont labelFont = design::themedFont(FontDesign::Default, design::type::kCompactNote, QFont::Normal);
    for (std::size_t i = 0; i < days_.size(); ++i) {
        const auto& day = days_[i];
        const qreal x = i * (column + kColumnGap);
        const qreal cx = x + column / 2;
        painter.setPen(Qt::NoPen);
        if (day.items.empty()) {
            painter.setBrush(QColor(design::divider()));
            painter.drawEllipse(QPointF(cx, kDotsHeight - 2), 2, 2);
        } else {
            qreal y = kDotsHeight - dot / 2.0;
            for (std::size_t k = 0; k < std::min<std::size_t>(day.items.size(), 4); ++k) {
                const auto tone = alertDotTone(day.items[k].severity);
                QColor fill = design::toneColor(tone.tone);
                fill.setAlphaF(float(tone.opacity));
                painter.setBrush(fill);
                painter.drawEllipse(QPointF(cx, y), dot / 2.0, dot / 2.0);
                y -= dot + 2;
            }
            if (day.items.size() > 4)
                drawText(painter, QRectF(x - 4, 0, column + 8, 10), QStringLiteral("+%1").arg(day.items.size() - 4),
                         design::themedFont(FontDesign::Default, design::type::kMicro, QFont::Normal),
                         design::idleGrey(), Qt::AlignCenter);
        }
        drawText(painter, QRectF(x - 6, kDotsHeight + 3, column + 12, kLabelHeight),
                 QString::fromStdString(alertDayLabel(day)), labelFont, design::idleGrey(), Qt::AlignCenter);
    }
}

void AlertStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && dayAt(event->position()) >= 0 && open_) open_();
}

bool AlertStrip::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = dayAt(help->pos());
        if (index >= 0)
            QToolTip::showText(help->globalPos(),
                               design::plainToolTip(QString::fromStdString(alertDaySummary(days_[std::size_t(index)]))),
                               this);
        return true;
    }
    return QWidget::event(event);
}

// ---- state bar -----------------------------------------------------------------

StateBar::StateBar(const StateShares& shares, QWidget* parent) : QWidget(parent), shares_(shares) {
    setFixedHeight(int(kBarHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setToolTip(QStringLiteral("online \u00b7 asleep \u00b7 offline"));
    setAccessibleName(QStringLiteral("Online %1 percent, asleep %2 percent, offline %3 percent")
                          .arg(shares.online)
                          .arg(shares.asleep)
                          .arg(shares.offline));
    design::repaintOnAppearanceChange(this);
}

QSize StateBar::sizeHint() const { return {300, int(kBarHeight)}; }

void StateBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(rect()), kBarHeight / 2, kBarHeight / 2);
    painter.setClipPath(capsule);
    painter.fillRect(rect(), QColor(design::trackFill()));
    qreal x = 0;
    const auto part = [&](int percent, QColor color) {
        const qreal w = std::max(percent, 0) * width() / 100.0;
        painter.fillRect(QRectF(x, 0, w, height()), color);
        x += w;
    };
    part(shares_.online, design::paletteGreen());
    part(shares_.asleep, design::titleInk(0.35));
    QColor offline = design::paletteRed();
    offline.setAlphaF(0.7f);
    part(shares_.offline, offline);
}

}  // namespace qv::app::pages
