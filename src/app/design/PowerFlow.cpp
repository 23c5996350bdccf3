#include "app/design/PowerFlow.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "app/design/DetailPage.h"
#include "app/design/Environment.h"
#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"

namespace qv::design {
namespace {

constexpr qreal kPowerFlowPadX = 10;
constexpr qreal kPowerFlowPadY = 5;
constexpr qreal kGap = 6;
constexpr qreal kLaneGap = 7;
constexpr qreal kAuxGap = 4;
constexpr qreal kLaneLineGap = 0.5;
constexpr QSizeF kFlowArea{28, 10};
constexpr QSizeF kDivider{1, 16};
constexpr qreal kDotDiameter = 4;
constexpr qreal kGlyphFont = 12;
constexpr qreal kAuxGlyphFont = 11;
constexpr qreal kLabelSize = 11;  // the footnote style
constexpr qreal kLaneLabelSize = 7.5;
constexpr qreal kFigureSize = 10.5;
constexpr qreal kMotorArea = 11;
constexpr qreal kMotorRadiusShare = 0.42;
constexpr qreal kMotorSpokeShare = 0.72;
constexpr qreal kMotorLine = 1.1;
constexpr double kCapsuleOpacity = 0.13;
constexpr double kDividerOpacity = 0.35;
constexpr double kLaneLabelOpacity = 0.75;
constexpr int kFrameIntervalMs = 50;  // at most 20 frames per second
constexpr double kFanPulseSeconds = 1.2;
constexpr double kFanDim = 0.45;
// Seconds between 1970-01-01 and the dots' reference date 2001-01-01 (UTC).
constexpr double kReferenceDate = 978307200;

QColor white(double alpha = 1) { return QColor::fromRgbF(1, 1, 1, static_cast<float>(alpha)); }

QFont labelFont() { return systemFont(kLabelSize, QFont::DemiBold); }
QFont figureFont() { return themedFont(FontDesign::Rounded, kFigureSize, QFont::Bold); }
QFont laneLabelFont() { return themedFont(FontDesign::Default, kLaneLabelSize, QFont::DemiBold); }

qreal textWidth(const QFont& font, const QString& text) { return QFontMetricsF(font).horizontalAdvance(text); }
qreal textHeight(const QFont& font) { return QFontMetricsF(font).height(); }

}  // namespace

struct QVPowerFlow::Item {
    enum Kind { Battery, Flow, Car, Label, Divider, Lane, Fan, Heater, AuxText } kind;
    qreal x = 0;
    qreal width = 0;
    qreal height = 0;
    int lane = -1;
};

QVPowerFlow::QVPowerFlow(QWidget* parent)
    : QWidget(parent), gate_(new MotionGate(this, this)), frames_(new SightedFrames(this, kFrameIntervalMs)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(frames_, &SightedFrames::frame, this, qOverload<>(&QWidget::update));
    connect(gate_, &MotionGate::liveChanged, this, &QVPowerFlow::reconsiderTimer);
    relayoutOnAppearanceChange(this);
    frameTime_ = clockSeconds();
}

void QVPowerFlow::setInput(const powerflow::Input& input) {
    input_ = input;
    updateGeometry();
    reconsiderTimer();
    update();
}

double QVPowerFlow::clockSeconds() {
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - kReferenceDate;
}

bool QVPowerFlow::dotsRunning() const {
    return powerflow::dotsMove(input_.power, SystemPrefs::instance().reduceMotion(), isVisible() && pageActive(this),
                               Environment::sceneActive());
}

bool QVPowerFlow::fanRunning() const {
    return powerflow::parts(input_).fan &&
           powerflow::fanAnimates(SystemPrefs::instance().reduceMotion(), isVisible() && pageActive(this),
                                  Environment::sceneActive());
}

void QVPowerFlow::reconsiderTimer() { frames_->setWanted(dotsRunning() || fanRunning()); }

std::vector<QVPowerFlow::Item> QVPowerFlow::layoutItems(QSizeF* total) const {
    const powerflow::Parts parts = powerflow::parts(input_);
    const qreal glyph = Icons::sideForFontSize(kGlyphFont);
    const qreal auxGlyph = Icons::sideForFontSize(kAuxGlyphFont);
    std::vector<Item> items;
    qreal x = kPowerFlowPadX;
    const auto add = [&](Item::Kind kind, qreal w, qreal h, qreal gapBefore, int lane = -1) {
        if (!items.empty()) x += gapBefore;
        items.push_back({kind, x, w, h, lane});
        x += w;
    };
    add(Item::Battery, glyph, glyph, 0);
    add(Item::Flow, kFlowArea.width(), kFlowArea.height(), kGap);
    if (parts.carGlyph) add(Item::Car, glyph, glyph, kGap);
    const powerflow::Figure power = powerflow::powerFigure(input_.power);
    add(Item::Label, textWidth(labelFont(), QString::fromStdString(power.text()) + QStringLiteral(" kW")),
        textHeight(labelFont()), kGap);
    if (parts.lanes) {
        add(Item::Divider, kDivider.width(), kDivider.height(), kGap);
        for (std::size_t i = 0; i < input_.lanes.size(); ++i) {
            const auto figure = powerflow::laneFigure(input_.lanes[i]);
            const qreal valueWidth =
                figure ? textWidth(figureFont(), QString::fromStdString(figure->text())) : kMotorArea;
            const qreal valueHeight = figure ? textHeight(figureFont()) : kMotorArea;
            const qreal w =
                std::max(textWidth(laneLabelFont(), QString::fromStdString(input_.lanes[i].label)), valueWidth);
            add(Item::Lane, w, textHeight(laneLabelFont()) + kLaneLineGap + valueHeight, kLaneGap, static_cast<int>(i));
        }
    }
    if (parts.auxGroup) {
        add(Item::Divider, kDivider.width(), kDivider.height(), kGap);
        if (parts.fan) add(Item::Fan, auxGlyph, auxGlyph, kAuxGap);
        if (parts.heater) add(Item::Heater, auxGlyph, auxGlyph, kAuxGap);
        if (parts.auxText)
            add(Item::AuxText, textWidth(figureFont(), QString::fromStdString(*parts.auxText)),
                textHeight(figureFont()), kAuxGap);
    }
    qreal height = 0;
    for (const Item& item : items) height = std::max(height, item.height);
    if (total) *total = QSizeF(x + kPowerFlowPadX, height + 2 * kPowerFlowPadY);
    return items;
}

QSize QVPowerFlow::sizeHint() const {
    QSizeF total;
    layoutItems(&total);
    return {static_cast<int>(std::ceil(total.width())), static_cast<int>(std::ceil(total.height()))};
}

void QVPowerFlow::paintEvent(QPaintEvent*) {
    if (dotsRunning()) frameTime_ = clockSeconds();  // paused: the dots stay where the last frame left them
    QPainter painter(this);
    paintAt(painter, frameTime_);
}

void QVPowerFlow::paintAt(QPainter& painter, double seconds) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QSizeF total;
    const std::vector<Item> items = layoutItems(&total);
    const QRectF capsule(0, 0, total.width(), total.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(white(kCapsuleOpacity));
    painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);

    const bool regen = powerflow::regenerating(input_.power);
    const QColor mint = paletteMint();
    const QColor main = regen ? mint : white();
    const qreal mid = capsule.height() / 2;
    const auto box = [&](const Item& item) { return QRectF(item.x, mid - item.height / 2, item.width, item.height); };

    for (const Item& item : items) {
        const QRectF r = box(item);
        switch (item.kind) {
            case Item::Battery:
                Icons::paint(painter, r, QStringLiteral("minus.plus.batteryblock.fill"), main);
                break;
            case Item::Flow:
                for (const powerflow::Dot& dot : powerflow::dots(input_.power, seconds)) {
                    QColor c = main;
                    c.setAlphaF(static_cast<float>(dot.opacity));
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(c);
                    painter.drawEllipse(QRectF(r.left() + r.width() * dot.phase - kDotDiameter / 2,
                                               r.top() + r.height() / 2 - kDotDiameter / 2, kDotDiameter,
                                               kDotDiameter));
                }
                break;
            case Item::Car:
                Icons::paint(painter, r, QStringLiteral("car.fill"), white());
                break;
            case Item::Label: {
                const powerflow::Figure figure = powerflow::powerFigure(input_.power);
                painter.setFont(labelFont());
                painter.setPen(figure.regen ? mint : white());
                painter.drawText(r, Qt::AlignCenter, QString::fromStdString(figure.text()) + QStringLiteral(" kW"));
                break;
            }
            case Item::Divider:
                painter.fillRect(r, white(kDividerOpacity));
                break;
            case Item::Lane: {
                const powerflow::MotorLane& lane = input_.lanes[static_cast<std::size_t>(item.lane)];
                const qreal labelHeight = textHeight(laneLabelFont());
                painter.setFont(laneLabelFont());
                painter.setPen(white(kLaneLabelOpacity));
                painter.drawText(QRectF(r.left(), r.top(), r.width(), labelHeight), Qt::AlignCenter,
                                 QString::fromStdString(lane.label));
                const QRectF value(r.left(), r.top() + labelHeight + kLaneLineGap, r.width(),
                                   r.height() - labelHeight - kLaneLineGap);
                if (const auto figure = powerflow::laneFigure(lane)) {
                    painter.setFont(figureFont());
                    painter.setPen(figure->regen ? mint : white());
                    painter.drawText(value, Qt::AlignCenter, QString::fromStdString(figure->text()));
                } else {
                    // The motor glyph: a ring with three spokes.
                    const qreal w = kMotorArea;
                    const QPointF c(value.center());
                    const qreal radius = kMotorRadiusShare * w;
                    QPen pen(white(kLaneLabelOpacity), kMotorLine, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
                    pen.setMiterLimit(10);
                    painter.setPen(pen);
                    painter.setBrush(Qt::NoBrush);
                    painter.drawEllipse(c, radius, radius);
                    for (const auto& d : powerflow::motorSpokeDirections())
                        painter.drawLine(c, c + QPointF(d[0], d[1]) * kMotorSpokeShare * radius);
                }
                break;
            }
            case Item::Fan: {
                // Stands in for the variable-colour effect: a slow breathing opacity.
                double alpha = 1;
                if (fanRunning()) {
                    const double phase = std::fmod(seconds, kFanPulseSeconds) / kFanPulseSeconds;
                    alpha = kFanDim + (1 - kFanDim) * (0.5 + 0.5 * std::cos(2 * std::numbers::pi * phase));
                }
                Icons::paint(painter, r, QStringLiteral("fanblades.fill"), white(alpha));
                break;
            }
            case Item::Heater:
                Icons::paint(painter, r, QStringLiteral("heat.waves"), white());
                break;
            case Item::AuxText:
                painter.setFont(figureFont());
                painter.setPen(white());
                painter.drawText(r, Qt::AlignCenter, QString::fromStdString(*powerflow::parts(input_).auxText));
                break;
        }
    }
    painter.restore();
}

}  // namespace qv::design
