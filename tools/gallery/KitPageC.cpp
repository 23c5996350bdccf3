// Samples of the instrument kit's layouts, charge controls, power readouts,
// placeholders, baseline sheet, field picker and car headlights.
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/design/CardStyle.h"
#include "app/design/Colors.h"
#include "app/design/Palette.h"
#include "app/kit/BaselineSheet.h"
#include "app/kit/CarPicture.h"
#include "app/kit/ChargeCurrentControl.h"
#include "app/kit/ChargeLimitBar.h"
#include "app/kit/FieldPicker.h"
#include "app/kit/FlowLayout.h"
#include "app/kit/Placeholders.h"
#include "app/kit/PopUpMenu.h"
#include "app/kit/PowerReadouts.h"
#include "app/kit/SeatGlyph.h"
#include "app/kit/TileGrid.h"

namespace {
using namespace qv::design;
using namespace qv::design;

QWidget* swatch(int width, int height, const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(width, height);
    label->setStyleSheet(QStringLiteral("background:%1; border-radius:6px; color:%2;")
                             .arg(QColor(themed("#efeee9", "#1e1e1c", "#ece7d8")).name(),
                                  QColor(themed("#0a0a09", "#fafaf8", "#141414")).name()));
    return label;
}

QWidget* column(std::initializer_list<QWidget*> children, int spacing = 16) {
    auto* host = new QWidget;
    auto* layout = new QVBoxLayout(host);
    layout->setSpacing(spacing);
    for (auto* child : children) layout->addWidget(child);
    return host;
}

qv::Latest sampleSignals() {
    qv::Json data = qv::Json::object();
    qv::Json values = {{"PackVoltage", 400},      {"PackCurrent", -120},     {"DiMotorCurrentF", 2},
                       {"DiMotorCurrentREL", 60}, {"DiMotorCurrentRER", -8}, {"ClimateOn", true}};
    for (const auto& [name, value] : values.items()) data[name] = {{"v", value}, {"ts", 1}};
    return qv::fromJson<qv::Latest>(qv::Json{{"data", data}});
}

GALLERY_PAGE(
    "kit-flow",
    [] {
        auto* host = new QWidget;
        auto* flow = new FlowLayout(host, {6, 6, FlowAlignment::Center});
        flow->setContentsMargins(12, 12, 12, 12);
        int widths[] = {60, 90, 40, 120, 70, 50, 100, 80};
        int heights[] = {24, 32, 24, 24, 40, 24, 24, 28};
        for (int i = 0; i < 8; ++i) flow->addWidget(swatch(widths[i], heights[i], QString::number(i + 1)));
        return host;
    },
    QSize(340, 0));

GALLERY_PAGE(
    "kit-tile-grid",
    [] {
        auto* host = new QWidget;
        auto* grid = new TileGrid(host, {120, 12, false});
        grid->setContentsMargins(12, 12, 12, 12);
        for (int i = 0; i < 5; ++i)
            grid->addWidget(swatch(10, 40 + 10 * (i % 2), QStringLiteral("tile %1").arg(i + 1)));
        for (int i = 0; i < grid->count(); ++i)
            grid->itemAt(i)->widget()->setMinimumSize(0, 0),
                grid->itemAt(i)->widget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        return host;
    },
    QSize(540, 0));

GALLERY_PAGE(
    "kit-charge-current",
    [] {
        auto* a = new ChargeCurrentControl;
        a->setState(20, 16.0, 32, 0.69);
        auto* b = new ChargeCurrentControl;
        b->setState(32, std::nullopt, 32, std::nullopt);
        auto* c = new ChargeCurrentControl;
        c->setState(5, std::nullopt, 13, 0.23);
        return column({a, b, c}, 24);
    },
    QSize(380, 0));

GALLERY_PAGE(
    "kit-charge-limit",
    [] {
        auto* a = new ChargeLimitBar;
        a->setLevel(64);
        a->setLimit(80);
        auto* b = new ChargeLimitBar;
        b->setLevel(15);
        b->setLimit(90);
        b->setCharging(true);
        auto* c = new ChargeLimitBar;
        c->setLevel(8);
        c->setLimit(70);
        c->setSettable(false);
        auto* d = new ChargeLimitBar;
        d->setLevel(18);
        d->setLimit(100);
        auto* e = new ChargeLimitBar;  // the bubble held inside at the leading end
        e->setLevel(40);
        e->setLimit(0);
        return column({a, b, c, d, e}, 12);
    },
    QSize(360, 0));

GALLERY_PAGE(
    "kit-drive-bars",
    [] {
        static const qv::Latest latest = sampleSignals();
        auto aux = auxPowerFromSignals(&latest);
        auto* small = new DriveBars;
        small->setState(42, 60, &latest, false, aux, false);
        auto* regen = new DriveBars;
        regen->setState(-12.5, 60, nullptr, false, std::nullopt, false);
        auto* big = new DriveBars;
        big->setState(48, 80, &latest, false, aux, true);
        auto* none = new DriveBars;
        none->setState(std::nullopt, 60, nullptr, false, std::nullopt, true);
        return column({small, regen, big, none}, 20);
    },
    QSize(420, 0));

// Narrow: labels that do not fit beside their values give way.
GALLERY_PAGE(
    "kit-drive-bars-narrow",
    [] {
        static const qv::Latest latest = sampleSignals();
        auto* small = new DriveBars;
        small->setState(42, 60, &latest, false, auxPowerFromSignals(&latest), false);
        auto* big = new DriveBars;
        big->setState(48, 80, &latest, false, std::nullopt, true);
        return column({small, big}, 20);
    },
    QSize(230, 0));

GALLERY_PAGE(
    "kit-drive-bars-accent",
    [] {
        static const qv::Latest latest = sampleSignals();
        auto* card = new QWidget;
        card->setAutoFillBackground(true);
        QPalette palette = card->palette();
        palette.setColor(QPalette::Window, accent());
        card->setPalette(palette);
        auto* layout = new QVBoxLayout(card);
        auto* a = new DriveBars;
        a->setState(55, 60, &latest, true, auxPowerFromSignals(&latest), true);
        auto* b = new DriveBars;
        b->setState(-20, 60, &latest, true, std::nullopt, false);
        layout->addWidget(a);
        layout->addWidget(b);
        return card;
    },
    QSize(420, 0));

GALLERY_PAGE("kit-aux-breakdown", [] {
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    auto* known = new AuxBreakdownPopover(Aux{3.4, true, true}, {{"F", 12.0}, {"REL", std::nullopt}}, nullptr);
    known->setWindowFlags(Qt::Widget);
    auto* unknown = new AuxBreakdownPopover(Aux{std::nullopt, false, true}, {}, nullptr);
    unknown->setWindowFlags(Qt::Widget);
    layout->addWidget(known);
    layout->addWidget(unknown);
    return holder;
});

GALLERY_PAGE(
    "kit-placeholders",
    [] {
        auto* none = new SkeletonCard(0);
        auto* three = new SkeletonCard(3);
        auto* bar = new SkeletonBar(300, 13);
        auto* seats = new QWidget;
        auto* row = new QHBoxLayout(seats);
        for (int size : {16, 24, 48}) {
            auto* seat = new SeatGlyph;
            seat->setFixedSize(size, size);
            seat->setColor(themed("#0a0a09", "#fafaf8", "#141414"));
            row->addWidget(seat);
        }
        row->addStretch(1);
        return column({none, three, bar, seats});
    },
    QSize(360, 0));

GALLERY_PAGE(
    "kit-baseline-sheet",
    [] {
        BaselineSheet::Inputs inputs;
        inputs.car = BaselineCar{"5YJ3E1EA7KF000001", std::string("Zippy")};
        inputs.originalKwh = 74.96;
        inputs.distanceUnit = "km";
        auto* sheet = new BaselineSheet(
            inputs, [](const std::string&, const BaselineValues&, BaselineSheet::Done done) { done(std::nullopt); });
        return sheet;
    },
    QSize(440, 0));

GALLERY_PAGE(
    "kit-field-picker",
    [] {
        auto* picker = new FieldPicker(
            QStringLiteral("Field"),
            orderFieldGroups({{"Other", {"Odometer"}}, {"Charging", {"DCChargingPower", "ChargeAmps", "BMSState"}}}));
        picker->setSelection(QStringLiteral("DCChargingPower"));
        return picker;
    },
    QSize(320, 0));

// The field picker's list as it opens: a picture of the pop-up window.
GALLERY_PAGE("kit-field-picker-open", [] {
    auto* picker = new FieldPicker(
        QStringLiteral("Field"),
        orderFieldGroups({{"Other", {"Odometer"}}, {"Charging", {"DCChargingPower", "ChargeAmps", "BMSState"}}}));
    picker->setSelection(QStringLiteral("DCChargingPower"));
    picker->resize(280, picker->sizeHint().height());
    picker->show();
    picker->menu()->showPopup();
    auto* shot = new QLabel;
    if (QWidget* list = picker->menu()->popup()) shot->setPixmap(list->grab());
    delete picker;
    return shot;
});

// A stand-in car: a rounded body whose outline is the hit path.
class SampleCar : public QWidget {
public:
    QSize sizeHint() const override { return {360, 200}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(themed("#85837b", "#807e77", "#6e6a61")));
        painter.drawRoundedRect(QRectF(width() * 0.05, height() * 0.45, width() * 0.9, height() * 0.35), 30, 30);
        painter.drawRoundedRect(QRectF(width() * 0.25, height() * 0.22, width() * 0.5, height() * 0.3), 30, 30);
    }
};

GALLERY_PAGE(
    "kit-car-headlights",
    [] {
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        for (bool contained : {false, true}) {
            auto* headlights = new CarHeadlights(new SampleCar, contained);
            headlights->setMinimumSize(300, 170);
            QPainterPath outline;
            outline.addRect(0.05, 0.22, 0.9, 0.58);
            headlights->setHitPath(outline);
            headlights->setGlowForPreview(1);
            layout->addWidget(headlights);
        }
        return row;
    },
    QSize(640, 200));

}  // namespace
