// Samples of the design system's second half: icons, the power-flow
// readout, the space backdrops and the detail-page kit.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "Gallery.h"
#include "app/design/ChargeSpan.h"
#include "app/design/DetailPage.h"
#include "app/design/Figure.h"
#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/PowerFlow.h"
#include "app/design/RouteEnds.h"
#include "app/design/SiteBadge.h"
#include "app/design/SpaceBackdrop.h"
#include "app/design/StatGrid.h"
#include "app/design/Temperatures.h"
#include "app/design/TextStyles.h"
#include "core/text/DetailFormat.h"

namespace {
using namespace qv::design;
using namespace qv;

constexpr int kIconColumns = 9;

// Every symbol of the registry with its name, and one unknown name.
class IconSheet : public QWidget {
public:
    IconSheet() {
        for (auto it = Icons::table().begin(); it != Icons::table().end(); ++it) names_ << it.key();
        names_.sort();
        names_ << QStringLiteral("no.such.symbol");
    }
    QSize sizeHint() const override {
        return {kIconColumns * kCell.width(),
                static_cast<int>((names_.size() + kIconColumns - 1) / kIconColumns) * kCell.height()};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QFont font = systemFont(7.5, QFont::Normal);
        painter.setFont(font);
        for (int i = 0; i < names_.size(); ++i) {
            const QRect cell(i % kIconColumns * kCell.width(), i / kIconColumns * kCell.height(), kCell.width(),
                             kCell.height());
            Icons::paint(painter, QRectF(cell.center().x() - 11, cell.top() + 4, 22, 22), names_[i], titleInk());
            painter.setPen(QColor(mutedInk()));
            painter.drawText(cell.adjusted(2, 28, -2, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere,
                             names_[i]);
        }
    }

private:
    static constexpr QSize kCell{112, 52};
    QStringList names_;
};

GALLERY_PAGE("icons", [] { return new IconSheet; });

// The power-flow readout lives on dark hero surfaces: each sample sits on one.
class DarkPanel : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor("#1b2435"));
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

GALLERY_PAGE("power-flow", [] {
    using namespace qv::design::powerflow;
    const std::vector<MotorLane> two{{"F", 48.5}, {"R", 120.0}};
    const std::vector<MotorLane> regen{{"F", -3.0}, {"R", -14.2}};
    const std::vector<MotorLane> unknown{{"R", std::nullopt}};
    const Input inputs[] = {
        {0, {}, std::nullopt, Detail::Full},
        {0.3, {}, Aux{0.04, false, false}, Detail::Full},
        {-20, regen, Aux{1.2, true, false}, Detail::Full},
        {250, two, Aux{3.0, true, true}, Detail::Full},
        {12.5, unknown, Aux{std::nullopt, true, false}, Detail::Full},
        {40, two, Aux{3.0, true, true}, Detail::Lanes},
        {40, two, Aux{3.0, true, true}, Detail::Core},
        {std::numeric_limits<double>::quiet_NaN(), {}, std::nullopt, Detail::Full},
    };
    auto* panel = new DarkPanel;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    for (const Input& input : inputs) {
        auto* flow = new QVPowerFlow;
        flow->setInput(input);
        column->addWidget(flow, 0, Qt::AlignLeft);
    }
    return static_cast<QWidget*>(panel);
});

GALLERY_PAGE(
    "space-backdrop", [] { return static_cast<QWidget*>(new QVSpaceBackdrop); }, QSize(480, 260));

// The animated backdrop drawn at a fixed drift time, so the picture is stable.
class UniverseFrame : public QVSpaceUniverse {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintFrame(painter, 20);
    }
};
GALLERY_PAGE(
    "space-universe", [] { return static_cast<QWidget*>(new UniverseFrame); }, QSize(480, 260));

QWidget* column(std::initializer_list<QWidget*> widgets, int spacing = 14) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* w : widgets) layout->addWidget(w);
    return box;
}

GALLERY_PAGE(
    "caps-figure",
    [] {
        auto* figures = new QWidget;
        auto* row = new QHBoxLayout(figures);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(18);
        row->addWidget(new QVFigure("18", QString("kWh"), 18));
        row->addWidget(new QVFigure("42.7", QString("km"), 40));
        row->addWidget(new QVFigure("1:05", std::nullopt, 24, [] { return detailAccent(); }));
        row->addStretch(1);
        auto* narrow = new QVFigure("12,345.6", QString("kWh"), 40);
        narrow->setFixedWidth(150);  // shrinks, then truncates
        return column({new QVCaps("Duration", 10), new QVCaps("Energy added at the charger", 14), figures, narrow});
    },
    QSize(420, 0));

GALLERY_PAGE(
    "figure-strip",
    [] {
        return static_cast<QWidget*>(
            new QVFigureStrip({{"Distance", "42.7 km"}, {"Energy", "7.9 kWh"}, {"Duration", "38m"}}, 26));
    },
    QSize(460, 0));

std::vector<std::optional<QVDetailStat>> sampleStats(int count) {
    std::vector<std::optional<QVDetailStat>> all = {
        QVDetailStat{"Energy added", "42.1", QString("kWh"), std::nullopt, "bolt.fill", false},
        QVDetailStat{"Average power", "38", QString("kW"), QString("Peak 121 kW at 14%"), "bolt", false},
        std::nullopt,  // a stat without data is left out
        QVDetailStat{"Range added", "214", QString("km"), std::nullopt, "road.lanes", false},
        QVDetailStat{"Energy per %", "0.702", QString("kWh/%"), std::nullopt, "percent", false},
        QVDetailStat{"Cost", "Not set", std::nullopt, QString("Set a rate in Settings"), "creditcard", true},
        QVDetailStat{"Input per 100% SOC", "70.2", QString("kWh"), QString("Includes losses; not usable capacity"),
                     "battery.100percent", false},
    };
    all.resize(static_cast<std::size_t>(count));
    return all;
}

GALLERY_PAGE(
    "stat-grid-4", [] { return static_cast<QWidget*>(new QVStatGrid(sampleStats(7))); }, QSize(700, 0));
GALLERY_PAGE(
    "stat-grid-3", [] { return static_cast<QWidget*>(new QVStatGrid(sampleStats(6))); }, QSize(520, 0));
GALLERY_PAGE(
    "stat-grid-2", [] { return static_cast<QWidget*>(new QVStatGrid(sampleStats(4))); }, QSize(380, 0));

GALLERY_PAGE(
    "soc-span",
    [] {
        return column({new QVSocSpan(20, 80.5, std::nullopt), new QVSocSpan(80, 30, QString("Standby drain")),
                       new QVSocSpan(0, 100, QString("Full charge")), new QVSocSpan(55, 55, std::nullopt)},
                      18);
    },
    QSize(360, 0));

GALLERY_PAGE("site-badges", [] {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    for (const char* type : {"home", "supercharger", "work", "public", "Home"})
        layout->addWidget(new QVSiteBadge(QString(type), 40));
    layout->addWidget(new QVSiteBadge(std::nullopt, 28));
    return row;
});

GALLERY_PAGE(
    "route-ends",
    [] {
        return static_cast<QWidget*>(
            new QVRouteEnds({"Departed", "Depot Street 4, Lakeside", "11:52\u202FPM", 47.37, 8.54},
                            {"Arrived", std::nullopt, "Mar 5, 1:40\u202FAM", std::nullopt, std::nullopt}));
    },
    QSize(380, 0));

GALLERY_PAGE(
    "temp-trio",
    [] {
        return static_cast<QWidget*>(
            new QVTempTrio(*tempTrioReadings("31 \u00B0C", "\u22124 \u00B0C", "20.5 \u00B0C")));
    },
    QSize(460, 0));

GALLERY_PAGE(
    "detail-page",
    [] {
        auto* page = new QVDetailPage;
        page->addSection(new QVFigureStrip({{"Added", "42.1 kWh"}, {"Duration", "1h 5m"}, {"Cost", "9.80 CHF"}}, 30));
        page->addSection(new QVSocSpan(18, 80, QString("Home")));
        page->addSection(new QVStatGrid(sampleStats(5)));
        page->addSection(new QVRouteEnds({"Departed", "Harbour Road 12", "8:10\u202FAM", 47.1, 8.2},
                                         {"Arrived", "Depot", "9:02\u202FAM", 47.3, 8.5}));
        page->addSection(new QVTempTrio(*tempTrioReadings("28 \u00B0C", "12 \u00B0C", std::nullopt)));
        return static_cast<QWidget*>(page);
    },
    QSize(560, 760));

}  // namespace
