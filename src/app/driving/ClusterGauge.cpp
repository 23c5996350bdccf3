#include "app/driving/ClusterGauge.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/design/CoverageBlur.h"
#include "app/design/Environment.h"
#include "app/design/HudStyle.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"
#include "core/text/Format.h"
#include "core/text/UnitConstants.h"

namespace qv::app::pages {
namespace {

namespace hud = design::hud;

constexpr double kPi = 3.14159265358979323846;
constexpr int kFrameMs = 16;
constexpr double kSmallest = 40;  // radius at which the face is not drawn

// Angles in degrees from the x axis, clockwise on screen.
QPointF polar(QPointF centre, double radius, double degrees) {
    const double a = degrees * kPi / 180;
    return {centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a)};
}

struct Face {
    QPainter& painter;
    QPointF c;
    double r;
    double speed;  // needle value, clamped to the scale
    double scaleMax;
    double power;
    double charge;
    const GaugeInput& input;
};

QPen pen(const QColor& colour, double width, bool round) {
    QPen p(colour, width);
    p.setCapStyle(round ? Qt::RoundCap : Qt::FlatCap);
    return p;
}

// An arc from `from` to `to` degrees (either sense) at `radius`.
void arc(QPainter& painter, QPointF c, double radius, double from, double to, const QPen& stroke) {
    QPainterPath path;
    const QRectF box(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
    // Qt counts angles counter-clockwise; ours run clockwise on screen.
    path.arcMoveTo(box, -from);
    path.arcTo(box, -from, -(to - from));
    painter.strokePath(path, stroke);
}

void segment(QPainter& painter, QPointF c, double inner, double outer, double degrees, const QPen& stroke) {
    painter.setPen(stroke);
    painter.drawLine(polar(c, inner, degrees), polar(c, outer, degrees));
}

void text(QPainter& painter, QPointF at, const QString& words, const QFont& font, const QColor& colour) {
    painter.setFont(font);
    painter.setPen(colour);
    const QFontMetricsF metrics(font);
    const QRectF box(at.x() - 1000, at.y() - metrics.height() / 2, 2000, metrics.height());
    painter.drawText(box, Qt::AlignCenter, words);
}

void paintFace(const Face& f) {
    if (!hud::space()) return;
    QRadialGradient fill(f.c, f.r);
    fill.setColorAt(0, hud::faceCentre());
    fill.setColorAt(1, hud::faceEdge());
    f.painter.setPen(pen(hud::faceLine(0.25), 1, false));
    f.painter.setBrush(fill);
    f.painter.drawEllipse(f.c, f.r, f.r);
    f.painter.setBrush(Qt::NoBrush);
    QPen dashed = pen(hud::faceLine(0.14), 1, false);
    dashed.setDashPattern({2, 8});
    f.painter.setPen(dashed);
    f.painter.drawEllipse(f.c, 0.82 * f.r, 0.82 * f.r);
    arc(f.painter, f.c, 0.6 * f.r, 35, 145, pen(hud::faceArc(), 1, false));
}

double needleAngle(const Face& f) { return 150 + 240 * (f.speed / f.scaleMax); }
double scaleRadius(const Face& f) { return f.r - 9; }
double powerRadius(const Face& f) { return 0.7 * f.r; }
double chargeRadius(const Face& f) { return f.r - 1; }

void paintScaleTrack(const Face& f) { arc(f.painter, f.c, scaleRadius(f), 150, 390, pen(hud::ink(0.1), 14, true)); }

void paintLitScale(const Face& f) {
    const double radius = scaleRadius(f);
    const double fraction = f.speed / f.scaleMax;
    if (fraction <= 0.002) return;
    const double angle = needleAngle(f);
    QLinearGradient shade(polar(f.c, radius, 150), polar(f.c, radius, angle));
    shade.setColorAt(0, hud::needleLight());
    shade.setColorAt(1, hud::needleEnd());
    QPen lit(QBrush(shade), 14);
    lit.setCapStyle(Qt::RoundCap);
    arc(f.painter, f.c, radius, 150, angle, lit);
}

void paintTicks(const Face& f) {
    const QFont labelFont = hud::dialFont(0.075 * f.r, QFont::DemiBold, true);
    for (int value = 0; value <= f.scaleMax + 0.001; value += 10) {
        const double angle = 150 + 240 * value / f.scaleMax;
        const bool major = value % 20 == 0 || value == int(f.scaleMax);
        segment(f.painter, f.c, f.r - 20, major ? f.r - 30 : f.r - 25, angle,
                major ? pen(hud::ink(0.75), 2, true) : pen(hud::ink(0.32), 1, true));
        if (major) text(f.painter, polar(f.c, f.r - 44, angle), QString::number(value), labelFont, hud::ink(0.72));
    }
}

// The needle's glow: its stroke, 7 wide and round, blurred by 6 in a layer
// of its own. A blurred straight stroke only turns with the needle, so the
// picture is made lying along the x axis, once per length and pixel ratio,
// and drawn turned to the needle's angle.
//
//   ░░░░░░░░░░░░░░░░░░░░   the blur's reach around the stroke
//   ░ ━━━━━━━━━━━━━━━━ ░   0 … length along x, centred on y = 0
//   ░░░░░░░░░░░░░░░░░░░░
constexpr double kGlowWidth = 7;
constexpr double kGlowBlur = 6;
constexpr double kGlowOpacity = 0.9;

struct NeedleGlow {
    double length = -1;
    qreal pixelRatio = 0;
    QRgb colour = 0;
    QImage picture;
};

double glowMargin() { return kGlowWidth / 2 + 2 * kGlowBlur; }

const QImage& needleGlowPicture(double length, qreal pixelRatio, const QColor& colour) {
    static NeedleGlow kept;
    const double rounded = std::round(length);
    if (kept.length == rounded && kept.pixelRatio == pixelRatio && kept.colour == colour.rgba()) return kept.picture;
    const double margin = glowMargin();
    const QSizeF size(rounded + 2 * margin, 2 * margin);
    QImage coverage((size * pixelRatio).toSize().expandedTo(QSize(1, 1)), QImage::Format_Alpha8);
    coverage.fill(0);
    {
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(pixelRatio, pixelRatio);
        // Only the coverage counts here: any opaque ink draws it.
        painter.setPen(pen(QColor(colour.rgb()), kGlowWidth, true));
        painter.drawLine(QPointF(margin, margin), QPointF(margin + rounded, margin));
    }
    design::blurCoverage(coverage, design::boxRadiusForBlur(kGlowBlur * pixelRatio));
    QImage picture(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(colour);
    {
        QPainter tint(&picture);
        tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        tint.drawImage(0, 0, coverage);
    }
    picture.setDevicePixelRatio(pixelRatio);
    kept = {rounded, pixelRatio, colour.rgba(), picture};
    return kept.picture;
}

void paintNeedleGlow(const Face& f, double angle) {
    const double inner = 0.56 * f.r;
    const qreal pixelRatio = f.painter.device() ? f.painter.device()->devicePixelRatioF() : 1.0;
    QColor light = hud::needleLight();
    light.setAlphaF(float(kGlowOpacity));
    const QImage& glow = needleGlowPicture((f.r - 3) - inner, pixelRatio, light);
    const double margin = glowMargin();
    f.painter.save();
    f.painter.setRenderHint(QPainter::SmoothPixmapTransform);
    f.painter.translate(polar(f.c, inner, angle));
    f.painter.rotate(angle);
    f.painter.drawImage(QPointF(-margin, -margin), glow);
    f.painter.restore();
}

void paintNeedle(const Face& f) {
    const double angle = needleAngle(f);
    paintNeedleGlow(f, angle);
    segment(f.painter, f.c, 0.56 * f.r, f.r - 3, angle, pen(hud::ink(), 3, true));
}

void paintPowerTrack(const Face& f) {
    const double radius = powerRadius(f);
    arc(f.painter, f.c, radius, 180, 360, pen(hud::ink(0.1), 10, true));
    QColor tick = hud::regenColor();
    tick.setAlphaF(0.45);
    for (int i = 1; i <= 5; ++i) segment(f.painter, f.c, radius - 9, radius + 9, 270 - 15 * i, pen(tick, 1.5, true));
}

double powerScale(const GaugeInput& input) { return input.powerScale >= 1 ? input.powerScale : 1; }

void paintPowerArc(const Face& f) {
    const double radius = powerRadius(f);
    const double scale = powerScale(f.input);
    if (f.power > 0.3)
        arc(f.painter, f.c, radius, 270, 270 + 90 * std::min(f.power / scale, 1.0), pen(hud::driveColor(), 10, true));
    else if (f.power < -0.3)
        arc(f.painter, f.c, radius, 270, 270 - 90 * std::min(-f.power / scale, 1.0), pen(hud::regenColor(), 10, true));
}

void paintPowerMarks(const Face& f) {
    const double radius = powerRadius(f);
    segment(f.painter, f.c, radius - 8, radius + 8, 270, pen(hud::ink(0.85), 2, true));
    const QFont labels = hud::dialFont(0.062 * f.r, QFont::DemiBold, false);
    QColor regenLabel = hud::regenColor();
    regenLabel.setAlphaF(0.8);
    QColor driveLabel = hud::driveColor();
    driveLabel.setAlphaF(0.85);
    text(f.painter, {f.c.x() - 0.66 * f.r, f.c.y() + 0.27 * f.r}, QStringLiteral("REGEN"), labels, regenLabel);
    text(f.painter, {f.c.x() + 0.66 * f.r, f.c.y() + 0.27 * f.r}, QStringLiteral("POWER"), labels, driveLabel);
}

double shownCharge(double charge) { return std::clamp(std::isfinite(charge) ? charge : 0.0, 0.0, 100.0); }

void paintChargeTrack(const Face& f) { arc(f.painter, f.c, chargeRadius(f), 140, 40, pen(hud::ink(0.12), 4, true)); }

void paintChargeArc(const Face& f) {
    const double shown = shownCharge(f.charge);
    if (shown <= 0.5) return;
    const QColor colour = f.charge < 15 ? hud::socRed() : f.charge < 30 ? hud::socAmber() : hud::socGreen();
    arc(f.painter, f.c, chargeRadius(f), 140, 140 - shown, pen(colour, 4, true));
}

void paintGear(const Face& f) {
    const double u = 0.12 * f.r;
    const QRectF box(f.c.x() - 0.9 * u, f.c.y() - 0.5 * f.r - 0.55 * u, 1.8 * u, 1.1 * u);
    f.painter.setPen(Qt::NoPen);
    f.painter.setBrush(QColor(hud::ink(0.14)));
    f.painter.drawRoundedRect(box, 0.25 * u, 0.25 * u);
    text(f.painter, box.center(), QString::fromStdString(f.input.gear), hud::dialFont(0.8 * u, QFont::Bold, true),
         hud::ink());
}

void paintUnit(const Face& f) {
    text(f.painter, {f.c.x(), f.c.y() + 0.36 * f.r}, f.input.km ? QStringLiteral("km/h") : QStringLiteral("mph"),
         hud::dialFont(0.085 * f.r, QFont::DemiBold, true), hud::ink(0.7));
}

void paintReadouts(const Face& f) {
    QString power = QString::fromStdString(formatNumber(std::fabs(f.power))) + QStringLiteral(" kW");
    QColor powerColour = hud::ink(0.8);
    if (f.power < -0.5) {
        power.prepend(QLatin1Char('+'));
        powerColour = hud::regenColor();
    } else if (f.power > 0.5) {
        power.prepend(QChar(0x2212));
        powerColour = hud::driveColor();
    }
    text(f.painter, {f.c.x(), f.c.y() - 0.32 * f.r}, power, hud::dialDisplay(0.11 * f.r, QFont::DemiBold), powerColour);
    text(f.painter, {f.c.x(), f.c.y() + 0.05 * f.r}, QString::number(std::llround(f.speed)),
         hud::dialDisplay(0.5 * f.r, QFont::ExtraBold), hud::ink());
}

void paintFoot(const Face& f) {
    QStringList foot;
    if (f.input.soc && f.input.footSoc) foot << QString::number(std::llround(shownCharge(f.charge))) + QLatin1Char('%');
    if (f.input.rangeText) foot << QString::fromStdString(*f.input.rangeText);
    if (!foot.isEmpty())
        text(f.painter, {f.c.x(), f.c.y() + 0.52 * f.r}, foot.join(QString::fromUtf8(" \u00b7 ")),
             hud::dialDisplay(0.09 * f.r, QFont::DemiBold), hud::ink(0.9));
}

// The whole face in its drawing order, still and moving parts together.
void paintAfresh(const Face& f) {
    paintFace(f);
    paintScaleTrack(f);
    paintLitScale(f);
    paintTicks(f);
    paintNeedle(f);
    paintPowerTrack(f);
    paintPowerArc(f);
    paintPowerMarks(f);
    paintChargeTrack(f);
    paintChargeArc(f);
    paintGear(f);
    paintReadouts(f);
    paintUnit(f);
    paintFoot(f);
}

// The still parts in the three layers the moving ones go between. Each
// moving part keeps its place in that order against every still part it can
// cover or be covered by; the moving parts that change places with still ones
// never touch them (the lit scale and the ticks are 3 px apart, the readouts
// and the unit, the charge arc and the centre a line or more).
void paintUnderLayer(const Face& f) {
    paintFace(f);
    paintScaleTrack(f);
    paintTicks(f);
}

void paintPowerLayer(const Face& f) { paintPowerTrack(f); }

void paintOverLayer(const Face& f) {
    paintPowerMarks(f);
    paintChargeTrack(f);
    paintGear(f);
    paintUnit(f);
}

// The smallest rectangle holding every pixel of `picture` that is not fully
// transparent: the power track and the marks cover a fraction of the face, and
// each frame copies only that much of them.
QRect inkedBounds(const QImage& picture) {
    int top = picture.height(), bottom = -1, left = picture.width(), right = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        int first = 0;
        while (first < picture.width() && qAlpha(row[first]) == 0) ++first;
        if (first == picture.width()) continue;
        int last = picture.width() - 1;
        while (qAlpha(row[last]) == 0) --last;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

std::string gaugeAccessibleText(const GaugeInput& input) {
    const double speed = input.speedMph.value_or(0) * (input.km ? kKmPerMile : 1);
    std::string text = "Speed " + std::to_string(std::llround(speed)) + (input.km ? " km/h" : " mph");
    if (input.powerKw) {
        if (*input.powerKw < -0.5)
            text += ", regenerating " + formatNumber(-*input.powerKw) + " kilowatts";
        else
            text += ", drawing " + formatNumber(*input.powerKw) + " kilowatts";
    }
    if (input.soc) text += ", battery " + std::to_string(std::llround(*input.soc)) + " percent";
    return text + ", gear " + input.gear;
}

ClusterGauge::ClusterGauge(QWidget* parent) : QWidget(parent), gate_(new design::MotionGate(this, this)) {
    setObjectName(QStringLiteral("qv.hudGauge"));
    setAttribute(Qt::WA_TranslucentBackground);
    clock_.start();
    frames_.setInterval(kFrameMs);
    frames_.setTimerType(Qt::PreciseTimer);
    connect(&frames_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    connect(gate_, &design::MotionGate::liveChanged, this, [this] { followMotion(); });
    design::repaintOnAppearanceChange(this);
    followMotion();
}

ClusterGauge::~ClusterGauge() = default;

double ClusterGauge::now() const { return clockForTesting_ ? clockForTesting_() : double(clock_.nsecsElapsed()) / 1e9; }

// Frames tick only while a spring still moves and the gate lets motion
// show; at rest the face is drawn again only when a value changes.
void ClusterGauge::followMotion() {
    if (gate_->live() && moving(now())) {
        if (!frames_.isActive()) frames_.start();
    } else {
        frames_.stop();
    }
}

void ClusterGauge::setInput(const GaugeInput& input) {
    if (input == input_) return;
    input_ = input;
    setAccessibleName(QString::fromStdString(gaugeAccessibleText(input_)));
    update();
}

SpringTolerances ClusterGauge::halfPixel(const QRectF& area, const GaugeInput& input, qreal pixelRatio) {
    const double r = std::min(area.width(), area.height()) / 2 - 4;
    if (r <= kSmallest || !(pixelRatio > 0)) {
        constexpr double kAnything = std::numeric_limits<double>::infinity();
        return {kAnything, kAnything, kAnything};
    }
    // Device pixels per unit where each track's drawing reaches farthest out:
    // the needle's tip and lit scale, the power arc's outer edge, the charge arc.
    const double radian = kPi / 180 * pixelRatio;
    const double scaleMax = input.km ? 200 : 130;
    const double speed = r * 240 / scaleMax * radian;
    const double power = (0.7 * r + 5) * 90 / powerScale(input) * radian;
    const double charge = (r + 1) * radian;
    constexpr double kHalf = 0.5;
    return {kHalf / speed, kHalf / power, kHalf / charge};
}

// The still layers are drawn into pictures aligned with the device's pixels,
// so each frame copies them pixel for pixel; a painter that turns or scales
// draws them afresh instead.
const std::array<QImage, ClusterGauge::kStillLayers>* ClusterGauge::stillLayers(QPainter& painter, const QRectF& area,
                                                                                double r, double scaleMax,
                                                                                QPointF& at) {
    if (stillAfresh_ || !painter.device()) return nullptr;
    // The device transform holds the widget's place in its window too.
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QTransform& device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() != ratio || device.m22() != ratio) return nullptr;
    const QPointF corner = device.map(area.topLeft());
    const QPointF whole(std::floor(corner.x()), std::floor(corner.y()));
    const QPointF phase = corner - whole;
    const StillKey key{
        QSize(int(std::ceil(area.width() * ratio + phase.x())), int(std::ceil(area.height() * ratio + phase.y()))),
        phase,
        ratio,
        int(design::currentAppearance()),
        input_.km,
        input_.gear};
    at = device.inverted().map(whole);
    if (key == stillKey_) return &still_;
    stillKey_ = key;
    ++stillDrawings_;
    using LayerPaint = void (*)(const Face&);
    constexpr std::array<LayerPaint, kStillLayers> kPaints{paintUnderLayer, paintPowerLayer, paintOverLayer};
    for (int i = 0; i < kStillLayers; ++i) {
        QImage& picture = still_[std::size_t(i)];
        picture = QImage(key.pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter layer(&picture);
        layer.setRenderHint(QPainter::Antialiasing);
        layer.translate(phase / ratio - area.topLeft());
        kPaints[std::size_t(i)](Face{layer, area.center(), r, 0, scaleMax, 0, 0, input_});
        layer.end();
        const QRect inked = inkedBounds(picture);
        picture = inked.isEmpty() ? QImage() : picture.copy(inked);
        picture.setDevicePixelRatio(ratio);
        stillOffsets_[std::size_t(i)] = QPointF(inked.topLeft()) / ratio;
    }
    return &still_;
}

void ClusterGauge::paintFrame(QPainter& painter, const QRectF& area, double now) {
    // With motion reduced every new value lands at once; otherwise it moves,
    // and while the gate holds frames back the motion resumes where it stands.
    const bool jump = design::SystemPrefs::instance().reduceMotion();
    const double speedTarget = input_.speedMph.value_or(0) * (input_.km ? kKmPerMile : 1);
    tracks_.speed.retarget(speedTarget, now, jump);
    tracks_.power.retarget(input_.powerKw.value_or(0), now, jump);
    tracks_.charge.retarget(input_.soc.value_or(0), now, jump);
    tolerances_ = halfPixel(area, input_, painter.device() ? painter.device()->devicePixelRatioF() : 1.0);

    const double r = std::min(area.width(), area.height()) / 2 - 4;
    if (r <= kSmallest) return;
    const double scaleMax = input_.km ? 200 : 130;
    // A motion within half a device pixel of its end is drawn at its end.
    double speed = tracks_.speed.shown(now, tolerances_.speed);
    speed = std::isfinite(speed) ? std::clamp(speed, 0.0, scaleMax) : 0;
    painter.setRenderHint(QPainter::Antialiasing);
    const Face face{painter,
                    area.center(),
                    r,
                    speed,
                    scaleMax,
                    tracks_.power.shown(now, tolerances_.power),
                    tracks_.charge.shown(now, tolerances_.charge),
                    input_};
    QPointF at;
    const auto* still = stillLayers(painter, area, r, scaleMax, at);
    if (!still) {
        paintAfresh(face);
        return;
    }
    const auto copy = [&](int layer) {
        const QImage& picture = (*still)[std::size_t(layer)];
        if (!picture.isNull()) painter.drawImage(at + stillOffsets_[std::size_t(layer)], picture);
    };
    copy(0);
    paintLitScale(face);
    paintNeedle(face);
    copy(1);
    paintPowerArc(face);
    copy(2);
    paintChargeArc(face);
    paintReadouts(face);
    paintFoot(face);
}

bool ClusterGauge::moving(double now) const { return !tracks_.resting(now, tolerances_); }

void ClusterGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintFrame(painter, QRectF(rect()), now());
    followMotion();
}

}  // namespace qv::app::pages
