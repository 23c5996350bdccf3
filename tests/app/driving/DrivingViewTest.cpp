// The driving view as a window shows it: the face for the window's shape,
// what it holds while open (the model's flag, the display hold, the sound)
// and that every way out gives all of it back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>

#include "app/design/ToggleStyle.h"
#include "app/driving/ClusterGauge.h"
#include "app/driving/DrivingView.h"
#include "app/driving/HudParts.h"
#include "app/driving/RealtimeRow.h"
#include "app/kit/BrakeFlash.h"
#include "app/kit/KitTestEvents.h"
#include "app/kit/PushButton.h"
#include "app/kit/SheetLayer.h"
#include "app/model/AppModel.h"
#include "app/model/HudLayout.h"
#include "app/services/KeepAwake.h"
#include "app/services/RealtimeSession.h"
#include "app/services/drivesound/DriveSound.h"
#include "app/shared/HudLayoutEditor.h"
#include "app/support/EventLoop.h"
#include "core/json/Json.h"
#include "core/model/Record.h"
#include "core/store/Preferences.h"
#include "support/TestHome.h"

namespace qv::app::pages {
namespace driving_view_test {

class SilentApi : public RealtimeApi {
public:
    void status(Answer) override {}
    void send(const std::string& action, const std::string&, const std::optional<std::string>&, Answer) override {
        sent.push_back(action);
    }
    std::vector<std::string> sent;
};

class IdleClock : public RealtimeClock {
public:
    void arm(int, std::function<void()>) override {}
    void disarm() override {}
};

class CountingOutput : public sound::SoundOutput {
public:
    explicit CountingOutput(int& running) : running_(running) {}
    bool start(std::shared_ptr<sound::SynthFeed>) override {
        ++running_;
        return true;
    }
    void stop() override { --running_; }

private:
    int& running_;
};

DrivingInfo drivingFrom(const char* json) { return fromJson<DrivingInfo>(parseJson(json)); }

class DrivingViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        model_.setDriving(drivingFrom(R"({"driving":true,"speed":27.5,"power":12,"soc":70,"range":200})"));
        realtime_ = std::make_unique<RealtimeSession>(
            std::make_unique<SilentApi>(), std::make_unique<IdleClock>(),
            RealtimeWatch{[this] { return model_.drivingView().hudOpen(); },
                          [] { return std::optional<std::string>("VIN"); }, [] { return true; }});
    }

    std::unique_ptr<DrivingView> open(QSize size = {600, 900}) {
        auto view = std::make_unique<DrivingView>(
            model_, std::make_unique<sound::DriveSound>(std::make_unique<CountingOutput>(soundsRunning_)),
            std::make_unique<KeepAwake>(QDBusConnection(QStringLiteral("qv.test.nobus"))), *realtime_);
        view->resize(size);
        view->show();
        return view;
    }

    qv::test::TestHome home_;
    AppModel model_;
    std::unique_ptr<RealtimeSession> realtime_;
    int soundsRunning_ = 0;
};

TEST_F(DrivingViewTest, HoldsWhatItNeedsWhileOpenAndGivesItBackOnClose) {
    prefs::set(prefs::hudSound, true);
    auto view = open();
    EXPECT_TRUE(model_.drivingView().hudOpen());
    EXPECT_TRUE(view->keepAwake().wanted());
    EXPECT_EQ(soundsRunning_, 1);
    int closing = 0;
    QObject::connect(view.get(), &DrivingView::closeRequested, [&closing] { ++closing; });
    view->closeView();
    EXPECT_EQ(closing, 1);
    EXPECT_FALSE(model_.drivingView().hudOpen());
    EXPECT_FALSE(view->keepAwake().wanted());
    EXPECT_EQ(soundsRunning_, 0);
}

TEST_F(DrivingViewTest, EveryWayOutReleases) {
    struct Case {
        const char* way;
        std::function<void(std::unique_ptr<DrivingView>&)> leave;
        bool asksToClose;
    } cases[] = {
        {"Escape",
         [](std::unique_ptr<DrivingView>& view) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(view.get(), &escape);
         },
         true},
        {"the car parks",
         [this](std::unique_ptr<DrivingView>&) { model_.setDriving(drivingFrom(R"({"driving":false})")); }, true},
        {"the driving state disappears", [this](std::unique_ptr<DrivingView>&) { model_.setDriving(std::nullopt); },
         true},
        {"the window closes", [](std::unique_ptr<DrivingView>& view) { view.reset(); }, false},
    };
    for (const auto& c : cases) {
        model_.setDriving(drivingFrom(R"({"driving":true,"speed":10})"));
        auto view = open();
        ASSERT_TRUE(model_.drivingView().hudOpen()) << c.way;
        int asked = 0;
        if (view) QObject::connect(view.get(), &DrivingView::closeRequested, [&asked] { ++asked; });
        c.leave(view);
        EXPECT_FALSE(model_.drivingView().hudOpen()) << c.way;
        if (view) {
            EXPECT_FALSE(view->keepAwake().wanted()) << c.way;
        }
        EXPECT_EQ(asked, c.asksToClose ? 1 : 0) << c.way;
    }
}

// The sheet's editor is the settings page's: each change is kept however the
// sheet closes (Escape, a click beside it, Done), and Reset waits for a change.
TEST_F(DrivingViewTest, TheLayoutSheetKeepsEachChangeHoweverItCloses) {
    struct Case {
        const char* way;
        std::function<void(design::SheetLayer*)> close;
    } cases[] = {
        {"Escape", [](design::SheetLayer* layer) { design::test::key(layer, Qt::Key_Escape); }},
        {"a click beside it", [](design::SheetLayer* layer) { design::test::click(layer, QPointF(3, 3)); }},
        {"Done",
         [](design::SheetLayer* layer) {
             for (auto* button : layer->findChildren<design::QVBtn*>())
                 if (button->text() == "Done") button->click();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        prefs::set(prefs::hudLayout, std::string());
        auto view = open();
        view->openEditor();
        QPointer<design::SheetLayer> layer = view->editor();
        ASSERT_TRUE(layer);
        auto* editor = layer->findChild<HudLayoutEditor*>();
        ASSERT_TRUE(editor);
        EXPECT_FALSE(editor->resetButton()->actionEnabled()) << "the layout is the default";
        design::QuorvelToggle* battery = nullptr;
        for (auto* toggle : editor->findChildren<design::QuorvelToggle*>())
            if (toggle->text() == "Battery") battery = toggle;
        ASSERT_TRUE(battery);
        battery->click();
        EXPECT_TRUE(qv::test::waitUntil([&] { return editor->resetButton()->actionEnabled(); }));
        c.close(layer);
        EXPECT_TRUE(layer.isNull() || !layer->isVisible());
        EXPECT_EQ(HudLayout::normalised(prefs::get(prefs::hudLayout)).isOn("battery"), false);
    }
}

TEST_F(DrivingViewTest, StaysOpenWhileTheCarDrivesOn) {
    model_.setDriving(drivingFrom(R"({"driving":false})"));
    auto view = open();
    int closing = 0;
    QObject::connect(view.get(), &DrivingView::closeRequested, [&closing] { ++closing; });
    // Opened while parked it stays; a change to driving keeps it too.
    model_.setDriving(drivingFrom(R"({"driving":true,"speed":44.25})"));
    model_.setDriving(drivingFrom(R"({"driving":true,"speed":50})"));
    EXPECT_EQ(closing, 0);
    EXPECT_TRUE(model_.drivingView().hudOpen());
}

TEST_F(DrivingViewTest, TheWindowsShapePicksTheFace) {
    auto view = open({800, 800});
    EXPECT_FALSE(view->landscape());  // a square is portrait
    EXPECT_EQ(view->mapHeight(), 176);
    EXPECT_EQ(view->speedText(), QStringLiteral("28"));
    view->resize(1000, 700);
    EXPECT_TRUE(view->landscape());
    EXPECT_EQ(view->gauge()->input().speedMph, 27.5);
    EXPECT_EQ(view->statusWord(), QStringLiteral("DRIVING"));
}

TEST_F(DrivingViewTest, TheSoundSwitchStartsAndStopsAtOnce) {
    prefs::set(prefs::hudSound, false);
    auto view = open();
    EXPECT_EQ(soundsRunning_, 0);
    view->soundButton()->click();
    EXPECT_TRUE(prefs::get(prefs::hudSound));
    EXPECT_EQ(soundsRunning_, 1);
    EXPECT_TRUE(view->soundButton()->highlighted());
    // The current speed and power reach the sound at once.
    EXPECT_GT(view->sound().targets().f0, 62);
    view->soundButton()->click();
    EXPECT_EQ(soundsRunning_, 0);
}

// An output whose library is missing: it never starts and says why.
class MissingOutput : public sound::SoundOutput {
public:
    bool start(std::shared_ptr<sound::SynthFeed>) override { return false; }
    void stop() override {}
    QString problem() const override { return QStringLiteral("Its part of Quorvel is missing."); }
};

TEST_F(DrivingViewTest, TurningOnASoundThatCannotPlayTellsWhy) {
    prefs::set(prefs::hudSound, false);
    DrivingView view(model_, std::make_unique<sound::DriveSound>(std::make_unique<MissingOutput>()),
                     std::make_unique<KeepAwake>(QDBusConnection(QStringLiteral("qv.test.nobus"))), *realtime_);
    view.resize(600, 900);
    view.show();
    std::vector<Notice> notices;
    QObject::connect(&model_, &AppModel::noticePosted, &view, [&](const Notice& notice) { notices.push_back(notice); });
    view.soundButton()->click();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "The drive sound can\u2019t play.");
    EXPECT_EQ(notices[0].detail, "Its part of Quorvel is missing.");
    view.soundButton()->click();  // off: nothing more to tell
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(DrivingViewTest, TheStoredLayoutDecidesTheTiles) {
    prefs::set(prefs::hudLayout, std::string(R"([{"id":"range","on":true},{"id":"battery","on":false}])"));
    auto view = open();
    std::vector<std::string> ids;
    for (const auto& cell : view->grid()->cells()) ids.push_back(cell.id);
    EXPECT_EQ(ids, std::vector<std::string>{"range"});
}

TEST(BrakeVeilTest, FlashesTwiceUpToSixtyTwoPercentInNineTenthsOfASecond) {
    struct Case {
        double seconds;
        double opacity;
    } cases[] = {
        {0, 0},        {0.054, 0.31},                                     // halfway up the first rise
        {0.108, 0.62}, {0.27, 0},     {0.45, 0.62}, {0.63, 0}, {0.8, 0},  // the hold before the end
        {0.9, 0},      {-1, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(design::BrakeFlashLayer::washOpacityAt(c.seconds), c.opacity, 1e-9) << c.seconds;
}

// Every pixel of the view is painted by someone: an area left to the backing
// store shows whatever was there before (stale pictures, noise).
TEST_F(DrivingViewTest, EveryFacePaintsTheWholeWindow) {
    const QColor sentinel(255, 0, 255);
    struct Case {
        const char* face;
        const char* driving;
        QSize size;
    } cases[] = {
        {"portrait", R"({"driving":true,"speed":31,"soc":64,"range":198})", {600, 1000}},
        // The destination line in the header once left the scrolled part unpainted.
        {"portrait with a destination",
         R"({"driving":true,"speed":31,"soc":64,"destination":{"name":"Alexanderplatz","minutes":12,"distance":4.1}})",
         {700, 1000}},
        {"landscape", R"({"driving":true,"speed":31,"soc":64,"range":198})", {1000, 700}},
    };
    for (const auto& c : cases) {
        model_.setDriving(drivingFrom(c.driving));
        auto view = open(c.size);
        qv::test::settle(50);
        QImage image(c.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(sentinel);
        view->render(&image);
        int unpainted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) unpainted += QColor(image.pixel(x, y)) == sentinel ? 1 : 0;
        EXPECT_EQ(unpainted, 0) << c.face;
    }
}

}  // namespace driving_view_test
}  // namespace qv::app::pages
