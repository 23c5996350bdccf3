// The dashboard's "Shared · N" against the local server: each change the
// car's share sheet makes shows in the count once the server confirmed it,
// also when the sheet closed before the answer came, and a refused change
// leaves the count as it was.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>

#include "app/dashboard/DashboardPage.h"
#include "app/dashboard/HeroViews.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/PushButton.h"
#include "app/services/ShareSheetModel.h"
#include "app/shared/ShareSheet.h"
#include "app/support/EventLoop.h"
#include "app/support/PageFixture.h"

namespace qv::app::test {
namespace dashboard_share_count_test {

using pages::DashboardPage;

constexpr int kWaitMs = 10000;

class DashboardShareCount : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        page_ = std::make_unique<DashboardPage>(*context_);
        page_->resize(1100, 900);
        page_->show();
        // The sample shares Nova with one account; its one link has passed
        // its end and no longer counts.
        ASSERT_TRUE(qv::test::waitUntil([&] { return shareText() == "Shared \u00b7 1"; }, kWaitMs)) << shareText();
    }
    void TearDown() override {
        page_.reset();
        PageFixture::TearDown();
    }

    QAbstractButton* shareCar() const {
        auto* hero = page_->findChild<pages::HeroPanel*>();
        return hero ? hero->findChild<QAbstractButton*>(QStringLiteral("qv.shareCar")) : nullptr;
    }
    std::string shareText() const { return shareCar() ? shareCar()->text().toStdString() : std::string("(none)"); }

    // Opens Nova's sheet from the dashboard's button, as the member does.
    ShareSheet* openSheet() {
        shareCar()->click();
        auto* sheet = page_->window()->findChild<ShareSheet*>();
        if (sheet) qv::test::waitUntil([&] { return sheet->sharing().info().has_value(); }, kWaitMs);
        return sheet;
    }
    void answerAlert(ShareSheet* sheet, const char* name) {
        auto* alert = sheet->window()->findChild<design::AlertSheet*>(QString::fromLatin1(name));
        ASSERT_TRUE(alert) << name;
        alert->choose(0);
    }

    std::unique_ptr<DashboardPage> page_;
};

TEST_F(DashboardShareCount, EachConfirmedChangeShowsInTheCount) {
    ShareSheet* sheet = openSheet();
    ASSERT_TRUE(sheet && sheet->sharing().info());
    const struct Step {
        const char* what;
        std::function<void()> change;
        const char* count;
    } steps[] = {
        {"share with an account",
         [&] {
             sheet->emailField()->setText(QStringLiteral("jo@example.com"));
             sheet->shareButton()->click();
         },
         "Shared \u00b7 2"},
        {"create a link", [&] { sheet->createButton()->click(); }, "Shared \u00b7 3"},
        {"stop sharing with an account",
         [&] {
             sheet->askStopSharing(0);
             answerAlert(sheet, "qv.shareSheet.stopAlert");
         },
         "Shared \u00b7 2"},
        {"delete the link made here",
         [&] {
             sheet->askDeleteLink(int(sheet->sharing().info()->shares->size()) - 1);
             answerAlert(sheet, "qv.shareSheet.deleteAlert");
         },
         "Shared \u00b7 1"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_TRUE(qv::test::waitUntil([&] { return !sheet->sharing().busy() && shareText() == step.count; }, kWaitMs))
            << shareText();
    }
    sheet->closeSheet();
}

// Done while the share is still on its way: the change runs on in the
// model's actions, and the count follows its answer all the same.
TEST_F(DashboardShareCount, TheCountFollowsAChangeWhoseSheetClosedFirst) {
    ShareSheet* sheet = openSheet();
    ASSERT_TRUE(sheet && sheet->sharing().info());
    server_.fault(Json{{"path", std::string("/api/app/share/") + kNova},
                       {"method", "POST"},
                       {"mode", "stall"},
                       {"ms", 400},
                       {"count", 1}});
    sheet->emailField()->setText(QStringLiteral("jo@example.com"));
    sheet->shareButton()->click();
    sheet->closeSheet();
    EXPECT_TRUE(qv::test::waitUntil([&] { return shareText() == "Shared \u00b7 2"; }, kWaitMs)) << shareText();
}

// The server refuses the change: the member is told, and the count stays.
TEST_F(DashboardShareCount, ARefusedChangeLeavesTheCount) {
    ShareSheet* sheet = openSheet();
    ASSERT_TRUE(sheet && sheet->sharing().info());
    const struct {
        const char* what;
        int status;
        std::function<void()> change;
    } cases[] = {
        {"share refused", 500,
         [&] {
             sheet->emailField()->setText(QStringLiteral("jo@example.com"));
             sheet->shareButton()->click();
         }},
        {"link refused", 503, [&] { sheet->createButton()->click(); }},
        {"stop refused", 500,
         [&] {
             sheet->askStopSharing(0);
             answerAlert(sheet, "qv.shareSheet.stopAlert");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server_.fault(Json{{"path", std::string("/api/app/share/") + kNova},
                           {"method", "POST"},
                           {"mode", "status"},
                           {"status", c.status},
                           {"count", 1}});
        server_.clearRequests();
        c.change();
        const std::string path = std::string("/api/app/share/") + kNova;
        ASSERT_TRUE(qv::test::waitUntil(
            [&] { return !sheet->sharing().busy() && !requestsTo(path).empty() && sheet->sharing().noteIsError(); },
            kWaitMs));
        EXPECT_EQ(requestsTo(path).size(), 1u) << "nothing is read again";
        EXPECT_EQ(shareText(), "Shared \u00b7 1");
        EXPECT_EQ(sheet->sharing().info()->access->size(), 1u);
    }
    sheet->closeSheet();
}

}  // namespace dashboard_share_count_test
}  // namespace qv::app::test
