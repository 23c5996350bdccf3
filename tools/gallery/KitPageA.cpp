// Samples of the kit's tones, badges, chips, card titles, rolling numbers and
// gauges.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/design/Fonts.h"
#include "app/design/MotionModifiers.h"
#include "app/kit/Badges.h"
#include "app/kit/CardTitle.h"
#include "app/kit/Chips.h"
#include "app/kit/Gauges.h"
#include "app/kit/Tones.h"

namespace {
using namespace qv::design;

constexpr QVTone kTones[] = {QVTone::Good, QVTone::Warning, QVTone::Serious, QVTone::Critical,
                             QVTone::Info, QVTone::Neutral, QVTone::Antimold};

// Each tone's text colour over its fill swatch, then the twelve series colours.
class ToneSheet : public QWidget {
public:
    QSize sizeHint() const override { return {7 * 44 + 8, 96}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 7; ++i) {
            const QRectF cell(4 + i * 44, 4, 40, 40);
            painter.setPen(Qt::NoPen);
            painter.setBrush(toneColor(kTones[i]).resolved());
            painter.drawRoundedRect(cell.adjusted(0, 0, 0, -20), 4, 4);
            painter.setPen(toneTextColor(kTones[i]).resolved());
            painter.setFont(qv::design::themedFont(qv::design::FontDesign::Default, 11, QFont::DemiBold));
            painter.drawText(cell.adjusted(0, 20, 0, 0), Qt::AlignCenter, QStringLiteral("Aa"));
        }
        for (int i = 0; i < 12; ++i) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(seriesColor(QString(QChar('A' + i))).resolved());
            painter.drawEllipse(QRectF(4 + i * 25, 60, 20, 20));
        }
    }
};

QWidget* badges() {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(8, 8, 8, 8);
    const char* names[] = {"Online", "Warning", "Serious", "Critical", "Info", "Asleep", "Antimold"};
    for (int i = 0; i < 7; ++i) {
        grid->addWidget(new QVBadge(names[i], kTones[i], i % 2 == 0), i / 4, i % 4, Qt::AlignLeft);
    }
    return box;
}

QWidget* chips() {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 8, 8, 8);
    row->addWidget(new QVChip("All", true));
    row->addWidget(new QVChip("Critical", false, toneColor(QVTone::Critical)));
    row->addWidget(new QVChip("Climate", false));
    row->addWidget(new QVChip("Charging", true, toneColor(QVTone::Good)));
    row->addStretch();
    return box;
}

QWidget* cardTitles() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 8);
    column->addWidget(new QVCardTitle("Charging"));
    column->addWidget(new QVCardTitle("Battery health", QString("Updated 5m ago")));
    return box;
}

QWidget* liveNumbers() {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 8, 8, 8);
    for (const char* text : {"72.4", "1,234", "\u2014"}) {
        auto* number = new qv::design::QVLiveNumber;
        number->setFont(qv::design::displayFont(24, QFont::Bold));
        number->setValue(text, text, std::nullopt);
        row->addWidget(number);
    }
    return box;
}

QWidget* dials() {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 8, 8, 8);
    auto* speed = new DialGauge(140, qv::design::hexColor("#2a78d6"));
    speed->setValue(72.4, 0, 160);
    speed->setUnit("km/h");
    speed->setLabel("Speed");
    auto* power = new DialGauge(140, toneColor(QVTone::Good));
    power->setValue(11, 0, 22);
    power->setUnit("kW");
    power->setLabel("Charging");
    power->setCharging(true);
    auto* empty = new DialGauge(100, toneColor(QVTone::Warning));
    empty->setValue(std::nullopt, 0, 100);
    row->addWidget(speed);
    row->addWidget(power);
    row->addWidget(empty);
    return box;
}

QWidget* rings() {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 8, 8, 8);
    const std::pair<std::optional<double>, bool> samples[] = {
        {56.5, false}, {15, false}, {5, false}, {80, true}, {std::nullopt, false}};
    for (const auto& [value, charging] : samples) {
        auto* ring = new QVBatteryRing(116);
        ring->setValue(value);
        ring->setCharging(charging);
        row->addWidget(ring);
    }
    return box;
}

QWidget* flowLine() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 8);
    column->addWidget(new QVChargeFlowLine);
    return box;
}

}  // namespace

GALLERY_PAGE("kit-tones", [] { return new ToneSheet; });
GALLERY_PAGE("kit-badges", badges);
GALLERY_PAGE("kit-chips", chips);
GALLERY_PAGE("kit-card-titles", cardTitles, QSize(320, 0));
GALLERY_PAGE("kit-live-numbers", liveNumbers);
GALLERY_PAGE("kit-dials", dials);
GALLERY_PAGE("kit-battery-rings", rings);
GALLERY_PAGE("kit-flow-line", flowLine, QSize(240, 0));
