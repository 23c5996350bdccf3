#include "app/kit/PowerReadouts.h"

#include "app/design/Colors.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"
#include "app/kit/KitButtons.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>

#include <cmath>

namespace qv::kit {

namespace {
using namespace qv::design;

constexpr int kFillMotionMs = 500;
constexpr qreal kSegmentGap = 3;
constexpr qreal kSegmentRadius = 7;
constexpr qreal kSegmentPadding = 8;
constexpr int kPopoverPadding = 12;
constexpr int kPopoverSpacing = 6;
constexpr int kDividerPadding = 2;

Color ink() { return themed("#0a0a09", "#fafaf8", "#141414"); }
Color muted() { return themed("#a8a69d", "#605e58", "#a09a86"); }
Color grey() { return themed("#85837b", "#807e77", "#6e6a61"); }
Color blue(double opacity = 1) { return themed("#2a78d6", "#4a91e8", "#f2761b", opacity); }
Color greenInk() { return themed("#006300", "#3cc23c", "#006300"); }
QColor white(double opacity) { return QColor::fromRgbF(1, 1, 1, opacity); }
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
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(app::kit::kitBorder())); }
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
        painter.setBrush(QColor(themed("#efeee9", "#1e1e1c", "#ece7d8")));
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        painter.setFont(badgeFont());
        painter.setPen(QColor(themed("#3d3c38", "#b9b7ae", "#403d36")));
        painter.drawText(rect(), Qt::AlignCenter, badgeText());
    }

private:
    static constexpr qreal kPaddingX = 4;
    static constexpr qreal kPaddingY = 1;
    static QString badgeText() { return QStringLiteral("estimated"); }
    static QFont badgeFont() { return themedFont(FontDesign::Default, 8.5, QFont::DemiBold); }
};

QLabel* caption(const QString& text, bool onAccent, bool big) {
    QFont font = themedFont(FontDesign::Default, big ? 10 : 8.5, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return plainLabel(text.toUpper(), font, onAccent ? white(0.75) : QColor(muted()));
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
        QFont font = themedFont(FontDesign::Default, 9, QFont::Bold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        return plainLabel(text.toUpper(), font, grey());
    };
    auto addRow = [&](const AuxBreakdownRow& row) {
        auto* line = new QHBoxLayout;
        line->setSpacing(12);
        QColor color = row.on ? QColor(ink()) : QColor(muted());
        line->addWidget(plainLabel(QString::fromStdString(row.label),
                                   themedFont(FontDesign::Default, 11.5, QFont::Normal), color));
        line->addStretch(1);
        line->addWidget(plainLabel(QString::fromStdString(row.value),
                                   themedFont(FontDesign::Default, 11.5, QFont::DemiBold), color));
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
                                themedFont(FontDesign::Default, 9.5, QFont::Normal), grey());
    footnote->setWordWrap(true);
    column->addWidget(footnote);
}

void AuxBreakdownPopover::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(themed("#ffffff", "#151514", "#fbf8f0")));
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
    return big_ ? displayFont(22, QFont::Bold) : systemFont(13, QFont::DemiBold);
}

void PowerFigure::setState(std::optional<double> power, std::optional<Aux> aux, bool onAccent, bool big) {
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
    updateGeometry();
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
    QColor color = regen ? QColor(onAccent_ ? hexColor("#7dffb0") : greenInk()) : (onAccent_ ? white(1) : QColor(ink()));
    painter.setFont(figureFont());
    painter.setPen(color);
    QFontMetricsF metrics(figureFont());
    QRectF textRect(0, 0, width(), metrics.height());
    painter.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, text_);
    if (!powerFigureUnderlined(aux_)) return;
    qreal textWidth = metrics.horizontalAdvance(text_);
    QPen pen(withOpacity(onAccent_ ? white(1) : QColor(ink()), 0.55), 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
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
        auto* closing = popover_;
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
        connect(&motion_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            shownFraction_ = value.toDouble();
            update();
        });
        repaintOnAppearanceChange(this);
    }

    void setState(std::optional<double> power, double scale, bool onAccent, bool big) {
        power_ = power;
        onAccent_ = onAccent;
        big_ = big;
        setFixedHeight(big ? 20 : 14);
        double fraction = powerFillFraction(power, scale);
        motion_.stop();
        if (SystemPrefs::instance().reduceMotion() || !isVisible()) {
            shownFraction_ = fraction;
        } else {
            motion_.setStartValue(shownFraction_);
            motion_.setEndValue(fraction);
            motion_.start();
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal w = width();
        const qreal h = big_ ? 16 : 10;
        const qreal top = (height() - h) / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(onAccent_ ? white(0.18) : QColor(themed("#e4e3dd", "#292826", "#e0dac8")));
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
    std::pair<QColor, QColor> colours(bool regen) const {
        bool spaceAccent = currentAppearance() == Appearance::Space && big_ && onAccent_;
        if (regen) {
            if (spaceAccent) return {hexColor("#6cdda8"), blue()};
            if (onAccent_) return {hexColor("#4be38a"), white(1)};
            return {paletteGreen(), blue()};
        }
        if (spaceAccent) return {blue(), hexColor("#a1b3ff")};
        if (onAccent_) return {white(1), hexColor("#ffd166")};
        return {blue(), paletteAmber()};
    }

    std::optional<double> power_;
    bool onAccent_ = false;
    bool big_ = false;
    double shownFraction_ = 0;
    QVariantAnimation motion_;
};

PowerBar::PowerBar(QWidget* parent) : QWidget(parent) {
    track_ = new Track(this);
    figure_ = new PowerFigure(this);
    setState(std::nullopt, 60, false, std::nullopt, false);
}

void PowerBar::setState(std::optional<double> power, double scale, bool onAccent, std::optional<Aux> aux, bool big) {
    delete layout();
    delete regen_;
    delete powerCaption_;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(big ? 10 : 8);
    regen_ = caption(QStringLiteral("regen"), onAccent, big);
    powerCaption_ = caption(QStringLiteral("power"), onAccent, big);
    row->addWidget(regen_, 0, Qt::AlignVCenter);
    row->addWidget(track_, 1, Qt::AlignVCenter);
    row->addWidget(powerCaption_, 0, Qt::AlignVCenter);
    row->addWidget(figure_, 0, Qt::AlignVCenter);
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
    QFont labelFont = themedFont(FontDesign::Default, big_ ? 11 : 9, QFont::Bold);
    QFont valueFont = big_ ? displayFont(16, QFont::DemiBold) : systemFont(11, QFont::DemiBold);
    qreal x = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& segment = segments_[i];
        qreal w = shownShares_[i] * room;
        QRectF box(x, 0, w, height());
        x += w + kSegmentGap;

        QColor background;
        QColor text;
        if (segment.idle) {
            background = onAccent_ ? white(0.1) : QColor(themed("#efeee9", "#1e1e1c", "#ece7d8"));
            text = onAccent_ ? white(1) : QColor(segment.regen ? greenInk() : ink());
        } else if (segment.regen) {
            background = onAccent_ ? QColor(hexColor("#4be38a", 0.35)) : withOpacity(paletteGreen(), 0.2);
            text = onAccent_ ? white(1) : QColor(greenInk());
        } else {
            background = onAccent_ ? white(0.16)
                                   : QColor(themedColor("#f2761b", dynamicColor("#2a78d6", "#4a91e8", 0.09, 0.13), 0.1));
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
    static_cast<QVBoxLayout*>(layout())->setSpacing(big ? 12 : 8);
    powerBar_->setState(power, scale, onAccent, aux, big);
    auto segments = motorLanesFromSignals(latest);
    splitBar_->setVisible(!segments.empty());
    splitBar_->setState(std::move(segments), onAccent, big);
}

}  // namespace qv::kit
