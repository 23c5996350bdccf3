// The dashboard's actions against the local server: overlapping commands
// each reach the car and each report, the demo sends nothing, and a pending
// change's toast never takes away another notice.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTime>

#include "app/dashboard/DashboardPage.h"
#include "app/dashboard/DriveStripView.h"
#include "app/dashboard/HeroViews.h"
#include "app/dashboard/cards/ClimateCard.h"
#include "app/dashboard/cards/DashCardHub.h"
#include "app/design/QuietScrollArea.h"
#include "app/kit/LayoutEditor.h"
#include "app/model/ModelFixture.h"
#include "app/page/PageContext.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/services/CarCommandService.h"
#include "app/services/commands/CommandRunner.h"
#include "app/support/RecordingDoors.h"
#include "core/model/Driving.h"
#include "core/net/SessionCalls.h"
#include "core/store/Store.h"

namespace qv::app::test {
namespace {

using pages::ClimateCard;
using pages::DashboardPage;

// A left click at a point of a widget.
void clickDashboardWidget(QWidget* widget, QPointF at) {
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Counts the layout passes asked of the widgets it watches.
class LayoutRequests : public QObject {
public:
    void watch(QWidget* widget) {
        widget->installEventFilter(this);
        for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) ++count;
        return false;
    }
};

std::string drivingAnswer(double readAt) {
    return R"({"driving":true,"speed":48,"power":22,"lastReadAt":)" + std::to_string(std::int64_t(readAt)) +
           R"(,"destination":{"name":"Office","minutes":14,"distance":8.4,"arrivalPct":54}})";
}

class DashboardActions : public ModelFixture {
protected:
    void open() {
        requests_ = std::make_unique<PageRequests>(registry_);
        commands_ = std::make_unique<CarCommandService>(*model_);
        context_ = std::make_unique<PageContext>(PageContext{*model_, *requests_, *commands_, {}, &doors_});
        page_ = std::make_unique<DashboardPage>(*context_);
        page_->resize(1100, 900);
        page_->show();
        QObject::connect(model_.get(), &AppModel::noticePosted,
                         [this](const Notice& notice) { notices_.push_back(notice.text); });
        QObject::connect(model_.get(), &AppModel::noticeWithdrawn, [this] { ++withdrawn_; });
        server_.clearRequests();
    }
    void TearDown() override {
        page_.reset();
        ModelFixture::TearDown();
    }
    // The commands the server received, by name, in arrival order.
    std::vector<std::string> commandsSent() const {
        std::vector<std::string> out;
        const std::string prefix = std::string("/api/app/command/") + kNova + "/";
        for (const auto& entry : server_.requests()) {
            const std::string path = entry["path"].get<std::string>();
            if (path.starts_with(prefix)) out.push_back(path.substr(prefix.size()));
        }
        return out;
    }
    ClimateCard* climate() const { return page_->findChild<ClimateCard*>(QStringLiteral("climate")); }

    PageRegistry registry_;
    std::unique_ptr<PageRequests> requests_;
    std::unique_ptr<CarCommandService> commands_;
    qv::test::RecordingDoors doors_;
    std::unique_ptr<PageContext> context_;
    std::unique_ptr<DashboardPage> page_;
    std::vector<std::string> notices_;
    int withdrawn_ = 0;
};

// A chip and then a seat level while the first is still under way: both
// reach the car, and each says it was sent.
TEST_F(DashboardActions, OverlappingCommandsBothReachTheCarAndBothReport) {
    signIn();
    refreshAndWait();
    open();
    server_.fault(Json{{"path", "/api/app/command/*"}, {"mode", "stall"}, {"ms", 700}});
    ASSERT_TRUE(climate());
    auto* chip = climate()->findChild<QWidget*>(QStringLiteral("auto_conditioning_start"));
    auto* seat = climate()->findChild<QWidget*>(QStringLiteral("seat.0"));
    ASSERT_TRUE(chip);
    ASSERT_TRUE(seat);
    clickDashboardWidget(chip, QRectF(chip->rect()).center());
    // The first level bar of the seat: centred under its glyph.
    clickDashboardWidget(seat, QPointF((seat->width() - 41) / 2.0 + 5.5, 46));
    ASSERT_TRUE(qv::test::waitUntil([&] { return notices_.size() >= 2; }, 5000)) << notices_.size();
    // Two tasks of their own: either may reach the server first.
    auto sent = commandsSent();
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{"auto_conditioning_start", "remote_seat_heater_request"}));
    std::sort(notices_.begin(), notices_.end());
    EXPECT_EQ(notices_, (std::vector<std::string>{"Climate off \u2014 sent", "Driver heating level 1 \u2014 sent"}));
}

// Two quick presses of one button (a media button sends this way, without a
// label): the command goes once while the first press runs. The server
// answers door_lock with "already", which shows even unlabelled.
TEST_F(DashboardActions, ADoublePressSendsOnce) {
    signIn();
    refreshAndWait();
    open();
    server_.fault(Json{{"path", "/api/app/command/*"}, {"mode", "stall"}, {"ms", 700}});
    page_->sendCommand("door_lock", {}, std::nullopt);
    page_->sendCommand("door_lock", {}, std::nullopt);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !notices_.empty(); }, 5000));
    qv::test::settle(200);
    EXPECT_EQ(commandsSent(), (std::vector<std::string>{"door_lock"}));
    EXPECT_EQ(notices_, (std::vector<std::string>{"Already at that value"}));
}

// A step of the media card counts each press: two quick "next track" presses
// skip two tracks, and a new press does not wait for the first answer.
TEST_F(DashboardActions, EachPressOfAStepIsSent) {
    signIn();
    refreshAndWait();
    open();
    server_.fault(Json{{"path", "/api/app/command/*"}, {"mode", "stall"}, {"ms", 700}});
    page_->sendCommand("media_next_track", {}, std::nullopt);
    page_->sendCommand("media_next_track", {}, std::nullopt);
    ASSERT_TRUE(qv::test::waitUntil([&] { return commandsSent().size() == 2; }, 5000));
    EXPECT_EQ(commandsSent(), (std::vector<std::string>{"media_next_track", "media_next_track"}));
}

// The demo's cars are shown, never commanded: no control offers a command,
// a change is not even announced, and nothing reaches the server.
TEST_F(DashboardActions, TheDemoSendsNothing) {
    ASSERT_TRUE(startDemoSession(API::main(), *Url::parse(server_.url())));
    refreshAndWait();
    ASSERT_TRUE(model_->isDemo());
    open();
    EXPECT_FALSE(page_->mayCommandSelectedCar());
    ASSERT_TRUE(climate());
    EXPECT_FALSE(climate()->findChild<QWidget*>(QStringLiteral("auto_conditioning_start")));
    EXPECT_FALSE(climate()->dial());
    page_->cardHub().hooks().commitCabinTemp(25);
    page_->cardHub().hooks().commitChargeLimit(60);
    EXPECT_FALSE(page_->quick().hasPending());
    page_->sendCommand("set_temps", {{"driver_temp", JSONValue::number(25)}}, std::string("Cabin 25 °C"));
    qv::test::settle(300);
    EXPECT_TRUE(commandsSent().empty());
    EXPECT_TRUE(notices_.empty()) << notices_.front();
}

// Another notice posted while a change is pending stays when the change is
// withdrawn: the page takes away only its own toast.
TEST_F(DashboardActions, APendingChangeTakesAwayOnlyItsOwnToast) {
    signIn();
    refreshAndWait();
    open();
    page_->cardHub().hooks().commitChargeLimit(55);
    ASSERT_TRUE(page_->quick().hasPending());
    model_->postNotice({.kind = Notice::Kind::failure, .text = "Something else happened.", .detail = {}});
    page_->quick().cancelPendingCommit();
    EXPECT_EQ(withdrawn_, 0);
    page_->cardHub().hooks().commitChargeLimit(60);
    page_->quick().cancelPendingCommit();
    EXPECT_EQ(withdrawn_, 1);
}

// The climate card's Anti Mold gear lands on the Anti Mold section of the settings.
TEST_F(DashboardActions, TheAntiMoldGearOpensItsSettingsSection) {
    signIn();
    refreshAndWait();
    open();
    ASSERT_TRUE(climate());
    QAbstractButton* gear = nullptr;
    for (auto* button : climate()->findChildren<QAbstractButton*>())
        if (button->accessibleName() == QStringLiteral("Anti Mold settings")) gear = button;
    ASSERT_NE(gear, nullptr);
    gear->click();
    EXPECT_EQ(doors_.log, std::vector<QString>{"settings antimold"});
}

// The Anti Mold row is built again when its run starts, from inside the
// click that started it: the pressed control outlives that click, the
// command reaches the car, and the row comes back after.
TEST_F(DashboardActions, TheAntiMoldControlsOutliveTheirOwnClick) {
    signIn();
    refreshAndWait();
    open();
    ASSERT_TRUE(climate());
    for (const char* name : {"qv.climateAntiMoldRun", "qv.climateAntiMoldAuto"}) {
        SCOPED_TRACE(name);
        server_.clearRequests();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The card may be built again meanwhile (a refresh's answer): the
        // control is the one on screen once it takes clicks.
        QPointer<QAbstractButton> pressed;
        ASSERT_TRUE(qv::test::waitUntil(
            [&] {
                pressed = climate() ? climate()->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
                return pressed && pressed->isEnabled();
            },
            5000));
        pressed->click();
        EXPECT_FALSE(pressed.isNull()) << "the control went inside its own click";
        const auto& runner = commands::CommandRunner::of(*model_);
        ASSERT_TRUE(qv::test::waitUntil([&] { return !runner.isBusy(kNova, "antimold"); }, 5000));
        EXPECT_FALSE(server_.requests().empty());
        ASSERT_TRUE(qv::test::waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return pressed.isNull();
        }));
    }
}

// The Anti Mold row as shown: the run button's title, the switch and the
// subtitle.
struct AntiMoldRowShown {
    QString button;
    bool switchedOn = false;
    QString subtitle;
    bool operator==(const AntiMoldRowShown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const AntiMoldRowShown& row) {
    return out << row.button.toStdString() << " / " << (row.switchedOn ? "on" : "off") << " / "
               << row.subtitle.toStdString();
}

// Each control of the row changes what the server holds, and the row then
// shows that state, also on a page built afresh; a run counts down from the
// car's own minutes (10 in the sample), not from another copy of them.
TEST_F(DashboardActions, TheAntiMoldRowShowsWhatTheServerHoldsAfterEachControl) {
    signIn();
    refreshAndWait();
    open();
    const auto shown = [&]() -> std::optional<AntiMoldRowShown> {
        QWidget* row = climate() ? climate()->findChild<QWidget*>(QStringLiteral("climateAntiMold")) : nullptr;
        auto* button = row ? row->findChild<QAbstractButton*>(QStringLiteral("qv.climateAntiMoldRun")) : nullptr;
        auto* toggle = row ? row->findChild<QAbstractButton*>(QStringLiteral("qv.climateAntiMoldAuto")) : nullptr;
        if (!button || !toggle) return std::nullopt;
        AntiMoldRowShown out{button->text(), toggle->isChecked(), {}};
        for (auto* label : row->findChildren<QLabel*>())
            if (label->text() != QStringLiteral("Anti Mold")) out.subtitle = label->text();
        return out;
    };
    const auto press = [&](const char* name) {
        QPointer<QAbstractButton> control;
        ASSERT_TRUE(qv::test::waitUntil(
            [&] {
                control = climate() ? climate()->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
                return control && control->isEnabled();
            },
            5000));
        control->click();
    };
    const auto& runner = commands::CommandRunner::of(*model_);
    const struct {
        const char* step;
        const char* control;  // null: leave the page and come back
        AntiMoldRowShown expected;
    } steps[] = {
        {"as sampled", nullptr, {"Run", true, "After every drive \u00b7 10 min"}},
        {"run", "qv.climateAntiMoldRun", {"Stop", true, "10 min left"}},
        {"switched off while it runs", "qv.climateAntiMoldAuto", {"Stop", false, "10 min left"}},
        {"back on the page", nullptr, {"Stop", false, "10 min left"}},
        {"stopped", "qv.climateAntiMoldRun", {"Run", false, "Dries the A/C after a drive"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        if (step.control) {
            press(step.control);
            ASSERT_TRUE(qv::test::waitUntil([&] { return !runner.isBusy(kNova, "antimold"); }, 5000));
        } else {
            page_.reset();
            refreshAndWait();
            page_ = std::make_unique<DashboardPage>(*context_);
            page_->resize(1100, 900);
            page_->show();
        }
        EXPECT_TRUE(qv::test::waitUntil([&] { return shown() == step.expected; }, 5000));
        if (const auto row = shown()) {
            EXPECT_EQ(*row, step.expected);
        }
    }
}

// The probe answers a driving car every second with a newer reading time
// and the same values: the page lays nothing out again for it (a layout pass
// of the page's column repaints the whole page and the backdrop under it).
TEST_F(DashboardActions, ARepeatedDrivingAnswerLaysNothingOutAgain) {
    signIn();
    refreshAndWait();
    open();
    // The model's clock stands still from the first answer on: the hero's
    // "Updated 0s ago" would rightly be laid out again when its second turned.
    const double now = model_->now();
    model_->setClock([now] { return now; });
    const double readAt = now * 1000;
    model_->setDriving(decode<DrivingInfo>(drivingAnswer(readAt)));
    auto* strip = page_->findChild<pages::DriveStripView*>();
    auto* hero = page_->findChild<pages::HeroPanel*>();
    ASSERT_TRUE(strip && hero);
    ASSERT_TRUE(qv::test::waitUntil([&] { return strip->isVisible(); }, 3000));
    // The first answer's own layout passes end first (later on a loaded machine).
    for (int round = 0; round < 20; ++round) {
        LayoutRequests settling;
        settling.watch(strip);
        settling.watch(hero);
        qv::test::settle(150);
        if (settling.count == 0) break;
    }
    QWidget* share = hero->findChild<QWidget*>(QStringLiteral("qv.shareCar"));
    const QString arrival = strip->destinationText();
    const int minuteBefore = QTime::currentTime().minute();

    LayoutRequests requests;
    requests.watch(strip);
    requests.watch(hero);
    for (int second = 1; second <= 3; ++second) {
        model_->setDriving(decode<DrivingInfo>(drivingAnswer(readAt + 1000 * second)));
        qv::test::settle(120);
    }
    // The arrival time names the minute: when the clock turned one meanwhile,
    // the new text is laid out, rightly.
    if (QTime::currentTime().minute() != minuteBefore) GTEST_SKIP() << "the minute turned during the test";
    EXPECT_EQ(requests.count, 0) << "the same values were laid out again";
    EXPECT_EQ(hero->findChild<QWidget*>(QStringLiteral("qv.shareCar")), share) << "the share button was made anew";
    EXPECT_EQ(strip->destinationText(), arrival);
}

// With no new reading (the server gone quiet or out of reach) the hero's
// "Updated … ago" keeps counting instead of standing at its last value.
TEST_F(DashboardActions, TheHerosReadingAgeCountsOnWithoutNewReadings) {
    signIn();
    refreshAndWait();
    open();
    auto* hero = page_->findChild<pages::HeroPanel*>();
    ASSERT_TRUE(hero && model_->latest() && model_->latest()->data);
    double newest = 0;
    for (const auto& [name, entry] : *model_->latest()->data) newest = std::max(newest, entry.ts.value_or(0));
    auto clock = std::make_shared<double>(newest / 1000 + 1);
    model_->setClock([clock] { return *clock; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return hero->updatedLine() == QStringLiteral("Updated 1s ago"); }, 10000))
        << hero->updatedLine().toStdString();
    *clock += 40;
    ASSERT_TRUE(qv::test::waitUntil([&] { return hero->updatedLine() == QStringLiteral("Updated 41s ago"); }, 10000))
        << hero->updatedLine().toStdString();
}

// The window's Refresh forces the side data past the cache; the model's
// refresh that ends meanwhile asks for a plain load, which replaces the
// forced one. The replacement stays forced, or Refresh would show the
// minute-old value; once it settled, a plain load trusts the cache again.
TEST_F(DashboardActions, ARefreshReplacedByAPlainLoadStillReadsPastTheCache) {
    signIn();
    refreshAndWait();
    open();
    const auto sparkReads = [this] { return server_.requestsTo("/api/app/spark").size(); };
    const auto loaded = [&] { return !page_->sideData().vin.empty() && !page_->sideDataLoading(); };
    ASSERT_TRUE(qv::test::waitUntil(loaded, 5000));
    server_.clearRequests();
    server_.fault(Json{{"path", "/api/app/spark"}, {"mode", "stall"}, {"ms", 1500}, {"count", 1}});
    page_->loadSideData(true);
    ASSERT_TRUE(qv::test::waitUntil([&] { return sparkReads() == 1; }, 5000));
    page_->loadSideData(false, false);
    ASSERT_TRUE(qv::test::waitUntil([&] { return sparkReads() == 2 && loaded(); }, 5000));
    server_.clearRequests();
    page_->loadSideData(false);
    ASSERT_TRUE(qv::test::waitUntil(loaded, 5000));
    EXPECT_EQ(sparkReads(), 0u);
}

// The session changes while the layout's save waits for the server: the
// answer is dropped, yet the sheet's Done comes free and says to try again.
TEST_F(DashboardActions, ALayoutSaveWhoseAnswerTheSessionDroppedEnds) {
    signIn();
    refreshAndWait();
    open();
    page_->openLayoutEditor();
    auto* editor = page_->findChild<qv::design::LayoutEditor*>();
    ASSERT_TRUE(editor);
    server_.fault(Json{{"path", "/api/app/layout"}, {"method", "POST"}, {"mode", "stall"}, {"ms", 1500}, {"count", 1}});
    editor->runSave();
    ASSERT_TRUE(qv::test::waitUntil(
        [&] {
            for (const auto& entry : server_.requests())
                if (entry["path"] == "/api/app/layout" && entry["method"] == "POST") return true;
            return false;
        },
        5000));
    EXPECT_TRUE(editor->saving());
    Store::bumpSessionGeneration();
    EXPECT_TRUE(qv::test::waitUntil([&] { return !editor->saving(); }, 10000));
}

// The live drive ends while the member looks at the climate card: the strip
// above the view goes and the last drive's card comes, yet the card stays
// under the pointer, so the next click lands on the control aimed at.
TEST_F(DashboardActions, ADriveEndingAboveTheViewLeavesTheCardUnderThePointer) {
    signIn();
    refreshAndWait();
    open();
    page_->resize(756, 500);  // the page of a 1000 × 700 window
    const double now = model_->now();
    model_->setClock([now] { return now; });
    model_->setDriving(decode<DrivingInfo>(drivingAnswer(now * 1000)));
    auto* strip = page_->findChild<pages::DriveStripView*>();
    auto* scroll = page_->findChild<design::QuietScrollArea*>();
    ASSERT_TRUE(strip && scroll);
    QScrollBar* bar = scroll->verticalScrollBar();
    // Every layout pass and queued call the last change brought has run.
    const auto settled = [] {
        for (int pass = 0; pass < 8; ++pass) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    };
    const auto run = [&] {
        return climate() ? climate()->findChild<QAbstractButton*>(QStringLiteral("qv.climateAntiMoldRun")) : nullptr;
    };
    ASSERT_TRUE(qv::test::waitUntil([&] { return strip->isVisible() && run(); }, 5000));
    settled();
    // The Run button near the foot of the view, the strip far above it.
    bar->setValue(run()->mapTo(scroll->widget(), QPoint(0, 0)).y() - 400);
    settled();
    ASSERT_GT(bar->value(), strip->height());
    const int before = run()->mapTo(scroll->viewport(), QPoint(0, 0)).y();

    model_->setDriving(decode<DrivingInfo>(R"({"driving":false})"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !strip->isVisible(); }, 5000));
    settled();
    ASSERT_TRUE(run());
    EXPECT_EQ(run()->mapTo(scroll->viewport(), QPoint(0, 0)).y(), before);
}

// Right after sign-in, with the page at its top, the car turns out to drive:
// the strip comes above the hero and waits there, so the hero stays where
// the member sees it; an error that comes there shows, being news.
TEST_F(DashboardActions, AStripThatComesAtTheTopLeavesTheHeroWhereItIs) {
    signIn();
    refreshAndWait();
    open();
    page_->resize(756, 500);  // the page of a 1000 × 700 window
    const double now = model_->now();
    model_->setClock([now] { return now; });
    model_->setDriving(decode<DrivingInfo>(R"({"driving":false})"));
    auto* scroll = page_->findChild<design::QuietScrollArea*>();
    auto* hero = page_->findChild<pages::HeroPanel*>();
    ASSERT_TRUE(scroll && hero);
    const auto strip = [&] { return page_->findChild<pages::DriveStripView*>(); };
    ASSERT_TRUE(qv::test::waitUntil(
        [&] { return hero->isVisible() && climate() && (!strip() || !strip()->isVisible()); }, 5000));
    const auto settled = [] {
        for (int pass = 0; pass < 8; ++pass) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    };
    settled();
    ASSERT_EQ(scroll->verticalScrollBar()->value(), 0);
    const auto heroAt = [&] { return hero->mapTo(scroll->viewport(), QPoint(0, 0)).y(); };
    const int before = heroAt();

    model_->setDriving(decode<DrivingInfo>(drivingAnswer(now * 1000)));
    ASSERT_TRUE(qv::test::waitUntil([&] { return strip() && strip()->isVisible(); }, 5000));
    settled();
    EXPECT_EQ(heroAt(), before) << "the strip pushed the hero down";

    scroll->verticalScrollBar()->setValue(0);
    settled();
    model_->setLastError(std::string("The car did not answer."));
    settled();
    auto* error = page_->findChild<pages::LastErrorCard*>();
    ASSERT_TRUE(error && error->isVisible());
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0) << "the error at the top is in view";
}

}  // namespace
}  // namespace qv::app::test
