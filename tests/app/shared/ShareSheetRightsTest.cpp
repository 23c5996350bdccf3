// A member sees at once whether a car's sharing is its to change: on a car it
// may not manage the sheet lists the accounts and links with the reason, and
// offers no form and no button that the server would refuse.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "app/kit/KitButtons.h"
#include "app/kit/PushButton.h"
#include "app/services/ShareSheetModel.h"
#include "app/shared/ShareLinkButtons.h"
#include "app/shared/ShareSheet.h"
#include "app/support/EventLoop.h"
#include "app/support/PageFixture.h"
#include "core/net/SessionCalls.h"
#include "core/net/ShareCalls.h"
#include "core/url/Url.h"

namespace qv::app::test {
namespace share_sheet_rights_test {

constexpr const char* kNova = "5YJ3E7EB2NF000001";   // the member manages it
constexpr const char* kComet = "7SAYGDEE9PF000002";  // the member may not manage it
const QString kReason = QStringLiteral("Only the car's owner or an administrator can change who shares it.");

TEST(ShareSheetRightsRules, WhoMayChangeACarsSharing) {
    const auto car = [](std::optional<bool> canManage) {
        Vehicle vehicle;
        vehicle.vin = kComet;
        vehicle.can_manage = canManage;
        return std::optional<Vehicle>(vehicle);
    };
    const struct {
        const char* name;
        std::optional<Vehicle> car;
        bool isAdmin;
        bool may;
    } cases[] = {
        {"a car it manages", car(true), false, true},
        {"a car it may not manage", car(false), false, false},
        {"an administrator, on any car", car(false), true, true},
        // A server that does not say leaves the answer to its refusal.
        {"a car that does not say", car(std::nullopt), false, true},
        {"a car not in the list", std::nullopt, false, true},
    };
    for (const auto& c : cases) EXPECT_EQ(ShareSheetModel::mayChangeSharing(c.car, c.isAdmin), c.may) << c.name;
}

class ShareSheetRightsTest : public PageFixture {
protected:
    // The administrator shares the car first, so that there is something to list.
    void shareComet() {
        shareWithAccount(API::main(), kComet, "jo@example.com", "view");
        ASSERT_TRUE(createShareLink(API::main(), kComet, 7, "view", false));
    }
    std::unique_ptr<ShareSheet> loadedSheet(const char* vin) {
        auto sheet = std::make_unique<ShareSheet>(*model_, vin);
        sheet->resize(ShareSheet::kMinWidth, 700);
        sheet->QWidget::show();
        sheet->sharing().load();
        EXPECT_TRUE(qv::test::waitUntil([&] { return sheet->sharing().info().has_value(); }, 5000));
        return sheet;
    }
    static int shown(const QList<QWidget*>& widgets) {
        return int(std::count_if(widgets.begin(), widgets.end(), [](QWidget* w) { return w->isVisible(); }));
    }
    template <class T>
    static QList<QWidget*> widgets(const ShareSheet& sheet) {
        QList<QWidget*> all;
        for (auto* w : sheet.findChildren<T*>()) all << w;
        return all;
    }
};

TEST_F(ShareSheetRightsTest, ACarTheMemberMayNotManageIsListedReadOnlyWithTheReason) {
    shareComet();
    ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), "member@quorvel.test", "quorvel-member"));
    refreshAndWait();
    ASSERT_FALSE(model_->isAdmin());

    const auto comet = loadedSheet(kComet);
    EXPECT_EQ(comet->notice(), kReason);
    EXPECT_FALSE(comet->emailField()->isVisible());
    EXPECT_FALSE(comet->shareButton()->isVisible());
    EXPECT_FALSE(comet->createButton()->isVisible());
    EXPECT_EQ(shown(widgets<design::GhostButton>(*comet)), 0) << "no stop, delete or copy";
    EXPECT_EQ(shown(widgets<ShareLinkButtons>(*comet)), 0);
    EXPECT_FALSE(comet->accountLines().isEmpty()) << "the accounts stay listed";
    EXPECT_FALSE(comet->linkLines().isEmpty()) << "the links stay listed";
    server_.clearRequests();

    // Its own car stays its own to share.
    const auto nova = loadedSheet(kNova);
    EXPECT_TRUE(nova->notice().isEmpty());
    EXPECT_TRUE(nova->emailField()->isVisible());
    EXPECT_TRUE(nova->createButton()->isVisible());
}

TEST_F(ShareSheetRightsTest, AnAdministratorSharesEveryCar) {
    ASSERT_TRUE(model_->isAdmin());
    shareComet();
    const auto comet = loadedSheet(kComet);
    EXPECT_TRUE(comet->notice().isEmpty());
    EXPECT_TRUE(comet->emailField()->isVisible());
    EXPECT_TRUE(comet->createButton()->isVisible());
    EXPECT_GT(shown(widgets<design::GhostButton>(*comet)), 0);
}

}  // namespace share_sheet_rights_test
}  // namespace qv::app::test
