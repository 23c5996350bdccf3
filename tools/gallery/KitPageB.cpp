// Samples of the kit's selection controls, buttons, readout rows and notices.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/design/Palette.h"
#include "app/kit/AlertDeliveryBar.h"
#include "app/kit/FeedBadge.h"
#include "app/kit/KitButtons.h"
#include "app/kit/PeriodRangeBar.h"
#include "app/kit/SearchField.h"
#include "app/kit/Segmented.h"
#include "app/kit/StatRows.h"
#include "app/kit/SummaryRows.h"
#include "app/kit/VirtualKeyPrompt.h"

namespace {
using namespace qv::design;
using namespace qv::design;

QWidget* column(std::initializer_list<QWidget*> widgets, int spacing = 10) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(spacing);
    for (auto* widget : widgets) layout->addWidget(widget, 0, Qt::AlignLeft);
    return box;
}

GALLERY_PAGE(
    "kit-segments",
    [] {
        auto* plain = new Segment({{1, "Day"}, {2, "Week"}, {3, "Month"}}, false);
        plain->setSelection(2);
        auto* none = new Segment({{1, "Day"}, {2, "Week"}}, false);
        none->setSelection(9);  // matches no option: nothing selected
        auto* icons = new IconSegment({{1, "lock.fill", "Locked"}, {2, "lock.open.fill", "Open"}});
        icons->setSelection(1);
        auto* range = new RangeBar("30d");
        auto* box = column({plain, none, icons, range, new Segment({}, false)});
        auto* equal = new Segment({{1, "Fleet"}, {2, "Map"}, {3, "Graphs"}}, true);
        equal->setSelection(3);
        static_cast<QVBoxLayout*>(box->layout())->addWidget(equal);
        return box;
    },
    QSize(420, 0));

GALLERY_PAGE(
    "kit-theme-switch",
    [] {
        auto* wide = new ThemeSwitch(10.5, 25, 12.5);
        wide->setSelection("space");
        auto* narrow = new ThemeSwitch(10.5, 25, 12.5);
        narrow->setSelection("light");
        narrow->setFixedWidth(150);
        return column({wide, narrow});
    },
    QSize(320, 0));

GALLERY_PAGE(
    "kit-buttons",
    [] {
        auto* field = new SearchField("Filter drives");
        field->setMinimumWidth(280);
        auto* filled = new SearchField("Filter drives");
        filled->setText("Munich");
        filled->setMinimumWidth(280);
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(new EditButton("Edit layout"));
        rowLayout->addWidget(new GhostButton("Export", "square.and.arrow.up"));
        rowLayout->addWidget(new GhostButton("Tinted", "bolt.fill", paletteRed()));
        rowLayout->addWidget(new GhostButton("No symbol"));
        rowLayout->addStretch(1);
        return column({field, filled, row});
    },
    QSize(460, 0));

GALLERY_PAGE(
    "kit-stat-rows",
    [] {
        auto* stats = new QWidget;
        auto* statRow = new QHBoxLayout(stats);
        statRow->setContentsMargins(0, 0, 0, 0);
        statRow->setSpacing(24);
        statRow->addWidget(new Stat("82 %", "Battery"));
        statRow->addWidget(new Stat("312 km", "Range", true));
        statRow->addStretch(1);
        auto* list = new QWidget;
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        rows->addWidget(new KVRow("Energy added", "12.4 kWh · 86 %", std::nullopt, true));
        rows->addWidget(new KVRow("Charger", "Wall connector", QStringLiteral("11 kW")));
        rows->addWidget(new KVRow("A rather long label for the row", "A long value · with a second part"));
        auto* narrow = new KVRow("Location", "Parking garage at the station · level 2");
        narrow->setFixedWidth(200);
        rows->addWidget(narrow);
        auto* box = new QWidget;
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(8, 8, 8, 8);
        layout->setSpacing(10);
        layout->addWidget(stats);
        layout->addWidget(list);
        layout->addWidget(new Note("Figures are estimated from the last charge and may drift by a few percent."));
        layout->addWidget(new Bar(0.62, paletteGreen(), 6));
        layout->addWidget(new Bar(1.7, paletteAmber(), 4));
        layout->addWidget(new Bar(-0.2, paletteRed(), 4));
        return box;
    },
    QSize(420, 0));

GALLERY_PAGE(
    "kit-summary-log",
    [] {
        auto* box = new QWidget;
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(8, 8, 8, 8);
        layout->setSpacing(10);
        layout->addWidget(new SummaryRow(compactSummaryCells(
            {SummaryCell{"412", "km", "Distance"}, std::nullopt, SummaryCell{"63.2", "kWh", "Energy used"},
             SummaryCell{"9", std::nullopt, "Drives"}, SummaryCell{"1 234 567.8", "km", "A long figure"}})));
        layout->addWidget(new LogRow({1765834860000.0, "Home → Office", QStringLiteral("Munich · 23 min"), "41.2 km",
                                      QStringLiteral("6.1 kWh"), true, paletteGreen()}));
        layout->addWidget(new LogRow({std::nullopt, "A rather long title of an entry that wraps in the main column",
                                      std::nullopt, "1 h 12 min", std::nullopt, false, std::nullopt}));
        return box;
    },
    QSize(460, 0));

GALLERY_PAGE(
    "kit-notices",
    [] {
        auto* box = new QWidget;
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(8, 8, 8, 8);
        layout->setSpacing(10);
        auto* badges = new QWidget;
        auto* badgeRow = new QHBoxLayout(badges);
        badgeRow->setContentsMargins(0, 0, 0, 0);
        qv::Vehicle asleep;
        asleep.streaming_set = true;
        asleep.state = "asleep";
        badgeRow->addWidget(new FeedBadge(std::nullopt, true));
        badgeRow->addWidget(new FeedBadge(asleep));
        badgeRow->addWidget(new FeedBadge(std::nullopt));
        badgeRow->addStretch(1);
        layout->addWidget(badges);
        layout->addWidget(new MuteBar);
        auto* narrowMute = new MuteBar;
        narrowMute->setFixedWidth(320);
        layout->addWidget(narrowMute);
        layout->addWidget(new KeyBar("Model Y", "fleet.example.com"));
        layout->addWidget(new KeyBar("Model Y", "bad/domain"));
        return box;
    },
    QSize(560, 0));

}  // namespace
