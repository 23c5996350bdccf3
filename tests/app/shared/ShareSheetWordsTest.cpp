// The share sheet's links say what they allow in the link form's words, not
// in the server's keys.

#include <gtest/gtest.h>

#include "app/kit/Badges.h"
#include "app/services/ShareSheetModel.h"
#include "app/shared/ShareSheet.h"
#include "app/support/EventLoop.h"
#include "app/support/PageFixture.h"

namespace qv::app::test {
namespace share_sheet_words_test {

constexpr const char* kNova = "5YJ3E7EB2NF000001";

class ShareSheetWordsTest : public PageFixture {};

TEST_F(ShareSheetWordsTest, ALinksChipsReadAsWords) {
    ShareSheet sheet(*model_, kNova);
    sheet.sharing().load();
    ASSERT_TRUE(qv::test::waitUntil([&] { return sheet.sharing().info().has_value(); }, 5000));
    const auto linkRows = [&] { return sheet.findChildren<QWidget*>(QStringLiteral("qv.shareSheet.link")).size(); };
    const auto before = linkRows();
    sheet.sharing().createLink(7, "control", true);
    ASSERT_TRUE(qv::test::waitUntil([&] { return linkRows() > before; }, 5000));
    QStringList chips;
    for (const auto* badge : sheet.findChildren<design::QVBadge*>()) chips << badge->text();
    EXPECT_TRUE(chips.contains(QStringLiteral("Can send commands"))) << chips.join(u'|').toStdString();
    EXPECT_TRUE(chips.contains(QStringLiteral("Claimable"))) << chips.join(u'|').toStdString();
    EXPECT_TRUE(chips.contains(QStringLiteral("View only")))
        << "the sample's own link: " << chips.join(u'|').toStdString();
    for (const char* key : {"view", "control", "claimable"}) EXPECT_FALSE(chips.contains(QLatin1String(key))) << key;
}

}  // namespace share_sheet_words_test
}  // namespace qv::app::test
