// The intro: every page at the three window sizes, signed out and (the last
// page) signed in, and the illustrations caught mid-entrance.

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/intro/IntroAlerts.h"
#include "app/intro/IntroBattery.h"
#include "app/intro/IntroClock.h"
#include "app/intro/IntroHero.h"
#include "app/intro/IntroPager.h"
#include "app/intro/IntroPaging.h"
#include "app/intro/IntroPermissionCard.h"
#include "app/intro/IntroPermissions.h"
#include "app/intro/IntroPill.h"
#include "app/intro/IntroReady.h"
#include "app/intro/IntroRoad.h"
#include "app/intro/IntroView.h"
#include "app/model/AppModel.h"

namespace {

using qv::app::AppModel;
using qv::app::pages::IntroView;

QWidget* introAt(int page, bool authed = false,
                 std::function<qv::app::pages::IntroPermissionSources()> permissionSources = {}) {
    auto* box = new QWidget;
    auto* model = new AppModel;
    model->setParent(box);
    if (authed) model->setAuthed(true);
    auto* view = new IntroView(
        *model, [](bool) {}, box, std::move(permissionSources));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    // Not on screen yet, the page settles at once; its entrance, which plays
    // when the window shows, is taken to its end for a still picture.
    view->goTo(page);
    QTimer::singleShot(0, box, [box] {
        for (auto* clock : box->findChildren<qv::app::pages::IntroClock*>()) clock->finish();
    });
    return box;
}

// Each page at each size.
struct IntroPages {
    IntroPages() {
        const QSize sizes[] = {QSize(800, 600), QSize(1000, 700), QSize(1600, 1000)};
        for (int page = 0; page < qv::app::pages::kIntroPageCount; ++page)
            for (const QSize& size : sizes) {
                const std::string name = "intro-page" + std::to_string(page) + "-" + std::to_string(size.width());
                qv::gallery::pages().push_back({QString::fromStdString(name), [page] { return introAt(page); }, size});
            }
    }
};
const IntroPages introPages;

GALLERY_PAGE(
    "intro-page7-signed-in", [] { return introAt(7, true); }, QSize(1000, 700));
GALLERY_PAGE(
    "intro-narrow", [] { return introAt(4); }, QSize(420, 760));

// The location card asking, and after an ask that no location service
// answered in time (the module's feed stands in: it answers when told).
class SilentFeed : public qv::app::PositionFeed {
public:
    void startUpdates() override {}
    void stopUpdates() override {}
    void requestUpdate(int) override {}
};

QWidget* introLocationAsked(bool answered) {
    SilentFeed* feed = nullptr;
    const auto sources = [&feed] {
        qv::app::pages::IntroPermissionSources made;
        made.notificationWord = [] { return QStringLiteral("default"); };
        made.location = qv::app::pages::makePlatformLocationSource([&feed] {
            qv::app::PositionOpening opening;
            auto silent = std::make_unique<SilentFeed>();
            feed = silent.get();
            opening.feed = std::move(silent);
            return opening;
        });
        return made;
    };
    QWidget* box = introAt(6, false, sources);
    auto* page = box->findChild<qv::app::pages::IntroPermissions*>();
    page->locationCard()->button()->click();
    if (answered && feed) feed->errorOccurred(qv::app::PositionError::timeout);
    // The column scrolled to its end, where the location card is, once laid out.
    QTimer::singleShot(100, page, [page] {
        for (auto* scroll : page->findChildren<QScrollArea*>())
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    });
    return box;
}

struct IntroLocationPages {
    IntroLocationPages() {
        for (const QSize& size : {QSize(800, 600), QSize(1600, 1000)})
            for (const bool answered : {false, true})
                qv::gallery::pages().push_back(
                    {QStringLiteral("intro-page6-location-%1-%2")
                         .arg(answered ? QStringLiteral("no-service") : QStringLiteral("waiting"))
                         .arg(size.width()),
                     [answered] { return introLocationAsked(answered); }, size});
    }
};
const IntroLocationPages introLocationPages;

QWidget* metricsBox(QWidget* piece) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(piece, 0, Qt::AlignCenter);
    return box;
}

GALLERY_PAGE(
    "intro-hero-mid-opening",
    [] {
        auto* hero = new qv::app::pages::IntroHero;
        hero->setMetrics(qv::app::pages::introMetrics(440, 700, "space"));
        hero->road()->holdAt(3.3);
        hero->showFrame(qv::app::pages::heroFrameAt(1.15));
        return metricsBox(hero);
    },
    QSize(480, 320));

GALLERY_PAGE(
    "intro-battery-mid-fill",
    [] {
        auto* battery = new qv::app::pages::IntroBattery;
        battery->setMetrics(qv::app::pages::introMetrics(440, 700, "space"));
        battery->showFrameAt(0.5);
        return metricsBox(battery);
    },
    QSize(300, 300));

GALLERY_PAGE(
    "intro-alerts-mid-route",
    [] {
        auto* alerts = new qv::app::pages::IntroAlerts;
        alerts->setMetrics(qv::app::pages::introMetrics(440, 700, "space"));
        alerts->showFrameAt(0.6);
        return metricsBox(alerts);
    },
    QSize(460, 360));

GALLERY_PAGE(
    "intro-ready-mid-spring",
    [] {
        auto* ready = new qv::app::pages::IntroReady;
        ready->showFrameAt(0.15);
        return metricsBox(ready);
    },
    QSize(200, 160));

}  // namespace
