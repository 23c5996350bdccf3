#include "app/diagnosis/ThermalMapView.h"

#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <string>
#include <vector>

#include "app/design/CarShellColors.h"
#include "app/design/DiagnosisTypeRoles.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/diagnosis/DiagMotion.h"
#include "app/diagnosis/DiagText.h"
#include "app/diagnosis/ThermalLegend.h"
#include "app/kit/TyreCarShell.h"

namespace qv::app::pages {
namespace {

using design::FontDesign;

constexpr qreal kWideWidth = 560;
constexpr qreal kPlateRadius = 5;

// What the map draws of a reading: each part's tone and each plate's figures.
struct ThermalLook {
    std::vector<TempTone> tones;
    std::vector<std::string> figures;
    bool operator==(const ThermalLook&) const = default;
};

ThermalLook thermalLook(const ThermalReading& reading, const std::function<std::string(double)>& temperature) {
    const auto text = [&](std::optional<double> celsius) {
        return celsius && temperature ? temperature(*celsius) : std::string("\u2014");
    };
    ThermalLook look;
    look.tones.push_back(classifyTemperature(reading.pack, TempKind::Pack));
    look.figures = {text(reading.pack), reading.packMin ? text(reading.packMin) : std::string()};
    for (const auto& motor : reading.motors) {
        look.tones.push_back(motor ? motorTempTone(motor->first, motor->second) : TempTone::None);
        look.figures.push_back(motor ? text(motor->first) : std::string());
        look.figures.push_back(motor ? text(motor->second) : std::string());
    }
    return look;
}

}  // namespace

ThermalMapView::ThermalMapView(QWidget* parent) : QWidget(parent), change_(new QVariantAnimation(this)) {
    setAccessibleName(QStringLiteral("thermal-component-map"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // New figures count from the old ones on the hero's timing.
    change_->setStartValue(0.0);
    change_->setEndValue(kFigureChangeMs);
    change_->setDuration(int(kFigureChangeMs));
    // A frame is painted only when a plate's text turns over; the shell's
    // tones follow the reading, not the count.
    connect(change_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        changeMs_ = value.toDouble();
        auto figures = thermalLook(shown(), temperature_).figures;
        if (figures == paintedFigures_) return;
        paintedFigures_ = std::move(figures);
        update();
    });
    design::repaintOnAppearanceChange(this);
}

void ThermalMapView::setReading(ThermalReading reading, std::function<std::string(double)> temperature, bool animate) {
    // Figures that read as the shown ones (the same reading told twice) count nothing and paint nothing.
    if (set_ && thermalLook(reading, temperature) == thermalLook(reading_, temperature_)) {
        reading_ = std::move(reading);
        temperature_ = std::move(temperature);
        return;
    }
    const ThermalReading from = shown();
    const bool count = set_ && animate && !design::SystemPrefs::instance().reduceMotion();
    set_ = true;
    change_->stop();
    reading_ = std::move(reading);
    temperature_ = std::move(temperature);
    from_.reset();
    if (count) {
        from_ = from;
        changeMs_ = 0;
        change_->start();
    }
    paintedFigures_ = thermalLook(shown(), temperature_).figures;
    update();
}

bool ThermalMapView::counting() const { return change_->state() == QAbstractAnimation::Running; }

ThermalReading ThermalMapView::shown() const {
    if (!from_ || change_->state() != QAbstractAnimation::Running) return reading_;
    return blendThermal(*from_, reading_, figureEase(changeMs_ / kFigureChangeMs));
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
    look.pack = thermalToneColor(classifyTemperature(reading_.pack, TempKind::Pack));
    const bool split = reading_.motors[2] || reading_.motors[3];
    for (std::size_t i = 0; i < 4; ++i) {
        if (!reading_.motors[i] || (i == 1 && split)) continue;
        look.motors[i] = thermalToneColor(motorTempTone(reading_.motors[i]->first, reading_.motors[i]->second));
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
            diagDrawText(painter, QRectF(box.left(), y, box.width(), lh), line, font, white, Qt::AlignCenter);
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

}  // namespace qv::app::pages
