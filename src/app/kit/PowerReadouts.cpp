#include "app/kit/PowerReadouts.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>
#include <cmath>

#include "app/design/Colors.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/PowerReadoutColors.h"
#include "app/design/Spacing.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"

namespace qv::design {

namespace {
using namespace qv::design;

constexpr int kFillMotionMs = 500;
constexpr double kFillHalfDevicePixel = 0.5;
constexpr qreal kFillBleed = 2;  // the fill's antialiased rounded ends
constexpr qreal kSegmentGap = design::spacing::kTight;
constexpr qreal kSegmentRadius = 7;
constexpr qreal kSegmentPadding = 8;
constexpr int kPopoverPadding = 12;
constexpr int kPopoverSpacing = design::spacing::kSnug;
constexpr int kDividerPadding = 2;

Color ink() { return design::titleInk(); }
Color muted() { return design::mutedInk(); }
Color grey() { return design::idleGrey(); }
Color blue(double opacity = 1) { return design::accent(opacity); }
Color greenInk() { return design::goodInk(); }
QColor white(double opacity) {
    QColor color = design::pureWhite();
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}
QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

QLabel* plainLabel(const QString& text, const QFont& font, const QColor& color) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// The popover's rule between the motors and the rest: one point in the border colour.
class Divider : public QWidget {
public:
    Divider() {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(design::kitBorder())); }
};

// "estimated": a small capsule beside the heading.
class EstimatedBadge : public QWidget {
public:
    EstimatedBadge() { setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); }
    QSize sizeHint() const override {
        const QFontMetricsF metrics(badgeFont());
        return {qCeil(metrics.horizontalAdvance(badgeText()) + 2 * kPaddingX), qCeil(metrics.height() + 2 * kPaddingY)};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(design::wellFill()));
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        painter.setFont(badgeFont());
        painter.setPen(QColor(design::subtitleInk()));
        painter.drawText(rect(), Qt::AlignCenter, badgeText());
    }

private:
    static constexpr qreal kPaddingX = 4;
    static constexpr qreal kPaddingY = 1;
    static QString badgeText() { return QStringLiteral("estimated"); }
    static QFont badgeFont() { return themedFont(FontDesign::Default, design::type::kBadge, QFont::DemiBold); }
};

// A bar's caption: its type and ink are asked again at each change of the
// appearance and of the bar's look, so neither outlives them.
StyledLabel* caption(const QString& text, const bool& onAccent, const bool& big, QWidget* parent) {
    return new StyledLabel(
        text,
        [&big] {
            return TextStyle{
                themedFont(FontDesign::Default, big ? design::type::kEyebrow : design::type::kBadge, QFont::DemiBold),
                0.6, true};
        },
        [&onAccent] { return onAccent ? Color(white(0.75)) : muted(); }, parent);
}
}  // namespace

// ---- the breakdown popover --------------------------------------------------

AuxBreakdownPopover::AuxBreakdownPopover(const Aux& aux, const std::vector<MotorLane>& lanes, QWidget* parent)
    : QFrame(parent, Qt::Popup) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(kWidth);
    auto content = auxBreakdownContent(aux, lanes);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPopoverPadding, kPopoverPadding, kPopoverPadding, kPopoverPadding);
    column->setSpacing(kPopoverSpacing);

    auto heading = [](const QString& text) {
        QFont font = themedFont(FontDesign::Default, design::type::kMicro, QFont::Bold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        return plainLabel(text.toUpper(), font, grey());
    };
    auto addRow = [&](const AuxBreakdownRow& row) {
        auto* line = new QHBoxLayout;
        line->setSpacing(12);
        QColor color = row.on ? QColor(ink()) : QColor(muted());
        line->addWidget(plainLabel(QString::fromStdString(row.label),
                                   themedFont(FontDesign::Default, design::type::kFootnote, QFont::Normal), color));
        line->addStretch(1);
        line->addWidget(plainLabel(QString::fromStdString(row.value),
                                   themedFont(FontDesign::Default, design::type::kFootnote, QFont::DemiBold), color));
        column->addLayout(line);
    };

    if (!content.motors.empty()) {
        column->addWidget(heading(QStringLiteral("Motors")));
        for (const auto& row : content.motors) addRow(row);
        column->addSpacing(kDividerPadding);
        column->addWidget(new Divider);
        column->addSpacing(kDividerPadding);
    }
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(heading(QStringLiteral("Everything but the motors")));
    header->addWidget(new EstimatedBadge, 0, Qt::AlignVCenter);
    header->addStretch(1);
    column->addLayout(header);
    for (const auto& row : content.rows) addRow(row);
    auto* footnote = plainLabel(QString::fromStdString(content.footnote),
                                themedFont(FontDesign::Default, design::type::kCompactNote, QFont::Normal), grey());
    footnote->setWordWrap(true);
    column->addWidget(footnote);
}

void AuxBreakdownPopover::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(design::cardFill()));
}

void AuxBreakdownPopover::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    emit dismissed();
}

// ---- the kW figure ------------------------------------------------------------

PowerFigure::PowerFigure(QWidget* parent) : QWidget(parent) {
    setAccessibleDescription(QStringLiteral("Shows the estimated split of everything but the motors"));
    repaintOnAppearanceChange(this);
    setState(std::nullopt, std::nullopt, false, false);
}

QFont PowerFigure::figureFont() const {
    return big_ ? displayFont(design::type::kFigureMedium, QFont::Bold)
                : systemFont(design::type::kBody, QFont::DemiBold);
}

void PowerFigure::setState(std::optional<double> power, std::optional<Aux> aux, bool onAccent, bool big) {
    // The same reading again (each answer while nothing moves) neither lays
    // the row out nor repaints it.
    if (stateSet_ && power == power_ && aux == aux_ && onAccent == onAccent_ && big == big_) return;
    stateSet_ = true;
    const bool sized = big == big_ && powerFigureText(power) == text_.toStdString();
    power_ = power;
    aux_ = aux;
    onAccent_ = onAccent;
    big_ = big;
    text_ = QString::fromStdString(powerFigureText(power));
    setAccessibleName(text_);
    bool active = auxBreakdownActive(aux_, false);
    setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!active && state_.open) {
        state_.dismiss();
        follow();
    }
    if (!sized) updateGeometry();
    update();
}

QSize PowerFigure::sizeHint() const {
    QFontMetricsF metrics(figureFont());
    qreal least = big_ ? 92 : 58;
    return QSize(qCeil(std::max(least, metrics.horizontalAdvance(text_))), qCeil(metrics.height() + 3));
}

void PowerFigure::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    bool regen = powerRegenerating(power_);
    QColor color = regen ? QColor(onAccent_ ? design::power::regenFigureOnAccent() : greenInk())
                         : (onAccent_ ? white(1) : QColor(ink()));
    painter.setFont(figureFont());
    painter.setPen(color);
    QFontMetricsF metrics(figureFont());
    QRectF textRect(0, 0, width(), metrics.height());
    painter.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, text_);
    if (!powerFigureUnderlined(aux_)) return;
    qreal textWidth = metrics.horizontalAdvance(text_);
    QPen pen(withOpacity(onAccent_ ? white(1) : QColor(ink()), 0.55), 1, Qt::CustomDashLine, Qt::FlatCap,
             Qt::MiterJoin);
    pen.setDashPattern({1.5, 2.5});
    painter.setPen(pen);
    qreal y = metrics.height() + 1.5;
    painter.drawLine(QPointF(width() - textWidth, y), QPointF(width(), y));
}

void PowerFigure::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (!auxBreakdownActive(aux_, false)) return;
    state_.enter();
    follow();
}

void PowerFigure::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (!auxBreakdownActive(aux_, false)) return;
    state_.leave();
    follow();
}

void PowerFigure::mousePressEvent(QMouseEvent* event) {
    if (!auxBreakdownActive(aux_, false)) return QWidget::mousePressEvent(event);
    state_.click();
    follow();
}

void PowerFigure::follow() {
    if (state_.open && !popover_ && aux_) {
        popover_ = new AuxBreakdownPopover(*aux_, {}, this);
        connect(popover_, &AuxBreakdownPopover::dismissed, this, [this] {
            popover_ = nullptr;
            state_.dismiss();
        });
        popover_->adjustSize();
        QPoint below = mapToGlobal(QPoint(width() / 2 - popover_->width() / 2, height() + 4));
        popover_->move(below);
        popover_->show();
    } else if (!state_.open && popover_) {
        AuxBreakdownPopover* closing = popover_;
        popover_ = nullptr;
        closing->close();
    }
}

// ---- the power bar ------------------------------------------------------------

class PowerBar::Track : public QWidget {
public:
    explicit Track(QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        motion_.setDuration(kFillMotionMs);
        motion_.setEasingCurve(QEasingCurve::InOutQuad);
        setObjectName(QStringLiteral("qv.powerTrack"));
        connect(&motion_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            shownFraction_ = value.toDouble();
            // A step under half a device pixel waits for a later one.
            if (std::abs(shownFraction_ - drawnFraction_) * width() * devicePixelRatioF() >= kFillHalfDevicePixel)
                followFill();
        });
        connect(&motion_, &QAbstractAnimation::finished, this, [this] { followFill(); });
        repaintOnAppearanceChange(this);
    }

    void setState(std::optional<double> power, double scale, bool onAccent, bool big) {
        // The same reading again starts no motion and paints nothing.
        if (stateSet_ && power == power_ && scale == scale_ && onAccent == onAccent_ && big == big_) return;
        // A new look or a fill that changes side repaints the whole track;
        // otherwise the frames repaint the fill alone.
        const bool restyled =
            !stateSet_ || onAccent != onAccent_ || big != big_ || powerRegenerating(power) != powerRegenerating(power_);
        stateSet_ = true;
        scale_ = scale;
        power_ = power;
        onAccent_ = onAccent;
        big_ = big;
        setFixedHeight(big ? 20 : 14);
        double fraction = powerFillFraction(power, scale);
        motion_.stop();
        if (restyled) update();
        if (SystemPrefs::instance().reduceMotion() || !isVisible()) {
            shownFraction_ = fraction;
            followFill();
        } else {
            motion_.setStartValue(shownFraction_);
            motion_.setEndValue(fraction);
            motion_.start();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal w = width();
        const qreal h = big_ ? 16 : 10;
        const qreal top = (height() - h) / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(onAccent_ ? white(0.18) : QColor(design::trackFill()));
        painter.drawRoundedRect(QRectF(0, top, w, h), h / 2, h / 2);

        const qreal length = shownFraction_ * w;
        if (length > 0) {
            bool regen = powerRegenerating(power_);
            QRectF fill(regen ? w / 2 - length : w / 2, top, length, h);
            QLinearGradient gradient(fill.topLeft(), fill.topRight());
            auto [first, second] = colours(regen);
            gradient.setColorAt(0, first);
            gradient.setColorAt(1, second);
            painter.setBrush(gradient);
            painter.drawRoundedRect(fill, std::min(h / 2, length / 2), h / 2);
        }

        painter.setBrush(onAccent_ ? white(0.7) : QColor(muted()));
        painter.drawRect(QRectF(w / 2 - 1, top - 2, 2, h + 4));
    }

private:
    // The fill's gradient spans its length, so a frame repaints the whole
    // fill as it was and as it is, with the centre mark over it.
    void followFill() {
        const qreal w = width();
        const qreal h = big_ ? 16 : 10;
        const qreal top = (height() - h) / 2;
        const qreal length = std::max(shownFraction_, drawnFraction_) * w;
        const QRectF fill(powerRegenerating(power_) ? w / 2 - length : w / 2, top, length, h);
        const QRectF mark(w / 2 - 1, top - 2, 2, h + 4);
        update((fill | mark).adjusted(-kFillBleed, -kFillBleed, kFillBleed, kFillBleed).toAlignedRect());
        drawnFraction_ = shownFraction_;
    }

    std::pair<QColor, QColor> colours(bool regen) const {
        bool spaceAccent = currentAppearance() == Appearance::Space && big_ && onAccent_;
        if (regen) {
            if (spaceAccent) return {design::power::spaceRegenStart(), blue()};
            if (onAccent_) return {design::power::regenOnAccent(), white(1)};
            return {paletteGreen(), blue()};
        }
        if (spaceAccent) return {blue(), design::power::spaceDrawEnd()};
        if (onAccent_) return {white(1), design::power::drawEndOnAccent()};
        return {blue(), paletteAmber()};
    }

    bool stateSet_ = false;
    std::optional<double> power_;
    double scale_ = 0;
    bool onAccent_ = false;
    bool big_ = false;
    double shownFraction_ = 0;
    double drawnFraction_ = 0;
    QVariantAnimation motion_;
};

// The row is built once: a new reading only restyles it, never replaces a
// shown widget.
PowerBar::PowerBar(QWidget* parent) : QWidget(parent) {
    track_ = new Track(this);
    figure_ = new PowerFigure(this);
    regen_ = caption(QStringLiteral("regen"), onAccent_, big_, this);
    powerCaption_ = caption(QStringLiteral("power"), onAccent_, big_, this);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->addWidget(regen_, 0, Qt::AlignVCenter);
    row_->addWidget(track_, 1, Qt::AlignVCenter);
    row_->addWidget(powerCaption_, 0, Qt::AlignVCenter);
    row_->addWidget(figure_, 0, Qt::AlignVCenter);
    setState(std::nullopt, 60, false, std::nullopt, false);
}

void PowerBar::setState(std::optional<double> power, double scale, bool onAccent, std::optional<Aux> aux, bool big) {
    if (onAccent != onAccent_ || big != big_) {
        onAccent_ = onAccent;
        big_ = big;
        regen_->restyle();
        powerCaption_->restyle();
    }
    // Spacing set again, even the same, would lay the strip out anew.
    if (const int spacing = big ? 10 : 8; row_->spacing() != spacing) row_->setSpacing(spacing);
    track_->setState(power, scale, onAccent, big);
    figure_->setState(power, aux, onAccent, big);
}

// ---- the split bar ------------------------------------------------------------

MotorSplitBar::MotorSplitBar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Power by motor"));
    motion_.setDuration(kFillMotionMs);
    motion_.setEasingCurve(QEasingCurve::InOutQuad);
    motion_.setStartValue(0.0);
    motion_.setEndValue(1.0);
    repaintOnAppearanceChange(this);
}

void MotorSplitBar::setState(std::vector<MotorSegment> segments, bool onAccent, bool big) {
    if (stateSet_ && segments == segments_ && onAccent == onAccent_ && big == big_) return;
    stateSet_ = true;
    segments_ = std::move(segments);
    onAccent_ = onAccent;
    big_ = big;
    setFixedHeight(big ? 40 : 30);
    shownShares_ = motorSegmentShares(segments_);
    update();
}

void MotorSplitBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::size_t count = segments_.size();
    const qreal room = count ? width() - kSegmentGap * (count - 1) : width();
    QFont labelFont =
        themedFont(FontDesign::Default, big_ ? design::type::kCaption : design::type::kMicro, QFont::Bold);
    QFont valueFont = big_ ? displayFont(design::type::kLargeInput, QFont::DemiBold)
                           : systemFont(design::type::kCaption, QFont::DemiBold);
    qreal x = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& segment = segments_[i];
        qreal w = shownShares_[i] * room;
        QRectF box(x, 0, w, height());
        x += w + kSegmentGap;

        QColor background;
        QColor text;
        if (segment.idle) {
            background = onAccent_ ? white(0.1) : QColor(design::wellFill());
            text = onAccent_ ? white(1) : QColor(segment.regen ? greenInk() : ink());
        } else if (segment.regen) {
            background = onAccent_ ? QColor(design::power::regenOnAccent(0.35)) : withOpacity(paletteGreen(), 0.2);
            text = onAccent_ ? white(1) : QColor(greenInk());
        } else {
            background = onAccent_ ? white(0.16) : QColor(design::accentTile());
            text = onAccent_ ? white(1) : QColor(ink());
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(background);
        painter.drawRoundedRect(box, kSegmentRadius, kSegmentRadius);

        painter.save();
        painter.setOpacity(segment.idle ? 0.8 : 1);
        QRectF inner = box.adjusted(kSegmentPadding, 0, -kSegmentPadding, 0);
        painter.setClipRect(box);
        const QString label = QString::fromStdString(segment.label);
        const QString value = QString::fromStdString(motorSegmentText(segment));
        const SegmentTextFit fit = fitSegmentText(inner.width(), QFontMetricsF(labelFont).horizontalAdvance(label),
                                                  QFontMetricsF(valueFont).horizontalAdvance(value));
        if (fit.showLabel) {
            painter.setPen(withOpacity(text, 0.85));
            painter.setFont(labelFont);
            painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, label);
        }
        if (fit.showValue) {
            QFont fitted = valueFont;
            fitted.setPointSizeF(valueFont.pointSizeF() * fit.valueScale);
            painter.setPen(text);
            painter.setFont(fitted);
            painter.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, value);
        }
        painter.restore();
    }
}

// ---- both bars ------------------------------------------------------------------

DriveBars::DriveBars(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    powerBar_ = new PowerBar;
    splitBar_ = new MotorSplitBar;
    column->addWidget(powerBar_);
    column->addWidget(splitBar_);
    setState(std::nullopt, 60, nullptr, false, std::nullopt, false);
}

void DriveBars::setState(std::optional<double> power, double scale, const Latest* latest, bool onAccent,
                         std::optional<Aux> aux, bool big) {
    if (const int spacing = big ? 12 : 8; layout()->spacing() != spacing) layout()->setSpacing(spacing);
    powerBar_->setState(power, scale, onAccent, aux, big);
    auto segments = motorLanesFromSignals(latest);
    splitBar_->setVisible(!segments.empty());
    splitBar_->setState(std::move(segments), onAccent, big);
}

}  // namespace qv::design
