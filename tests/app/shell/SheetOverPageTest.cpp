// A sheet opened from a page never scrolls the page behind it: the member
// clicks where routes overlap on the drives page's map, at the foot of the
// page, and picks a drive from "Choose a drive"; the map stays in view while
// the car starts to drive and its live card comes above, and when the focus
// goes back to the search field up by the list. And a sheet goes with its
// page when the window builds its pages anew.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include "app/design/QuietScrollArea.h"
#include "app/drives/DriveRow.h"
#include "app/drives/DriveSheets.h"
#include "app/drives/DrivesPage.h"
#include "app/kit/SearchField.h"
#include "app/kit/SheetLayer.h"
#include "app/mapview/HistoryMapCanvas.h"
#include "app/mapview/MapView.h"
#include "app/model/AppModel.h"
#include "app/model/ModelFixture.h"
#include "app/page/PageIds.h"
#include "app/shared/DriveChoiceRow.h"
#include "app/shared/PeriodRouteCard.h"
#include "app/shell/RootView.h"
#include "app/shell/Router.h"
#include "app/support/EventLoop.h"
#include "core/json/Json.h"
#include "core/model/Driving.h"
#include "core/model/Record.h"
#include "core/store/Store.h"

namespace qv::app::shell {
namespace sheet_over_page_test {

// How far above the foot of the page the member reads: the map is in view.
constexpr int kFromTheFoot = 150;

bool atAskedHeight(const QWidget* widget) {
    const int asked =
        widget->hasHeightForWidth() ? widget->heightForWidth(widget->width()) : widget->sizeHint().height();
    return widget->height() == asked;
}

class SheetOverPageTest : public app::test::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        Store::shared().set("hasSeenIntro", true);
        signIn();
        refreshAndWait();
        root_ = std::make_unique<RootView>(*model_, router_);
        root_->resize(1000, 700);
        root_->show();
        root_->window()->activateWindow();
        QApplication::setActiveWindow(root_->window());
    }
    void TearDown() override {
        root_.reset();
        ModelFixture::TearDown();
    }
    design::SheetLayer* sheet() const {
        for (auto* layer : root_->window()->findChildren<design::SheetLayer*>())
            if (layer->isVisible() && !layer->closing()) return layer;
        return nullptr;
    }

    Router router_;
    std::unique_ptr<RootView> root_;
};

TEST_F(SheetOverPageTest, ChoosingAmongOverlappingRoutesLeavesTheDrivesPageWhereItWas) {
    ASSERT_TRUE(router_.open(QString::fromLatin1(pageid::drives), std::nullopt).ok());
    auto* page = qobject_cast<pages::DrivesPage*>(root_->visiblePage());
    ASSERT_TRUE(page);
    // The sample car drives: it is parked here until the moment it starts.
    model_->setDriving(fromJson<DrivingInfo>(parseJson(R"({"driving":false})")));
    ASSERT_FALSE(page->liveCardShown());
    // The sample drives are fixed in time: only "All" keeps them in the window.
    page->setPreset(QStringLiteral("All"));
    auto* card = page->findChild<PeriodRouteCard*>();
    auto* canvas = card ? card->findChild<design::HistoryMapCanvas*>() : nullptr;
    ASSERT_TRUE(canvas);
    ASSERT_TRUE(qv::test::waitUntil([&] { return canvas->isVisible() && card->visible().size() > 1; }, 10000));
    design::QuietScrollArea* scroll = nullptr;
    for (QWidget* up = card->parentWidget(); up && !scroll; up = up->parentWidget())
        scroll = qobject_cast<design::QuietScrollArea*>(up);
    ASSERT_TRUE(scroll);
    QScrollBar* bar = scroll->verticalScrollBar();
    // Every row made and every card at the height it asks for: nothing above
    // the map is still to grow when the member scrolls down to it.
    QWidget* content = scroll->widget();
    const auto laidOut = [&] {
        return !page->spinnerShown() &&
               page->rows().size() == page->leadingItems(std::size_t(pages::DrivesPage::kRowStep)).size() &&
               atAskedHeight(card) && atAskedHeight(content);
    };
    ASSERT_TRUE(qv::test::waitUntil(laidOut, 5000));
    ASSERT_GT(bar->maximum(), kFromTheFoot);
    // The member typed in the search field, up by the list, before scrolling
    // down to the map: the focus stays there while the map is clicked.
    auto* search = page->findChild<design::SearchField*>();
    ASSERT_TRUE(search);
    search->setFocus(Qt::MouseFocusReason);
    bar->setValue(bar->maximum() - kFromTheFoot);
    // Where the map stands in the view is what the member sees move.
    const auto mapTop = [&] { return canvas->mapTo(scroll->viewport(), QPoint()).y(); };
    const int before = mapTop();
    ASSERT_GT(bar->value(), 0);

    design::MapView* map = canvas->mapView();
    for (const auto& route : card->visible()) {
        if (sheet() || route->segments.empty() || route->segments.front().empty()) continue;
        const auto& first = route->segments.front().front();
        const geo::ViewPoint at = map->viewport().toView(geo::Coordinate{first.latitude, first.longitude});
        const QPointF point(at.x, at.y);
        const QPointF global = map->mapToGlobal(point);
        QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(map, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(map, &release);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(qv::test::waitUntil([&] { return sheet() != nullptr; }, 5000));
    EXPECT_EQ(mapTop(), before) << "opening the sheet scrolled the page";

    // While the member reads the choices the car starts to drive: its live
    // card comes at the top of the page, far above the view.
    const int cardTop = card->y();
    model_->setDriving(fromJson<DrivingInfo>(parseJson(
        R"({"driving":true,"speed":50,"soc":71,"heading":40,"location":{"latitude":52.52,"longitude":13.40}})")));
    ASSERT_TRUE(qv::test::waitUntil([&] { return card->y() > cardTop; }, 5000)) << "the live card never came";
    EXPECT_TRUE(qv::test::waitUntil([&] { return mapTop() == before; }, 2000))
        << "the live card pushed the map down by " << mapTop() - before;

    auto rows = sheet()->findChildren<DriveChoiceRow*>();
    ASSERT_FALSE(rows.isEmpty());
    rows.front()->click();
    ASSERT_TRUE(qv::test::waitUntil([&] { return sheet() == nullptr; }, 5000));
    // The focus went back to the search field, far above the view: the page
    // stays on the map even so.
    ASSERT_TRUE(qv::test::waitUntil(
        [&] { return search->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == search; }));
    EXPECT_EQ(mapTop(), before) << "choosing a drive scrolled the page";
}

// The session ends under a drive's sheet (the server answered 401): the
// window makes its pages anew, and "Replay" on the sheet of the page that
// went must neither reach that page nor stay to be pressed.
TEST_F(SheetOverPageTest, ADrivesSheetGoesWithItsPageWhenTheSessionEnds) {
    ASSERT_TRUE(router_.open(QString::fromLatin1(pageid::drives), std::nullopt).ok());
    QPointer<pages::DrivesPage> page = qobject_cast<pages::DrivesPage*>(root_->visiblePage());
    ASSERT_TRUE(page);
    page->setPreset(QStringLiteral("All"));
    int drive = -1;
    ASSERT_TRUE(qv::test::waitUntil(
        [&] {
            const auto rows = page->rows();
            for (std::size_t i = 0; i < rows.size() && drive < 0; ++i)
                if (std::holds_alternative<Drive>(rows[i]->item())) drive = int(i);
            return drive >= 0;
        },
        10000));
    page->clickRow(drive);
    QPointer<design::SheetLayer> layer = sheet();
    ASSERT_TRUE(layer && layer->findChild<pages::DriveSheet*>());
    QPointer<QAbstractButton> replay = layer->findChild<QAbstractButton*>(QStringLiteral("qv.drives.replay"));
    ASSERT_TRUE(replay);

    model_->clearSession();
    ASSERT_FALSE(page) << "the window keeps its pages";
    int doors = 0;
    QObject heard;
    QObject::connect(&router_, &Router::destChanged, &heard, [&] { ++doors; });
    QObject::connect(&router_, &Router::pushedChanged, &heard, [&] { ++doors; });
    QObject::connect(&router_, &Router::fullWindowRequested, &heard, [&] { ++doors; });
    if (replay) replay->click();
    EXPECT_EQ(doors, 0) << "the page that went opened the map";
    EXPECT_EQ(sheet(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(layer) << "the sheet outlived its page";
}

}  // namespace sheet_over_page_test
}  // namespace qv::app::shell
