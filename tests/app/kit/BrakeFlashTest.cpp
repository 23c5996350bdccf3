// The brake flash's ring and shadow lie outside the strip they flash: the
// layer stands beside its host, grown by their reach, and follows the host
// wherever it is put.

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include "app/kit/BrakeFlash.h"

namespace qv::design {
namespace {

TEST(BrakeFlash, TheGlowReachesPastTheHostsEdge) {
    QWidget window;
    window.resize(600, 400);
    // A host made before it has a place, as the strip is.
    auto* host = new QWidget;
    auto* flash = new BrakeFlashLayer(host, [] { return 12.0; });
    host->setParent(&window);
    host->setGeometry(100, 120, 300, 80);
    window.show();
    EXPECT_EQ(flash->parentWidget(), &window) << "beside the host, not inside it";
    const QRect shape = flash->shapeRect().translated(flash->pos()).toRect();
    EXPECT_EQ(shape, host->geometry()) << "the flashed shape is the host's";
    EXPECT_TRUE(flash->geometry().contains(host->geometry().adjusted(-30, -30, 30, 30)))
        << "room for the ring and its shadow on every side";
    host->move(40, 60);
    EXPECT_EQ(flash->shapeRect().translated(flash->pos()).toRect(), host->geometry()) << "it follows the host";
    host->hide();
    EXPECT_FALSE(flash->isVisible());

    // The wash covers its view from inside.
    auto* view = new QWidget(&window);
    view->setGeometry(0, 0, 200, 100);
    auto* wash = new BrakeFlashLayer(
        view, [] { return 0.0; }, BrakeFlashLayer::Look::wash);
    EXPECT_EQ(wash->parentWidget(), view);
    EXPECT_EQ(wash->geometry(), view->rect());

    QPointer<BrakeFlashLayer> gone(flash);
    delete host;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull()) << "the layer goes with its host";
}

}  // namespace
}  // namespace qv::design
