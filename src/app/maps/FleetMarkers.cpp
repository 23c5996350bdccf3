#include "app/maps/FleetMarkers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/RouteColors.h"
#include "app/design/TypeRoles.h"
#include "core/text/Format.h"

namespace qv::app::pages {

namespace {

constexpr qreal kArrow = 14;
constexpr qreal kLabelHeight = 20;
constexpr qreal kLabelPadding = 7;
constexpr qreal kLabelSpacing = 4;
constexpr qreal kPulseScale = 1.8;
constexpr qreal kPulseOpacity = 0.55;
constexpr qreal kPulseLine = 3;
constexpr qreal kUnknownHeadingOpacity = 0.25;

QFont nameFont() { return design::themedFont(design::FontDesign::Default, design::type::kFootnote, QFont::Bold); }
QFont figureFont() {
    QFont font = design::themedFont(design::FontDesign::Default, design::type::kFootnote, QFont::DemiBold);
    return font;
}

// One text of the label, laid out once when the marker is made: its frames
// repaint it without shaping it again.
struct LabelText {
    QStaticText text;
    qreal width = 0;
    bool empty() const { return text.text().isEmpty(); }
};

struct LabelParts {
    LabelText name, battery, speed;
    qreal width = 0;
};

LabelText laidOut(const QString& text, const QFont& font) {
    LabelText part{QStaticText(text), QFontMetricsF(font).horizontalAdvance(text)};
    part.text.setTextFormat(Qt::PlainText);
    part.text.prepare(QTransform(), font);
    return part;
}

LabelParts labelParts(const CarMarkerInput& input) {
    LabelParts parts;
    parts.name = laidOut(QString::fromStdString(input.car.name), nameFont());
    if (const auto battery = markerBatteryText(input.car.fix))
        parts.battery = laidOut(QString::fromStdString(*battery), figureFont());
    if (input.speed) parts.speed = laidOut(QString::fromStdString(*input.speed), figureFont());
    qreal width = 2 * kLabelPadding + parts.name.width;
    for (const LabelText* part : {&parts.battery, &parts.speed})
        if (!part->empty()) width += kLabelSpacing + part->width;
    parts.width = std::ceil(width);
    return parts;
}

void paintDisc(QPainter& p, const QPointF& centre, const CarMarkerInput& input) {
    const qreal radius = kCarDisc / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(design::pureBlack(64));
    p.drawEllipse(centre + QPointF(0, 2), radius + 1, radius + 1);
    p.setBrush(QColor(design::cardFill()));
    p.drawEllipse(centre, radius, radius);
    const qreal ringWidth = input.selected ? 3 : 2;
    p.setPen(QPen(fleetStateColor(input.car.state), ringWidth));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius - ringWidth / 2, radius - ringWidth / 2);

    // The arrow turns about a point 60 % down its box; 0 points north.
    const auto& heading = input.car.fix.heading;
    const QRectF box(centre.x() - kArrow / 2, centre.y() - kArrow * 0.6, kArrow, kArrow);
    p.save();
    p.translate(centre);
    if (heading) p.rotate(*heading);
    p.translate(-centre);
    QPainterPath arrow;
    arrow.moveTo(box.center().x(), box.top());
    arrow.lineTo(box.bottomRight());
    arrow.lineTo(box.bottomLeft());
    arrow.closeSubpath();
    QColor ink = design::titleInk();
    ink.setAlphaF(heading ? 1.0 : kUnknownHeadingOpacity);
    p.fillPath(arrow, ink);
    p.restore();
}

// A ring that says "on the move", at the step where the beat stands now.
void paintPulse(QPainter& p, const QPointF& centre, double phase) {
    const design::RingLook look = fleetRingLook();
    const design::PulseSteps steps(look);
    design::paintRingStep(p, look, steps.stepAt(phase), steps.steps(), centre);
}

void paintLabel(QPainter& p, const QRectF& r, const LabelParts& parts);

// The marker's still parts, the disc and the label, drawn once at the
// screen's pixel ratio and in the appearance's colours and then copied: a
// frame of the ring repaints them without drawing their shapes and texts
// again. The ring goes between the two, as it always did.
class StillParts {
public:
    StillParts(CarMarkerInput input, LabelParts parts) : input_(std::move(input)), parts_(std::move(parts)) {}

    void paint(QPainter& p, const QRectF& box) {
        const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1;
        const Key key{ratio, QColor(design::cardFill()).rgba(), QColor(design::titleInk()).rgba(),
                      QColor(design::hairline()).rgba()};
        if (!(key == key_)) {
            key_ = key;
            disc_ = picture(QSizeF(kCarDisc, kCarDisc), ratio,
                            [this](QPainter& q, const QRectF& r) { paintDisc(q, r.center(), input_); });
            label_ = picture(QSizeF(parts_.width, kLabelHeight), ratio,
                             [this](QPainter& q, const QRectF& r) { paintLabel(q, r, parts_); });
        }
        const QPointF centre(box.center().x(), box.top() + kCarDisc / 2);
        place(p, disc_, centre - QPointF(kCarDisc / 2, kCarDisc / 2));
        if (input_.pulse) paintPulse(p, centre, input_.pulse());
        place(p, label_, QPointF(box.center().x() - parts_.width / 2, box.bottom() - kLabelHeight));
    }

private:
    // Room around a part for its shadow.
    static constexpr qreal kMargin = 3;
    struct Key {
        qreal ratio = 0;
        QRgb card = 0, ink = 0, hairline = 0;
        bool operator==(const Key&) const = default;
    };

    static QPixmap picture(QSizeF size, qreal ratio, const std::function<void(QPainter&, const QRectF&)>& draw) {
        QPixmap pixmap((size + QSizeF(2 * kMargin, 2 * kMargin)).toSize() * ratio + QSize(1, 1));
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter q(&pixmap);
        q.setRenderHint(QPainter::Antialiasing);
        q.setRenderHint(QPainter::TextAntialiasing);
        draw(q, QRectF(QPointF(kMargin, kMargin), size));
        return pixmap;
    }
    // On whole device pixels, so the copy is the drawing itself.
    static void place(QPainter& p, const QPixmap& pixmap, const QPointF& topLeft) {
        const qreal ratio = pixmap.devicePixelRatio();
        const QPointF at = topLeft - QPointF(kMargin, kMargin);
        p.drawPixmap(QPointF(std::round(at.x() * ratio) / ratio, std::round(at.y() * ratio) / ratio), pixmap);
    }

    CarMarkerInput input_;
    LabelParts parts_;
    Key key_;
    QPixmap disc_, label_;
};

void paintLabel(QPainter& p, const QRectF& r, const LabelParts& parts) {
    p.setPen(Qt::NoPen);
    p.setBrush(design::pureBlack(46));
    p.drawRoundedRect(r.translated(0, 1), r.height() / 2, r.height() / 2);
    p.setBrush(QColor(design::cardFill()));
    p.setPen(QPen(QColor(design::hairline()), 1));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), r.height() / 2, r.height() / 2);
    qreal x = r.left() + kLabelPadding;
    const auto draw = [&](const LabelText& part, const QFont& font) {
        p.setFont(font);
        // Centred on the line's height, as a text aligned in the label's box.
        p.drawStaticText(QPointF(x, r.top() + (r.height() - QFontMetricsF(font).height()) / 2), part.text);
        x += part.width;
    };
    p.setPen(QColor(design::titleInk()));
    draw(parts.name, nameFont());
    if (!parts.battery.empty()) {
        x += kLabelSpacing;
        draw(parts.battery, figureFont());
    }
    if (!parts.speed.empty()) {
        x += kLabelSpacing;
        p.setPen(design::fleetBlue());
        draw(parts.speed, figureFont());
    }
}

}  // namespace

design::RingLook fleetRingLook() {
    return {kCarDisc, kPulseScale, kPulseLine, true, design::fleetBlue(), kPulseOpacity};
}

QColor fleetStateColor(const std::optional<std::string>& state) {
    const QString lowered = QString::fromStdString(state.value_or("")).toLower();
    if (lowered == QLatin1String("online")) return design::fleetGreen();
    if (lowered == QLatin1String("offline")) return design::fleetRed();
    return design::titleInk();
}

QString carMarkerAccessibleName(const CarMarkerInput& input) {
    QStringList parts{QString::fromStdString(input.car.name)};
    if (input.car.state) parts << QString::fromStdString(*input.car.state);
    if (input.car.fix.battery) parts << QString::fromStdString(formatNumber(*input.car.fix.battery)) + " percent";
    if (input.speed) parts << QString::fromStdString(*input.speed);
    return parts.join(QStringLiteral(", "));
}

design::MapMarker carMarker(const CarMarkerInput& input) {
    const LabelParts parts = labelParts(input);
    // The ring may grow past the box: it is drawn, but takes no clicks.
    const qreal width = std::max<qreal>(kCarDisc + 4, parts.width);
    design::MapMarker marker;
    marker.id = QString::fromStdString(input.car.vin);
    marker.at = input.car.coordinate();
    marker.size = {width, kCarMarkerHeight};
    marker.anchor = {0.5, (kCarDisc / 2) / kCarMarkerHeight};  // the disc's centre on the car
    marker.title = carMarkerAccessibleName(input);
    if (input.pulse) {
        // The ring at its largest, its stroke included: all a beat changes.
        const qreal reach = kCarDisc / 2 * kPulseScale + kPulseLine * kPulseScale / 2;
        marker.animatedArea = QRectF(width / 2 - reach, kCarDisc / 2 - reach, 2 * reach, 2 * reach);
    }
    marker.paint = [still = std::make_shared<StillParts>(input, parts)](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        still->paint(p, r);
        p.restore();
    };
    return marker;
}

}  // namespace qv::app::pages
