// The drives page left open on a drive: the live card's moving parts (the
// map's ring and the "Driving now" badge's dot) repaint their own small
// areas. Nothing lies over the card at rest that would make Qt paint such a
// frame from the window down: the ring's opaque patch paints alone, and the
// dot's frame paints only the dot's area of the widgets beneath it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <algorithm>
#include <optional>
#include <vector>

#include "app/drives/DrivesPage.h"
#include "app/mapview/DrivingBadge.h"
#include "app/mapview/MapView.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/services/CarCommandService.h"
#include "app/support/EventLoop.h"
#include "app/support/MotionAllowed.h"
#include "core/json/Json.h"
#include "core/model/Driving.h"
#include "core/model/Record.h"

namespace qv::app::test {
namespace {

// Every paint the application hands out: which widget, and where in the window.
class WindowPaints : public QObject {
public:
    struct Paint {
        QWidget* widget;
        QRect inWindow;
    };
    std::vector<Paint> paints;

    WindowPaints() { qApp->installEventFilter(this); }
    ~WindowPaints() override { qApp->removeEventFilter(this); }
    int count(const QWidget* widget) const {
        return int(std::count_if(paints.begin(), paints.end(), [&](const Paint& p) { return p.widget == widget; }));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        const QRect area = static_cast<QPaintEvent*>(event)->rect();
        paints.push_back({widget, area.translated(widget->mapTo(widget->window(), QPoint()))});
        return false;
    }
};

bool wearsAnEffect(const QWidget* widget) {
    for (const QWidget* up = widget; up; up = up->parentWidget())
        if (up->graphicsEffect()) return true;
    return false;
}

class DrivesLiveFramesTest : public qv::test::MotionAllowedTest {};

TEST_F(DrivesLiveFramesTest, TheRingAndTheBadgeRepaintOnlyTheirOwnAreas) {
    for (const QSize size : {QSize(1000, 700), QSize(1600, 1000)}) {
        SCOPED_TRACE(size.width());
        AppModel model;
        PageRegistry registry;
        PageRequests requests{registry};
        CarCommandService commands(model);
        PageContext context{model, requests, commands};
        pages::DrivesPage page(context);
        page.resize(size);
        page.show();
        model.setDriving(fromJson<DrivingInfo>(parseJson(
            R"({"driving":true,"speed":50,"soc":71,"heading":40,"location":{"latitude":52.52,"longitude":13.40}})")));

        QWidget* patch = nullptr;
        auto* badge = page.findChild<design::DrivingBadge*>();
        ASSERT_NE(badge, nullptr);
        ASSERT_TRUE(qv::test::waitUntil([&] {
            patch = page.findChild<QWidget*>(QStringLiteral("qv.map.animatedLayer"));
            return patch && patch->isVisible() && badge->pulsing() && !wearsAnEffect(patch) && !wearsAnEffect(badge);
        }));

        // A stretch of frames at rest: the camera still (the first fit may
        // glide) and the map not drawn afresh (its first paint, its lines).
        auto* map = page.findChild<design::MapView*>();
        ASSERT_NE(map, nullptr);
        bool moved = false;
        QObject::connect(map, &design::MapView::cameraChanged, &page, [&] { moved = true; });
        const auto mapRedrawn = [&](const WindowPaints& paints) {
            const QRect ring = patch->geometry().translated(map->mapTo(&page, QPoint()));
            return std::any_of(paints.paints.begin(), paints.paints.end(), [&](const WindowPaints::Paint& p) {
                return p.widget == map && !ring.contains(p.inWindow);
            });
        };
        std::optional<WindowPaints> log;
        for (int stretch = 0; stretch < 10; ++stretch) {
            moved = false;
            log.emplace();
            ASSERT_TRUE(qv::test::waitUntil([&] { return log->count(patch) >= 3 && log->count(badge) >= 3; }, 10000));
            if (!moved && !mapRedrawn(*log)) break;
        }
        ASSERT_FALSE(moved || mapRedrawn(*log)) << "the map never came to rest";
        const QRect ring = patch->geometry().translated(patch->parentWidget()->mapTo(&page, QPoint()));
        const QRect badgeArea = badge->rect().translated(badge->mapTo(&page, QPoint()));
        for (const auto& [widget, area] : log->paints) {
            const std::string name = widget->metaObject()->className() + (' ' + widget->objectName().toStdString());
            if (widget != patch) {
                EXPECT_FALSE(area.intersects(ring)) << name << " painted under the ring's patch";
            }
            if (area.intersects(badgeArea)) {
                EXPECT_TRUE(widget == badge || widget->isAncestorOf(badge)) << name << " painted over the badge";
                EXPECT_TRUE(badgeArea.contains(area)) << name << " painted " << area.width() << "×" << area.height();
            }
        }
    }
}

}  // namespace
}  // namespace qv::app::test
