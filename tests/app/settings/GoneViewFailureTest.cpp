// An action whose view went before the server refused it: the failure is a
// notice where the member is, not an alert over nothing.

#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <memory>

#include "app/accounts/TeslaAccountEditor.h"
#include "app/kit/AlertSheet.h"
#include "app/settings/AccountCard.h"
#include "app/settings/SettingsFixture.h"
#include "app/shared/CarRemovalButton.h"

namespace qv::app::test {
namespace {

class GoneViewFailureTest : public SettingsFixture {};

TEST_F(GoneViewFailureTest, AFailureAfterTheViewWentIsANotice) {
    struct Case {
        const char* name;
        const char* path;
        const char* method;
        // Starts the action in a view that is deleted once it returns.
        std::function<void(QWidget& view)> start;
        QString notice;
    };
    const Case cases[] = {
        {"car removal", "/api/app/vehicles/5YJ3E7EB2NF000001", "DELETE",
         [this](QWidget& view) {
             (new CarRemovalButton(*model_, QString::fromLatin1(kNova), QStringLiteral("Nova"), {}, &view))
                 ->remove(false);
         },
         QStringLiteral("Could not remove car")},
        {"car account save", "/api/tesla/accounts/1", "POST",
         [this](QWidget& view) {
             TeslaAccountFull own;
             own.account_id = 1;
             (new pages::TeslaAccountEditor(*model_, own, {}, &view))->save();
         },
         QStringLiteral("Tesla account change failed")},
        {"account deletion", "/api/app/account-deletion", "DELETE",
         [this](QWidget& view) {
             auto* card = new pages::AccountCard(*cardContext_, &view);
             card->askAccountDeletion();
             view.findChild<design::AlertSheet*>(QStringLiteral("qv.settings.deleteAccount"))->choose(1);
         },
         QStringLiteral("Account was not deleted")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toasts_.clear();
        server_.fault(Json{{"path", c.path}, {"method", c.method}, {"mode", "status"}, {"status", 500}, {"count", 1}});
        {
            QWidget view;
            c.start(view);
        }
        ASSERT_TRUE(waitForToast());
        EXPECT_EQ(toasts_.front().text, c.notice);
        EXPECT_TRUE(toasts_.front().isError);
        EXPECT_EQ(requestsTo(c.path).size(), 1u);
        server_.clearRequests();
    }
}

}  // namespace
}  // namespace qv::app::test
