// Toasts: replacing and clearing, the action button, and the place over the
// host's bottom edge.

#include <gtest/gtest.h>

#include "app/design/Environment.h"
#include "app/design/SystemPrefs.h"
#include "app/shell/Toast.h"
#include "app/support/EventLoop.h"
#include "support/TestHome.h"

namespace qv::app::test {
namespace {

using shell::ToastItem;
using shell::ToastOverlay;

class ToastTest : public ::testing::Test {
protected:
    void SetUp() override {
        design::SystemPrefs::instance().setReduceMotionForTesting(false);
        host_.resize(400, 300);
        host_.show();
    }
    void TearDown() override { design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt); }

    qv::test::TestHome home_;
    QWidget host_;
};

TEST_F(ToastTest, ANewToastReplacesTheShownOneAndNoneClears) {
    ToastOverlay overlay(&host_);
    EXPECT_EQ(overlay.current(), nullptr);
    const ToastItem first{.text = "Saved"};
    overlay.setToast(first);
    ASSERT_NE(overlay.current(), nullptr);
    shell::Toast* shown = overlay.current();
    EXPECT_EQ(shown->item().id, first.id);

    // The same item again: redrawn in place, nothing leaves.
    ToastItem edited = first;
    edited.text = "Saved again";
    overlay.setToast(edited);
    EXPECT_EQ(overlay.current(), shown);
    EXPECT_EQ(shown->item().text, "Saved again");
    EXPECT_EQ(overlay.leavingCount(), 0);

    const ToastItem second{.text = "Couldn't save", .isError = true};
    ASSERT_NE(second.id, first.id);
    overlay.setToast(second);
    ASSERT_NE(overlay.current(), nullptr);
    EXPECT_NE(overlay.current(), shown);
    EXPECT_EQ(overlay.current()->item().id, second.id);
    EXPECT_EQ(overlay.leavingCount(), 1);  // the first slides out
    ASSERT_TRUE(qv::test::waitUntil([&] { return overlay.leavingCount() == 0; }, 2000));

    overlay.setToast(std::nullopt);
    EXPECT_EQ(overlay.current(), nullptr);
    EXPECT_FALSE(overlay.toast());
    ASSERT_TRUE(qv::test::waitUntil([&] { return overlay.leavingCount() == 0; }, 2000));
    EXPECT_TRUE(host_.findChildren<shell::Toast*>().isEmpty());
}

TEST_F(ToastTest, TheButtonNeedsBothATitleAndAnAction) {
    ToastOverlay overlay(&host_);
    int ran = 0;
    struct Case {
        std::optional<QString> title;
        bool action;
        bool button;
    };
    const Case cases[] = {
        {QString("Undo"), true, true},
        {QString("Undo"), false, false},
        {std::nullopt, true, false},
        {std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        ToastItem item{.text = "Climate on", .actionTitle = c.title};
        if (c.action) item.action = [&] { ++ran; };
        overlay.setToast(item);
        EXPECT_EQ(overlay.current()->actionButton() != nullptr, c.button) << c.title.value_or("none").toStdString();
    }
    overlay.setToast(ToastItem{.text = "Climate on", .actionTitle = QString("Undo"), .action = [&] { ++ran; }});
    overlay.current()->actionButton()->click();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(overlay.toast());  // the action does not clear the toast
}

TEST_F(ToastTest, SitsAboveTheBottomEdgeAndWrapsWithinTheSideMargins) {
    ToastOverlay overlay(&host_);
    overlay.setToast(ToastItem{.text = "Saved"});
    QRect banner = overlay.bannerGeometry();
    EXPECT_EQ(banner.bottom() + 1, 300 - 14);
    EXPECT_NEAR(banner.left() + banner.width() / 2.0, 200, 1);
    const int oneLine = banner.height();

    design::setBarInsets(&host_, 0, 40);
    EXPECT_EQ(overlay.bannerGeometry().bottom() + 1, 300 - 54);
    design::setBarInsets(&host_, 0, 0);

    overlay.setToast(ToastItem{.text = QString("The charge limit was saved, but the car was asleep: ").repeated(3)});
    banner = overlay.bannerGeometry();
    EXPECT_EQ(banner.width(), 400 - 2 * 18);
    EXPECT_GT(banner.height(), oneLine);
    EXPECT_EQ(banner.bottom() + 1, 300 - 14);  // grows upwards

    // Waits for the entrance to end, so the toast stands where it belongs.
    ASSERT_TRUE(qv::test::waitUntil([&] { return overlay.current()->graphicsEffect() == nullptr; }, 2000));
    EXPECT_EQ(overlay.current()->geometry(), banner.adjusted(-shell::Toast::kShadowMargin, -shell::Toast::kShadowMargin,
                                                             shell::Toast::kShadowMargin, shell::Toast::kShadowMargin));
}

// A widget kept clear of toasts (the sign-in page's footer links) is never
// covered: the toast rises above it while it shows, and follows it when it
// or its page moves (a scrolled page).
TEST_F(ToastTest, RisesAboveWhatIsKeptClearOfToasts) {
    ToastOverlay overlay(&host_);
    overlay.setToast(ToastItem{.text = "Your session ended. Sign in again."});
    const QRect resting = overlay.bannerGeometry();
    QWidget page(&host_);
    page.setGeometry(0, 0, 400, 300);
    QWidget links(&page);
    links.setGeometry(150, 280, 100, 16);
    design::keepClearOfToasts(&links);
    page.show();
    EXPECT_EQ(overlay.bannerGeometry().bottom() + 1, 280 - 14);

    links.move(150, 60);
    EXPECT_EQ(overlay.bannerGeometry(), resting) << "out of the toast's way, it changes nothing";
    page.move(0, 190);
    ASSERT_TRUE(qv::test::waitUntil([&] { return overlay.current()->graphicsEffect() == nullptr; }, 2000));
    const int m = shell::Toast::kShadowMargin;
    EXPECT_EQ(overlay.current()->geometry().adjusted(m, m, -m, -m).bottom() + 1, 250 - 14)
        << "the toast on screen moved with the page";
    links.hide();
    EXPECT_EQ(overlay.bannerGeometry(), resting) << "a hidden one keeps nothing clear";
}

TEST_F(ToastTest, AnErrorToastIsRed) {
    ToastOverlay overlay(&host_);
    overlay.setToast(ToastItem{.text = "Couldn't reach the car", .isError = true});
    ASSERT_TRUE(qv::test::waitUntil([&] { return overlay.current()->graphicsEffect() == nullptr; }, 2000));
    const QImage image = overlay.current()->grab().toImage();
    const QRectF banner = overlay.current()->bannerRect();
    const qreal ratio = image.devicePixelRatio();
    EXPECT_EQ(image.pixelColor(QPoint(qRound((banner.left() + 6) * ratio), qRound(banner.center().y() * ratio))),
              QColor("#d03b3b"));
}

}  // namespace
}  // namespace qv::app::test
