// The Diagnosis page follows a driving car by changing its figures: its
// cards and rows stay across readings, a row comes and goes with its field,
// the hero and the thermal map move only when a figure they show changes,
// and the scroll position, an open alert and the focus stay.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "DiagnosisTestSupport.h"
#include "app/design/CardStyle.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/SystemPrefs.h"
#include "app/diagnosis/AlertRowView.h"
#include "app/diagnosis/DiagRow.h"
#include "app/diagnosis/DiagRowList.h"
#include "app/diagnosis/DiagnosisPage.h"
#include "app/diagnosis/HealthHero.h"
#include "app/diagnosis/ThermalMapView.h"
#include "app/model/AppModel.h"
#include "app/support/EventLoop.h"
#include "app/support/PageFixture.h"

namespace qv::app {
namespace {

using pages::AlertRowView;
using pages::DiagnosisPage;
using pages::DiagRow;
using pages::DiagRowList;
using pages::DiagRows;

constexpr const char* kDrivingNova = "5YJ3E7EB2NF000001";

// Two readings of a driving car a moment apart: every figure moved.
constexpr const char* kFirstReading =
    R"({"ModuleTempMax":27,"ModuleTempMin":25,"BMSState":"standby_mode","NumBrickVoltageMin":12,
        "DiMotorCurrentF":80,"DiVBatF":150,"DiHeatsinkTF":45,"DiStatorTempF":60,
        "TpmsPressureFl":2.9,"TpmsPressureFr":2.9,"TpmsPressureRl":2.9,"TpmsPressureRr":2.9})";
constexpr const char* kNextReading =
    R"({"ModuleTempMax":29,"ModuleTempMin":26,"BMSState":"drive","NumBrickVoltageMin":14,
        "DiMotorCurrentF":160,"DiVBatF":151,"DiHeatsinkTF":47,"DiStatorTempF":66,
        "TpmsPressureFl":2.8,"TpmsPressureFr":2.9,"TpmsPressureRl":2.9,"TpmsPressureRr":3.0})";

// The same values, and then with the pack's temperatures.
constexpr const char* kParked = R"({"BMSState":"standby_mode","NumBrickVoltageMin":12})";
constexpr const char* kParkedWarm =
    R"({"BMSState":"standby_mode","NumBrickVoltageMin":12,"ModuleTempMax":27,"ModuleTempMin":25})";

std::vector<QPointer<QWidget>> everyWidget(const QWidget& page) {
    std::vector<QPointer<QWidget>> widgets;
    for (auto* widget : page.findChildren<QWidget*>()) widgets.emplace_back(widget);
    return widgets;
}

// Counts the moves and resizes of the widgets it watches.
class Moves : public QObject {
public:
    void watch(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) ++count;
        return false;
    }
};

int gone(const std::vector<QPointer<QWidget>>& widgets) {
    return int(std::count_if(widgets.begin(), widgets.end(), [](const auto& widget) { return widget.isNull(); }));
}

class DiagnosisFollowsReadings : public test::PageFixture {
protected:
    // A reading of the stream, and the driving probe's summary that tells it again.
    void read(const char* values) {
        model_->setLatest(pages::testing::liveValues(values));
        model_->setSummary(model_->summary());
    }

    static DiagRow* row(const DiagnosisPage& page, const std::string& label) {
        for (auto* row : page.findChildren<DiagRow*>())
            if (row->spec().label == label) return row;
        return nullptr;
    }
    // Waits until the row of `label` shows a value with `text` in it.
    static bool shows(const DiagnosisPage& page, const std::string& label, const std::string& text) {
        return qv::test::waitUntil([&] {
            const auto* found = row(page, label);
            return found && found->spec().value.value_or("").find(text) != std::string::npos;
        });
    }

    void loadBoth(DiagnosisPage& page, bool force = false) {
        int done = 0;
        page.loadRecentAlerts(false, force, [&] { ++done; });
        page.loadHistory(force, [&] { ++done; });
        ASSERT_TRUE(qv::test::waitUntil([&] { return done == 2; }, 10000));
    }
};

// A reading of new values sets them on the cards and rows shown: no widget
// of the page goes and none is made, however many signals carry the reading.
TEST_F(DiagnosisFollowsReadings, AReadingChangesTheFiguresNotTheCards) {
    model_->setSelectedVIN(kDrivingNova);
    DiagnosisPage page(*context_);
    loadBoth(page);
    read(kFirstReading);
    ASSERT_TRUE(shows(page, "Module temperature", "27"));
    const auto before = everyWidget(page);
    const QPointer<DiagRow> temperature = row(page, "Module temperature");
    const QPointer<pages::HealthHero> hero = page.findChild<pages::HealthHero*>();
    ASSERT_TRUE(hero);

    read(kNextReading);
    ASSERT_TRUE(shows(page, "Module temperature", "29"));
    EXPECT_EQ(gone(before), 0) << "a reading that changed only values removed widgets";
    EXPECT_EQ(page.findChildren<QWidget*>().size(), qsizetype(before.size())) << "and made new ones";
    ASSERT_TRUE(temperature) << "the row of a value that changed was made again";
    EXPECT_EQ(row(page, "Module temperature"), temperature.data());
    const auto* value = temperature->findChild<QLabel*>(QStringLiteral("qv.diagnosis.rowValue"));
    ASSERT_TRUE(value);
    EXPECT_TRUE(value->text().contains(QStringLiteral("29"))) << value->text().toStdString();
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->figures().tMax, std::optional(29.0));

    // The same reading again, and the same history again (each load delivers
    // the cached one first): nothing goes.
    read(kNextReading);
    loadBoth(page);
    qv::test::waitUntil([&] { return !page.historyLoading(); });
    EXPECT_EQ(gone(before), 0);
}

// A card comes with the figures it shows and goes with them; the others stay.
TEST_F(DiagnosisFollowsReadings, ACardComesAndGoesWithItsFigures) {
    model_->setSelectedVIN(kDrivingNova);
    DiagnosisPage page(*context_);
    read(kParked);
    ASSERT_TRUE(shows(page, "BMS state", "Standby"));
    ASSERT_FALSE(page.cardTitles().contains(QStringLiteral("Thermal map")));
    const auto before = everyWidget(page);

    read(kParkedWarm);
    ASSERT_TRUE(qv::test::waitUntil([&] { return page.cardTitles().contains(QStringLiteral("Thermal map")); }));
    EXPECT_EQ(gone(before), 0);
    const QPointer<pages::ThermalMapView> map = page.findChild<pages::ThermalMapView*>();
    ASSERT_TRUE(map);

    read(kParked);
    ASSERT_TRUE(qv::test::waitUntil([&] { return map.isNull(); }));
    EXPECT_FALSE(page.cardTitles().contains(QStringLiteral("Thermal map")));
    EXPECT_EQ(gone(before), 0);
}

// Rows are known by their label: one comes with its field and goes with it,
// and every other row takes its new value in place.
TEST(DiagnosisRowList, ARowComesAndGoesWithItsField) {
    struct Case {
        const char* what;
        std::vector<std::string> from;
        std::vector<std::string> to;
    };
    const Case cases[] = {
        {"a field appears", {"Pack", "Cells"}, {"Pack", "Cells", "Heater"}},
        {"a field goes", {"Pack", "Cells", "Heater"}, {"Pack", "Heater"}},
        {"one comes before the others", {"Pack", "Cells"}, {"Range", "Pack", "Cells"}},
        {"two change places", {"Pack", "Cells"}, {"Cells", "Pack"}},
        {"all change", {"Pack"}, {"Range"}},
    };
    const auto rowsOf = [](const std::vector<std::string>& labels, const char* value) {
        DiagRows rows;
        for (const auto& label : labels) rows.push_back({label, value, std::nullopt, std::nullopt});
        return rows;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DiagRowList list;
        list.setRows(rowsOf(c.from, "old"));
        std::map<std::string, QPointer<DiagRow>> before;
        for (auto* row : list.findChildren<DiagRow*>()) before[row->spec().label] = row;
        list.setRows(rowsOf(c.to, "new"));

        const auto shown = list.findChildren<DiagRow*>();
        ASSERT_EQ(shown.size(), qsizetype(c.to.size()));
        for (std::size_t i = 0; i < c.to.size(); ++i) {
            // In the list's order, top to bottom.
            auto* item = list.layout()->itemAt(int(i));
            ASSERT_TRUE(item);
            const auto* row = qobject_cast<DiagRow*>(item->widget());
            ASSERT_TRUE(row);
            EXPECT_EQ(row->spec().label, c.to[i]);
            EXPECT_EQ(row->spec().value, std::optional<std::string>("new"));
            if (const auto kept = before.find(c.to[i]); kept != before.end()) {
                EXPECT_EQ(kept->second.data(), row) << c.to[i] << " was made again";
            }
        }
        for (const auto& [label, row] : before) {
            if (std::find(c.to.begin(), c.to.end(), label) == c.to.end()) {
                EXPECT_TRUE(row.isNull()) << label;
            }
        }
    }
}

// A row's note and verdict come and go without the row.
TEST(DiagnosisRowList, ARowsNoteAndVerdictComeAndGo) {
    DiagRowList list;
    list.setRows({{"Isolation", "5 MΩ", std::nullopt, std::nullopt}});
    const QPointer<DiagRow> row = list.findChild<DiagRow*>();
    list.setRows({{"Isolation", "0.4 MΩ", "below 500 kΩ", pages::Verdict{design::QVTone::Critical, "low"}}});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->findChildren<QLabel*>().size(), 3);  // label, value, note
    EXPECT_TRUE(row->findChild<QWidget*>(QStringLiteral("qv.diagnosis.rowVerdict")));
    list.setRows({{"Isolation", "5 MΩ", std::nullopt, std::nullopt}});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->findChildren<QLabel*>().size(), 2);
    EXPECT_FALSE(row->findChild<QWidget*>(QStringLiteral("qv.diagnosis.rowVerdict")));
}

// The hero moves when a figure it draws changes, never for a value that
// draws as the shown one (a current within its last digit, the isolation,
// which it does not show while its score stays).
TEST(DiagnosisMotion, TheHeroMovesOnlyWhenAFigureItShowsChanges) {
    design::SystemPrefs::instance().setReduceMotionForTesting(false);
    pages::HeroFigures calm;
    calm.spread = 10;
    calm.tMax = 20.0;
    calm.iso = 5000;
    calm.motors = {{"Front", 120.2, std::nullopt, false, std::nullopt}};
    struct Case {
        const char* what;
        std::function<void(pages::HeroFigures&)> change;
        bool moves;
    };
    const Case cases[] = {
        {"the same figures", [](auto&) {}, false},
        {"a current within its digit", [](auto& f) { f.motors[0].amps = 120.4; }, false},
        {"the isolation within its score", [](auto& f) { f.iso = 6000; }, false},
        {"a new current", [](auto& f) { f.motors[0].amps = 160; }, true},
        {"a wider cell spread", [](auto& f) { f.spread = 190; }, true},
        {"a warmer pack", [](auto& f) { f.tMax = 40.0; }, true},
        // New texts that nothing moves to: they simply show.
        {"a new fact", [](auto& f) { f.energyRemaining = 41.2; }, false},
        {"the pack's power", [](auto& f) { f.packKw = -3.5; }, false},
        {"a motor's heat-sink temperature", [](auto& f) { f.motors[0].heatText = "41 \u00b0C"; }, false},
    };
    const auto temperature = [](std::optional<double> c) { return c ? std::to_string(std::lround(*c)) : "-"; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pages::HealthHero hero;
        hero.setFigures(calm, temperature);
        hero.setAppeared(true, false);
        auto next = calm;
        c.change(next);
        hero.setFigures(next, temperature, true);
        EXPECT_EQ(hero.moving(), c.moves);
    }
    design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
}

// The thermal map counts from the shown figures only when a plate's text or
// a part's tone changes.
TEST(DiagnosisMotion, TheThermalMapCountsOnlyWhenAFigureItShowsChanges) {
    design::SystemPrefs::instance().setReduceMotionForTesting(false);
    pages::ThermalReading warm{40.2, 30.1, {}};
    warm.motors[0] = std::pair(std::optional(60.0), std::optional(45.0));
    struct Case {
        const char* what;
        std::function<void(pages::ThermalReading&)> change;
        bool counts;
    };
    const Case cases[] = {
        {"the same figures", [](auto&) {}, false},
        {"within the shown digit",
         [](auto& r) {
             r.pack = 40.4;
             r.packMin = 29.8;
         },
         false},
        {"a warmer pack", [](auto& r) { r.pack = 45.0; }, true},
        {"a motor that appears", [](auto& r) { r.motors[1] = std::pair(std::optional(50.0), std::nullopt); }, true},
    };
    const auto temperature = [](double c) { return std::to_string(std::lround(c)); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pages::ThermalMapView map;
        map.setReading(warm, temperature);
        EXPECT_FALSE(map.counting()) << "the first reading has nothing to count from";
        auto next = warm;
        c.change(next);
        map.setReading(next, temperature, true);
        EXPECT_EQ(map.counting(), c.counts);
    }
    design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
}

// While readings arrive the member keeps their place: the cards stand still,
// and the scroll position, the alert they opened and the button they focused stay.
TEST_F(DiagnosisFollowsReadings, TheScrollPositionAnOpenAlertAndTheFocusStay) {
    model_->setSelectedVIN(kDrivingNova);
    DiagnosisPage page(*context_);
    page.showSettled();
    loadBoth(page);
    read(kFirstReading);
    ASSERT_TRUE(shows(page, "Module temperature", "27"));
    page.resize(800, 600);
    page.show();
    auto* area = page.findChild<design::QuietScrollArea*>();
    ASSERT_TRUE(area);
    auto* bar = area->verticalScrollBar();
    ASSERT_TRUE(qv::test::waitUntil([&] { return bar->maximum() > 400; }));
    bar->setValue(400);
    // Showing the page loads the alerts again, and a load of its own closes every row.
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page.recentAlerts().loading() && !page.historyLoading(); }));

    const auto rows = [&] { return page.findChildren<AlertRowView*>(); };
    ASSERT_FALSE(rows().isEmpty());
    rows().front()->press();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !rows().isEmpty() && rows().front()->isOpen(); }));
    const QPointer<AlertRowView> open = rows().front();
    QPointer<QAbstractButton> focused;
    for (auto* button : page.findChildren<QAbstractButton*>())
        if (button->text() == QStringLiteral("See alerts")) focused = button;
    ASSERT_TRUE(focused);
    focused->setFocus();
    ASSERT_EQ(page.focusWidget(), focused.data());

    // No card moves or changes its size for new values of the same lengths,
    // once the page stands still: on a busy machine the loads' rows may
    // still be settling here.
    const auto cards = page.findChildren<design::Card*>();
    int stillPasses = 0;
    ASSERT_TRUE(qv::test::waitUntil([&] {
        Moves settling;
        for (auto* card : cards) settling.watch(card);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        stillPasses = settling.count == 0 ? stillPasses + 1 : 0;
        return stillPasses >= 3;
    }));
    Moves moves;
    for (auto* card : page.findChildren<design::Card*>()) moves.watch(card);
    moves.watch(page.findChild<pages::HealthHero*>());
    // Where the member stands once the alerts are in and the row is open: a
    // list that arrives above the view moves the view with what it shows.
    const int scrolled = bar->value();

    read(kNextReading);
    ASSERT_TRUE(shows(page, "Module temperature", "29"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(moves.count, 0);
    EXPECT_EQ(bar->value(), scrolled);
    ASSERT_TRUE(open) << "the open alert was made again";
    EXPECT_TRUE(open->isOpen());
    ASSERT_TRUE(focused) << "the focused button was made again";
    EXPECT_EQ(page.focusWidget(), focused.data());
}

}  // namespace
}  // namespace qv::app
