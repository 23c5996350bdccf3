// The share sheet against the local server: its note floats over the lists
// where the member looks, however far they are scrolled, and reads the
// server's refusal of an unknown account in the member's words.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "app/kit/PushButton.h"
#include "app/services/ShareSheetModel.h"
#include "app/shared/ShareSheet.h"
#include "app/support/EventLoop.h"
#include "app/support/PageFixture.h"

namespace qv::app::test {
namespace share_sheet_test {

class ShareSheetTest : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        window_.resize(800, 600);
        window_.show();
    }

    QWidget window_;
};

TEST_F(ShareSheetTest, AnUnknownAccountIsToldWhereTheMemberLooks) {
    auto* sheet = ShareSheet::open(&window_, *model_, kComet);
    ASSERT_TRUE(qv::test::waitUntil([&] { return sheet->sharing().info().has_value(); }, 5000));
    sheet->emailField()->setText(QStringLiteral("nobody@example.com"));
    server_.clearRequests();
    sheet->shareButton()->click();
    const QString expected = QStringLiteral(
        "\u26a0 No account with that email \u2014 add them in Settings \u2192 People first, or send a link.");
    ASSERT_TRUE(qv::test::waitUntil([&] { return sheet->noteText() == expected; }, 5000))
        << sheet->noteText().toStdString();
    // The server said so over HTTP: 404 "no_such_user" to the share itself.
    const auto shares = requestsTo(std::string("/api/app/share/") + kComet);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["method"], "POST");
    EXPECT_EQ(sheet->emailField()->text(), QStringLiteral("nobody@example.com"));  // kept to mend

    // Over the lists at the sheet's foot, inside what the sheet shows.
    auto* note = sheet->findChild<QWidget*>(QStringLiteral("qv.shareSheet.note"))->parentWidget();
    ASSERT_TRUE(qv::test::waitUntil([&] { return note->isVisible(); }, 2000));
    EXPECT_EQ(note->parentWidget(), sheet);
    EXPECT_TRUE(sheet->rect().contains(note->geometry()));
    EXPECT_GT(note->geometry().top(), sheet->height() / 2);
    EXPECT_TRUE(note->testAttribute(Qt::WA_TransparentForMouseEvents));
    sheet->closeSheet();
}

}  // namespace share_sheet_test
}  // namespace qv::app::test
