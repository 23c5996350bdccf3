// A car's share sheet against the local server: one action at a time with a
// reload after it, the share form's failures, the link rules (control links
// are copied only when asked), and notes that each keep their own 4 s.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include "app/kit/PushButton.h"
#include "app/services/ShareSheetModel.h"
#include "app/shared/ShareSheet.h"
#include "app/support/EventLoop.h"
#include "app/support/PageFixture.h"
#include "core/net/SessionCalls.h"
#include "core/net/ShareCalls.h"
#include "core/store/Store.h"
#include "core/url/Url.h"
#include "support/SteppedClock.h"

namespace qv::app::test {
namespace share_sheet_model_test {

constexpr const char* kComet = "7SAYGDEE9PF000002";

class ShareSheetModelTest : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        sheet_ = std::make_unique<ShareSheetModel>(*model_, kComet);
        sheet_->setClock(clock_);
        sheet_->load();
        ASSERT_TRUE(qv::test::waitUntil([&] { return sheet_->info().has_value(); }, 5000));
        server_.clearRequests();
    }
    bool settled() { return !sheet_->busy(); }

    qv::test::SteppedClock clock_;
    std::unique_ptr<ShareSheetModel> sheet_;
};

TEST(ShareSheetModelRules, ALinkExpiresAtItsEnd) {
    const struct {
        std::optional<double> end;
        bool expired;
    } cases[] = {{std::nullopt, false}, {999.0, true}, {1000.0, true}, {1001.0, false}};
    for (const auto& c : cases) EXPECT_EQ(ShareSheetModel::linkExpired(c.end, 1000.0), c.expired) << c.end.value_or(-1);
}

TEST_F(ShareSheetModelTest, OneActionAtATimeThenTheListsAreReadAgain) {
    sheet_->shareWithAccount("  jo@example.com\t", "control");
    EXPECT_TRUE(sheet_->busy());
    sheet_->shareWithAccount("sam@example.com", "view");  // dropped, not queued
    ASSERT_TRUE(qv::test::waitUntil([&] { return settled(); }, 5000));
    const auto posts = requestsTo(std::string("/api/app/share/") + kComet);
    ASSERT_EQ(posts.size(), 2u);  // the share, then the reload
    EXPECT_EQ(posts[0]["body"], R"({"email":"jo@example.com","level":"control"})");
    EXPECT_EQ(posts[1]["method"], "GET");
    ASSERT_TRUE(sheet_->info()->access);
    EXPECT_EQ(sheet_->info()->access->size(), 1u);
    EXPECT_EQ(sheet_->note(), "Shared with jo@example.com");
}

TEST_F(ShareSheetModelTest, AnUnknownAccountGetsTheLongNote) {
    sheet_->shareWithAccount("nobody@example.com", "view");
    ASSERT_TRUE(qv::test::waitUntil([&] { return settled() && sheet_->note().has_value(); }, 5000));
    EXPECT_TRUE(sheet_->noteIsError());
    EXPECT_EQ(*sheet_->note(),
              "No account with that email \u2014 add them in Settings \u2192 People first, or send a link.");
    EXPECT_EQ(requestsTo(std::string("/api/app/share/") + kComet).size(), 1u);  // nothing reloaded
}

TEST_F(ShareSheetModelTest, ViewLinksAreCopiedAtOnceControlLinksWhenAsked) {
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    sheet_->createLink(0, "control", true);
    ASSERT_TRUE(qv::test::waitUntil([&] { return settled() && sheet_->note().has_value(); }, 5000));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    ASSERT_EQ(sheet_->info()->shares->size(), 1u);
    const auto token = sheet_->info()->shares->front().token;
    EXPECT_TRUE(sheet_->copyLink(token));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), server_.url() + "/s/" + token);

    sheet_->createLink(7, "view", false);
    ASSERT_TRUE(qv::test::waitUntil([&] { return settled() && sheet_->info()->shares->size() == 2; }, 5000));
    EXPECT_EQ(sheet_->note(), "Link created and copied");
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QString::fromStdString(server_.url() + "/s/")));
}

TEST_F(ShareSheetModelTest, WithoutAServerAddressNothingIsCopied) {
    ASSERT_TRUE(Store::setServerURL(std::nullopt));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    EXPECT_FALSE(sheet_->copyLink("k2Vq8xTz"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_TRUE(sheet_->noteIsError());
}

TEST_F(ShareSheetModelTest, EachNoteKeepsItsOwnTime) {
    sheet_->showNote("first", false);
    clock_.advance(2);
    sheet_->showNote("second", false);
    clock_.advance(2.5);  // the first note's timer has fired
    EXPECT_EQ(sheet_->note(), "second");
    clock_.advance(1.6);
    EXPECT_FALSE(sheet_->note());
}

TEST_F(ShareSheetModelTest, AFailedChangeKeepsTheListAndSaysSo) {
    server_.fault(Json{{"path", std::string("/api/app/share/") + kComet},
                       {"method", "POST"},
                       {"mode", "status"},
                       {"status", 500},
                       {"count", 1}});
    ShareAccessEntry entry;
    entry.user_id = 2;
    sheet_->stopSharing(entry);
    ASSERT_TRUE(qv::test::waitUntil([&] { return settled() && sheet_->note().has_value(); }, 5000));
    EXPECT_EQ(*sheet_->note(), "That didn't work \u2014 try again.");
    EXPECT_TRUE(sheet_->info().has_value());
}

// The sheet closes while a change runs: the change still reaches the server,
// and its outcome shows as a notice where the member is now.
TEST_F(ShareSheetModelTest, AChangeOutlivesTheClosedSheetAndSaysHowItEnded) {
    std::vector<Notice> notices;
    QObject::connect(model_.get(), &AppModel::noticePosted, model_.get(),
                     [&](const Notice& notice) { notices.push_back(notice); });
    struct Case {
        const char* email;
        Notice::Kind kind;
        std::string text;
    };
    const Case cases[] = {
        {"jo@example.com", Notice::Kind::info, "Shared with jo@example.com"},
        {"nobody@example.com", Notice::Kind::failure,
         "No account with that email \u2014 add them in Settings \u2192 People first, or send a link."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email);
        notices.clear();
        server_.clearRequests();
        sheet_ = std::make_unique<ShareSheetModel>(*model_, kComet);
        server_.fault(Json{{"path", std::string("/api/app/share/") + kComet},
                           {"method", "POST"},
                           {"mode", "stall"},
                           {"ms", 300},
                           {"count", 1}});
        sheet_->shareWithAccount(c.email, "view");
        sheet_.reset();  // Done, Escape or a click beside the sheet
        ASSERT_TRUE(qv::test::waitUntil([&] { return !notices.empty(); }, 5000));
        EXPECT_EQ(notices.front().kind, c.kind);
        EXPECT_EQ(notices.front().text, c.text);
        EXPECT_EQ(requestsTo(std::string("/api/app/share/") + kComet).front()["method"], "POST");
    }
    // A new sheet for the car is free: nothing of the closed one holds it.
    sheet_ = std::make_unique<ShareSheetModel>(*model_, kComet);
    EXPECT_TRUE(sheet_->mayAct());
}

// The sheet itself: its note floats over the lists at the foot, where the
// member looks however far the lists are scrolled, and reads the server's
// refusal of an unknown account in the member's words.
TEST_F(ShareSheetModelTest, AnUnknownAccountIsToldWhereTheMemberLooks) {
    QWidget window_;
    window_.resize(800, 600);
    window_.show();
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

// A member without administrator rights may change the sharing only of a car
// it manages: the server refuses the rest, nothing changes there, and the
// sheet says why in words instead of asking to try again.
TEST_F(ShareSheetModelTest, AMemberWhoMayNotManageTheCarIsRefusedInWords) {
    ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), "member@quorvel.test", "quorvel-member"));
    refreshAndWait();
    const std::string refused = "Only the car's owner or an administrator can change who shares it.";
    ShareAccessEntry someone;
    someone.user_id = 2;
    ShareLinkEntry link;
    link.token = "k2Vq8xTz";
    const struct {
        const char* action;
        const char* vin;
        std::function<void(ShareSheetModel&)> run;
        std::string note;
    } cases[] = {
        {"share", kComet, [](ShareSheetModel& s) { s.shareWithAccount("jo@example.com", "view"); }, refused},
        {"stop sharing", kComet, [&](ShareSheetModel& s) { s.stopSharing(someone); }, refused},
        {"create a link", kComet, [](ShareSheetModel& s) { s.createLink(7, "view", false); }, refused},
        {"delete a link", kComet, [&](ShareSheetModel& s) { s.deleteLink(link); }, refused},
        // The car it manages stays its own to share.
        {"share its own car", "5YJ3E7EB2NF000001",
         [](ShareSheetModel& s) { s.shareWithAccount("jo@example.com", "view"); }, "Shared with jo@example.com"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        const ShareInfo before = fetchShareInfo(API::main(), c.vin);
        sheet_ = std::make_unique<ShareSheetModel>(*model_, c.vin);
        sheet_->setClock(clock_);
        server_.clearRequests();
        c.run(*sheet_);
        ASSERT_TRUE(qv::test::waitUntil([&] { return settled() && sheet_->note().has_value(); }, 5000));
        EXPECT_EQ(*sheet_->note(), c.note);
        EXPECT_EQ(sheet_->noteIsError(), c.note == refused);
        const auto posts = requestsTo(std::string("/api/app/share/") + c.vin);
        ASSERT_FALSE(posts.empty());
        EXPECT_EQ(posts[0]["method"], "POST");  // asked over HTTP: the server refused it
        if (c.note == refused) {
            const ShareInfo after = fetchShareInfo(API::main(), c.vin);
            EXPECT_EQ(after.access ? after.access->size() : 0, before.access ? before.access->size() : 0);
            EXPECT_EQ(after.shares ? after.shares->size() : 0, before.shares ? before.shares->size() : 0);
        }
    }
}

}  // namespace share_sheet_model_test
}  // namespace qv::app::test
