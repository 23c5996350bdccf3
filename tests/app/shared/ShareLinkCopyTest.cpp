// Copying a share link: a tap on the link's address copies it and says so in
// the sheet's note, as the copy button does; the button, and every copy row,
// shows the green check mark until its 1.6 s are over.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>

#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/kit/KitButtons.h"
#include "app/services/ShareSheetModel.h"
#include "app/shared/CopyRow.h"
#include "app/shared/ShareLinkButtons.h"
#include "app/shared/ShareSheet.h"
#include "app/support/EventLoop.h"
#include "app/support/PageFixture.h"

namespace qv::app::test {
namespace share_link_copy_test {

constexpr const char* kNova = "5YJ3E7EB2NF000001";

class ShareLinkCopyTest : public PageFixture {};

// The sample's one link ended on 21 Dec 2026: listed as expired, in red, with
// nothing to copy or hand out; only the delete button stays.
TEST_F(ShareLinkCopyTest, AnExpiredLinkIsListedWithNothingToHandOut) {
    ShareSheet sheet(*model_, kNova);
    sheet.resize(ShareSheet::kMinWidth, ShareSheet::kMinHeight);
    sheet.sharing().load();
    ASSERT_TRUE(qv::test::waitUntil(
        [&] { return !sheet.findChildren<QWidget*>(QStringLiteral("qv.shareSheet.link")).isEmpty(); }, 5000));
    auto* link = sheet.findChild<QWidget*>(QStringLiteral("qv.shareSheet.link"));
    auto* expiry = link->findChild<design::StyledLabel*>(QStringLiteral("qv.shareSheet.linkExpiry"));
    ASSERT_TRUE(expiry);
    EXPECT_TRUE(expiry->sourceText().startsWith(QStringLiteral("Expired "))) << expiry->sourceText().toStdString();
    EXPECT_EQ(expiry->palette().color(QPalette::WindowText), QColor(design::paletteRed()));
    EXPECT_FALSE(link->findChild<ShareLinkButtons*>());
    EXPECT_FALSE(link->findChild<QWidget*>(QStringLiteral("qv.shareSheet.linkSummary")));
}

TEST_F(ShareLinkCopyTest, ATapOnTheLinkOrItsButtonCopiesItAndSaysSo) {
    ShareSheet sheet(*model_, kNova);
    sheet.resize(ShareSheet::kMinWidth, ShareSheet::kMinHeight);
    sheet.sharing().load();
    ASSERT_TRUE(qv::test::waitUntil([&] { return sheet.sharing().info().has_value(); }, 5000));
    // A live link to copy: the sample's own one has expired.
    sheet.sharing().createLink(7, "view", false);
    ASSERT_TRUE(qv::test::waitUntil(
        [&] { return !sheet.findChildren<QWidget*>(QStringLiteral("qv.shareSheet.linkSummary")).isEmpty(); }, 5000));
    std::string token;
    for (const auto& link : *sheet.sharing().info()->shares)
        if (link.token != "k2Vq8xTz") token = link.token;
    const auto address = ShareSheetModel::linkAddress(token);
    ASSERT_TRUE(address);
    struct Case {
        const char* what;
        std::function<void()> press;
    };
    const std::vector<Case> cases = {
        {"a tap on the address",
         [&] {
             auto* summary = sheet.findChild<QWidget*>(QStringLiteral("qv.shareSheet.linkSummary"));
             sheet.layout()->activate();
             ASSERT_FALSE(summary->rect().isEmpty());
             const QPointF at(summary->width() / 2.0, summary->height() / 2.0);
             QMouseEvent press(QEvent::MouseButtonPress, at, summary->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                               Qt::NoModifier);
             QMouseEvent release(QEvent::MouseButtonRelease, at, summary->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                                 Qt::NoModifier);
             QApplication::sendEvent(summary, &press);
             QApplication::sendEvent(summary, &release);
         }},
        {"the copy button", [&] { sheet.findChild<ShareLinkButtons*>()->copy(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
        sheet.sharing().showNote("", false);
        c.press();
        ASSERT_TRUE(qv::test::waitUntil(
            [&] { return QGuiApplication::clipboard()->text() == QString::fromStdString(*address); }, 5000));
        EXPECT_EQ(sheet.noteText(), QStringLiteral("\u2713 Link copied"));
    }
}

// The copy button says "Link copied" in the sheet's note from inside its own
// click: the row stays, and so does the button's check mark.
TEST_F(ShareLinkCopyTest, TheCopyButtonOutlivesItsClickAndShowsItsCheckMark) {
    ShareSheet sheet(*model_, kNova);
    sheet.resize(ShareSheet::kMinWidth, ShareSheet::kMinHeight);
    sheet.sharing().load();
    ASSERT_TRUE(qv::test::waitUntil([&] { return sheet.sharing().info().has_value(); }, 5000));
    sheet.sharing().createLink(7, "view", false);
    ASSERT_TRUE(qv::test::waitUntil([&] { return sheet.findChild<ShareLinkButtons*>() != nullptr; }, 5000));
    QPointer<ShareLinkButtons> buttons = sheet.findChild<ShareLinkButtons*>();
    auto* copy = qobject_cast<design::GhostButton*>(buttons->copyButton());
    ASSERT_TRUE(copy);
    copy->click();
    ASSERT_FALSE(buttons.isNull()) << "the row went inside its own click";
    EXPECT_EQ(sheet.noteText(), QStringLiteral("\u2713 Link copied"));
    qv::test::settle(50);
    ASSERT_FALSE(buttons.isNull());
    EXPECT_TRUE(buttons->copiedShown());
    EXPECT_EQ(copy->systemImage(), QStringLiteral("checkmark"));
}

TEST_F(ShareLinkCopyTest, TheCopyRowShowsTheGreenCheckMarkForAMoment) {
    CopyRow row(QStringLiteral("Public URL"), QStringLiteral("https://car.example.net"));
    auto* button = row.findChild<design::GhostButton*>(QStringLiteral("qv.copyRow.copy"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->systemImage(), QStringLiteral("doc.on.doc"));
    button->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://car.example.net"));
    EXPECT_EQ(button->systemImage(), QStringLiteral("checkmark"));
    EXPECT_EQ(button->shownTint(), QColor(design::paletteGreen()));
    ASSERT_TRUE(qv::test::waitUntil([&] { return button->systemImage() == QStringLiteral("doc.on.doc"); }, 5000));
    EXPECT_NE(button->shownTint(), QColor(design::paletteGreen()));
}

}  // namespace share_link_copy_test
}  // namespace qv::app::test
