// A link that nothing opens (no browser on this desktop) is said in the
// window and kept on the clipboard; one that opens says nothing.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "app/design/OpenLink.h"
#include "app/shell/LinkFailure.h"

namespace qv::app::shell {
namespace {

class LinkFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        design::setLinkFailureHandler([this](const QUrl& url) { failed_.push_back(url); });
    }
    void TearDown() override {
        design::setLinkFailureHandler({});
        design::setLinkOpenerForTesting({});
    }
    std::vector<QUrl> failed_;
};

TEST_F(LinkFailureTest, ALinkNothingOpenedIsSaidAndKeptOnTheClipboard) {
    const QUrl page(QStringLiteral("https://example.com/pair?vin=1"));
    design::setLinkOpenerForTesting([](const QUrl&) { return false; });
    EXPECT_FALSE(design::openLink(page));
    ASSERT_EQ(failed_.size(), 1u);
    EXPECT_EQ(failed_[0], page);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), page.toString());

    design::setLinkOpenerForTesting([](const QUrl&) { return true; });
    EXPECT_TRUE(design::openLink(QUrl(QStringLiteral("https://example.com/other"))));
    EXPECT_EQ(failed_.size(), 1u);
}

TEST(LinkFailureNotice, NamesWhatDidNotOpenAndWhereTheAddressWent) {
    const Notice web = linkFailureNotice(QUrl(QStringLiteral("https://example.com/")));
    EXPECT_EQ(web.kind, Notice::Kind::failure);
    EXPECT_EQ(web.text, "No browser opened the link.");
    EXPECT_EQ(web.detail, "It is on the clipboard to paste: https://example.com/");
    EXPECT_EQ(linkFailureNotice(QUrl(QStringLiteral("mailto:help@example.com"))).text,
              "No mail program opened the address.");
}

}  // namespace
}  // namespace qv::app::shell
