// The closing row of the settings: "Open the web app" opens the member's own
// server and the row names it; the product's public site beside it is the
// one the sign-in page links, labelled with its host.

#include <gtest/gtest.h>

#include "app/design/TextStyles.h"
#include "app/kit/PushButton.h"
#include "app/settings/SettingsHelpLinks.h"
#include "core/BuildConfig.h"
#include "core/store/Store.h"
#include "support/TestHome.h"

namespace qv::app::pages {
namespace {

TEST(SettingsHelpLinksTest, TheWebAppRowNamesTheMembersServer) {
    qv::test::TestHome home;
    struct Case {
        const char* server;
        const char* place;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8123", "127.0.0.1:8123"},
        {"https://cars.example.org/quorvel/", "cars.example.org/quorvel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        Store::setServerOverride(std::string(c.server));
        const WebAppLinks links = webAppLinks();
        EXPECT_EQ(links.webApp, QUrl(QString::fromUtf8(c.server)));
        EXPECT_EQ(links.place, QString::fromUtf8(c.place));

        QWidget parent;
        QWidget* row = makeWebAppRow(&parent);
        auto* place = row->findChild<design::StyledLabel*>(QStringLiteral("qv.settings.webAppPlace"));
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->sourceText(), QString::fromUtf8(c.place));
        auto* site = row->findChild<design::QVBtn*>(QStringLiteral("qv.settings.productSite"));
        ASSERT_NE(site, nullptr);
        EXPECT_EQ(site->text(), QUrl(QString::fromUtf8(build::websiteURL)).host());
        EXPECT_EQ(links.productSite, QUrl(QString::fromUtf8(build::websiteURL)));
    }
    Store::setServerOverride(std::nullopt);
}

}  // namespace
}  // namespace qv::app::pages
