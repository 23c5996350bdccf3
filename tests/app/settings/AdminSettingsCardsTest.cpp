// The administrator's settings cards against the local server: a load fills
// them and sends nothing back, each action sends what it should and says how
// it went, and a refused or failed request shows its failure.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>

#include "app/design/TextStyles.h"
#include "app/design/ToggleStyle.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/ContextMenu.h"
#include "app/kit/PopUpMenu.h"
#include "app/kit/Segmented.h"
#include "app/kit/Sheet.h"
#include "app/page/PageIds.h"
#include "app/page/PagePlaceholder.h"
#include "app/settings/AdminSettingsCards.h"
#include "app/settings/AdminSettingsTexts.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsFixture.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "support/SteppedClock.h"

namespace qv::app::test {
namespace {

using pages::settings::SettingsCardContext;
using pages::settings::SettingsCardMaker;
using pages::settings::SettingsSaver;
using pages::settings::SettingsState;

class AdminSettingsCardsTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        window_ = std::make_unique<QWidget>();
        window_->resize(700, 900);
    }
    void TearDown() override {
        window_.reset();
        SettingsFixture::TearDown();
    }

    QWidget* make(QWidget* (*maker)(SettingsCardContext&, QWidget*)) {
        auto* card = maker(*cardContext_, window_.get());
        card->resize(window_->size());
        window_->show();
        return card;
    }

    // A load, with the administrator's part (people, usage, streaming) landed.
    void load() {
        bool streamed = false;
        const auto connection =
            QObject::connect(state_.get(), &SettingsState::streamingChanged, [&] { streamed = true; });
        state_->reload();
        ASSERT_TRUE(qv::test::waitUntil([&] { return streamed && state_->hydrated(); }, 5000));
        QObject::disconnect(connection);
    }

    void failNext(const std::string& path, const char* method, int status = 500) {
        server_.fault(Json{{"path", path}, {"method", method}, {"mode", "status"}, {"status", status}, {"count", 1}});
    }

    template <class Widget = QAbstractButton>
    static Widget* button(QWidget* card, const QString& text) {
        for (auto* candidate : card->findChildren<Widget*>())
            if (candidate->text() == text) return candidate;
        return nullptr;
    }
    static QLineEdit* field(QWidget* card, const QString& name) {
        for (auto* edit : card->findChildren<QLineEdit*>())
            if (edit->accessibleName() == name) return edit;
        return nullptr;
    }
    // The reasons shown beside the fields of `card`, in its order.
    static QStringList fieldNotes(QWidget* card) {
        QStringList shown;
        for (auto* note : card->findChildren<design::StyledLabel*>(QStringLiteral("qv.fieldNote")))
            if (!note->isHidden()) shown << note->sourceText();
        return shown;
    }
    static design::PopUpButton* picker(QWidget* card, const QString& name) {
        for (auto* popUp : card->findChildren<design::PopUpButton*>())
            if (popUp->accessibleName() == name) return popUp;
        return nullptr;
    }
    static void choose(design::PopUpButton* popUp, const QString& text) {
        for (int i = 0; i < popUp->count(); ++i)
            if (popUp->itemText(i) == text) {
                popUp->setCurrentIndex(i);
                emit popUp->activated(i);
                return;
            }
        FAIL() << text.toStdString();
    }

    std::unique_ptr<QWidget> window_;
};

TEST_F(AdminSettingsCardsTest, TheTableHoldsEveryAdministratorCard) {
    for (const char* anchor :
         {anchor::admin, anchor::streaming, anchor::people, anchor::email, anchor::applePush, anchor::tools})
        EXPECT_TRUE(pages::settings::settingsCardMaker(anchor)) << anchor;
}

TEST_F(AdminSettingsCardsTest, PollingFillsSilentlyAndSavesOneKeyPerChange) {
    auto* card = make(pages::settings::makePollingCard);
    auto* minutes = picker(card, QStringLiteral("Check every"));
    ASSERT_TRUE(minutes);
    choose(minutes, QStringLiteral("30 minutes"));  // before the first load: refused
    ASSERT_TRUE(waitForToast());
    EXPECT_EQ(toasts_[0].text, QStringLiteral("Not saved \u2014 settings haven\u2019t loaded yet."));
    load();
    EXPECT_EQ(minutes->itemText(minutes->currentIndex()), QStringLiteral("15 minutes"));  // the server's value
    EXPECT_TRUE(posts("/api/app/settings").empty());

    choose(minutes, QStringLiteral("1 hour"));
    choose(picker(card, QStringLiteral("While driving")), QStringLiteral("Every 15 s"));
    choose(picker(card, QStringLiteral("Check alerts every")), QStringLiteral("Day"));
    card->findChild<design::QuorvelToggle*>()->click();
    ASSERT_TRUE(waitForToast(5));
    // Four saves of their own, which may reach the server in any order.
    auto sent = posts("/api/app/settings");
    std::sort(sent.begin(), sent.end(), [](const Json& a, const Json& b) { return a.dump() < b.dump(); });
    EXPECT_EQ(sent, (std::vector<Json>{Json{{"poll_alerts_hours", 24}}, Json{{"poll_driving_minutes", 0.25}},
                                       Json{{"poll_enabled", false}}, Json{{"poll_minutes", 60}}}));
    EXPECT_EQ(toasts_.back().text, QStringLiteral("Saved"));
}

TEST_F(AdminSettingsCardsTest, PollingSaveFailureSaysWhyAndKeepsTheChoice) {
    auto* card = make(pages::settings::makePollingCard);
    load();
    failNext("/api/app/settings", "POST");
    auto* toggle = card->findChild<design::QuorvelToggle*>();
    toggle->click();
    ASSERT_TRUE(waitForToast());
    EXPECT_TRUE(toasts_[0].text.startsWith(QStringLiteral("Could not save: ")));
    EXPECT_TRUE(toasts_[0].isError);
    EXPECT_FALSE(toggle->isChecked());
}

TEST_F(AdminSettingsCardsTest, StreamingShowsTheReportAndAModeChangeReloadsItBeforeSaying) {
    auto* card = make(pages::settings::makeStreamingCard);
    load();
    EXPECT_EQ(card->findChildren<QWidget*>(QStringLiteral("qv.settings.streamingCar")).size(), 2);
    auto* mode = card->findChild<design::Segment*>();
    EXPECT_EQ(mode->selection().toString(), QStringLiteral("adaptive"));  // the report's mode
    EXPECT_TRUE(posts("/api/app/settings").empty());
    const auto reads = requestsTo("/api/admin/streaming").size();

    emit mode->selectionWritten(QStringLiteral("economy"));
    ASSERT_TRUE(waitForToast());
    EXPECT_EQ(posts("/api/app/settings"), (std::vector<Json>{Json{{"streaming_mode", "economy"}}}));
    EXPECT_EQ(requestsTo("/api/admin/streaming").size(), reads + 1);
    EXPECT_EQ(toasts_[0].text, QStringLiteral("Streaming: Economy"));
    EXPECT_EQ(mode->selection().toString(), QStringLiteral("economy"));  // the server reports it now

    failNext("/api/app/settings", "POST");
    emit mode->selectionWritten(QStringLiteral("full"));
    ASSERT_TRUE(waitForToast(2));
    EXPECT_TRUE(toasts_[1].text.startsWith(QStringLiteral("Could not change streaming: ")));
    EXPECT_EQ(requestsTo("/api/admin/streaming").size(), reads + 1);  // nothing reloaded
}

TEST_F(AdminSettingsCardsTest, RealtimeLimitsOutsideTheirBoundsAreRefusedBesideEachBoxAndSavedTogether) {
    auto* card = make(pages::settings::makeStreamingCard);
    load();
    auto* limit = card->findChildren<QLineEdit*>()[0];
    auto* minutes = card->findChildren<QLineEdit*>()[1];
    const auto notes = [&] { return fieldNotes(card); };
    struct Case {
        const char* limit;
        const char* minutes;
        QStringList notes;
    };
    const std::vector<Case> refused = {
        {"ten", "15", {QStringLiteral("Enter a whole number.")}},
        {"-5", "15", {QStringLiteral("At least 0.")}},  // 0 would mean unlimited
        {"99999999999", "-3", {QStringLiteral("At most 10,000."), QStringLiteral("At least 0.")}},  // both at once
        {"1e9", "12.5", {QStringLiteral("At most 10,000."), QStringLiteral("Whole numbers only.")}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(c.limit) + " / " + c.minutes);
        limit->setText(QString::fromLatin1(c.limit));
        minutes->setText(QString::fromLatin1(c.minutes));
        button(card, QStringLiteral("Save Realtime limits"))->click();
        EXPECT_EQ(notes(), c.notes);
        EXPECT_TRUE(posts("/api/app/settings").empty());
    }
    emit limit->textEdited(limit->text());  // typing again clears that box's reason
    EXPECT_EQ(notes(), QStringList{QStringLiteral("Whole numbers only.")});

    limit->setText(QStringLiteral("20"));
    minutes->setText(QStringLiteral("0"));
    button(card, QStringLiteral("Save Realtime limits"))->click();
    ASSERT_TRUE(waitForToast());
    EXPECT_TRUE(notes().isEmpty());
    EXPECT_EQ(posts("/api/app/settings"),
              (std::vector<Json>{Json{{"realtime_limit_week", 20}, {"realtime_minutes", 0}}}));
    EXPECT_EQ(toasts_[0].text, QStringLiteral("Realtime limits saved"));
}

TEST_F(AdminSettingsCardsTest, MailSavesThePasswordOnlyWhenTypedAndClearsIt) {
    auto* card = make(pages::settings::makeMailCard);
    load();
    EXPECT_EQ(field(card, QStringLiteral("SMTP server"))->text(), QStringLiteral("smtp.example.com"));
    EXPECT_EQ(field(card, QStringLiteral("Port"))->text(), QStringLiteral("465"));
    auto* password = field(card, QStringLiteral("Password"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(password->text().isEmpty());  // never filled from the server

    button(card, QStringLiteral("Save email settings"))->click();
    ASSERT_TRUE(waitForToast());
    ASSERT_EQ(posts("/api/app/settings").size(), 1u);
    EXPECT_EQ(posts("/api/app/settings")[0].size(), 7u);
    EXPECT_FALSE(posts("/api/app/settings")[0].contains("smtp_pass"));
    EXPECT_EQ(posts("/api/app/settings")[0]["smtp_port"], Json(465));

    failNext("/api/app/settings", "POST");
    password->setText(QStringLiteral("new secret"));
    button(card, QStringLiteral("Save email settings"))->click();
    ASSERT_TRUE(waitForToast(2));
    EXPECT_TRUE(toasts_[1].text.startsWith(QStringLiteral("Could not save email settings: ")));
    EXPECT_EQ(password->text(), QStringLiteral("new secret"));  // kept for another try

    button(card, QStringLiteral("Save email settings"))->click();
    ASSERT_TRUE(waitForToast(3));
    EXPECT_EQ(toasts_[2].text, QStringLiteral("Email settings saved"));
    EXPECT_EQ(posts("/api/app/settings").back()["smtp_pass"], "new secret");
    EXPECT_TRUE(password->text().isEmpty());
}

TEST_F(AdminSettingsCardsTest, MailRefusesEachBadFieldBesideItAndSendsNothing) {
    auto* card = make(pages::settings::makeMailCard);
    load();
    const auto notes = [&] { return fieldNotes(card); };
    const QString notAnAddress = QStringLiteral("Not an e-mail address \u2014 it looks like name@example.com.");
    const QString notAHost =
        QStringLiteral("Not a host name \u2014 letters, digits, dots and hyphens, like mail.example.com.");
    struct Case {
        const char *host, *port, *operatorTo, *bugsTo;
        QStringList notes;  // in the card's order: host, port, operator, bug reports
    };
    const std::vector<Case> cases = {
        {"smtp.example.com", "587", "not-an-email", "@@@", {notAnAddress, notAnAddress}},
        {"not a host!! /x", "-3", "ops@example.com", "", {notAHost, QStringLiteral("At least 1.")}},
        {"smtp.example.com", "99999", "", "", {QStringLiteral("At most 65,535.")}},
        {"smtp.example.com", "", "", "", {QStringLiteral("Enter the port, such as 465 or 587.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        field(card, QStringLiteral("SMTP server"))->setText(QString::fromLatin1(c.host));
        field(card, QStringLiteral("Port"))->setText(QString::fromLatin1(c.port));
        field(card, QStringLiteral("Operator notices to"))->setText(QString::fromLatin1(c.operatorTo));
        field(card, QStringLiteral("Bug reports to"))->setText(QString::fromLatin1(c.bugsTo));
        button(card, QStringLiteral("Save email settings"))->click();
        EXPECT_EQ(notes(), c.notes);
    }
    EXPECT_TRUE(posts("/api/app/settings").empty());
    field(card, QStringLiteral("Port"))->setText(QStringLiteral("465"));
    button(card, QStringLiteral("Save email settings"))->click();
    ASSERT_TRUE(waitForToast());
    EXPECT_TRUE(notes().isEmpty());
    EXPECT_EQ(posts("/api/app/settings").size(), 1u);
}

TEST_F(AdminSettingsCardsTest, MailTestGoesToTheOperatorAddressAndReportsFailures) {
    auto* card = make(pages::settings::makeMailCard);
    load();
    button(card, QStringLiteral("Send test"))->click();
    ASSERT_TRUE(waitForToast());
    EXPECT_EQ(posts("/api/admin/mail/test"), (std::vector<Json>{Json{{"to", "alex@example.com"}}}));
    EXPECT_EQ(toasts_[0].text, QStringLiteral("Test sent to alex@example.com"));
    EXPECT_DOUBLE_EQ(toasts_[0].seconds, 3);

    server_.fault(Json{{"path", "/api/admin/mail/test"},
                       {"mode", "status"},
                       {"status", 200},
                       {"body", R"({"ok":false,"error":"smtp_down","message":"The mail server is down."})"},
                       {"count", 1}});
    button(card, QStringLiteral("Send test"))->click();
    ASSERT_TRUE(waitForToast(2));
    EXPECT_TRUE(toasts_[1].text.startsWith(QStringLiteral("Send failed: ")));
    EXPECT_TRUE(toasts_[1].isError);

    field(card, QStringLiteral("Operator notices to"))->setText(QStringLiteral("ops"));
    button(card, QStringLiteral("Send test"))->click();  // no "@": nothing at all
    EXPECT_EQ(posts("/api/admin/mail/test").size(), 2u);
}

TEST_F(AdminSettingsCardsTest, ApplePushSendsTheTrimmedKeyOnceAndTheServerKeepsOnlyThatItHasOne) {
    auto* card = make(pages::settings::makeApplePushCard);
    load();
    auto* key = card->findChild<QLineEdit*>(QStringLiteral("qv.settings.apnsKey"));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->echoMode(), QLineEdit::Password);
    key->setText(QStringLiteral("  -----BEGIN PRIVATE KEY-----abc-----END PRIVATE KEY-----  "));
    button(card, QStringLiteral("Save Apple Push settings"))->click();
    ASSERT_TRUE(waitForToast());
    EXPECT_EQ(toasts_[0].text, QStringLiteral("Apple Push settings saved"));
    EXPECT_EQ(posts("/api/app/settings")[0]["apns_key"], "-----BEGIN PRIVATE KEY-----abc-----END PRIVATE KEY-----");
    EXPECT_TRUE(key->text().isEmpty());
    // The page reads the settings again: the server says it holds a key, never which.
    ASSERT_TRUE(qv::test::waitUntil([&] { return requestsTo("/api/app/settings").size() >= 3; }, 5000));
    ASSERT_TRUE(qv::test::waitUntil([&] { return state_->settings() && state_->settings()->apns; }, 5000));
    EXPECT_EQ(state_->settings()->apns->has_key, true);

    button(card, QStringLiteral("Send a test to my devices"))->click();
    ASSERT_TRUE(waitForToast(2));
    EXPECT_EQ(posts("/api/app/push/test").size(), 1u);
    EXPECT_TRUE(toasts_[1].text.startsWith(QStringLiteral("Test sent to ")));
    EXPECT_DOUBLE_EQ(toasts_[1].seconds, 4);
}

// The list marks the signed-in account, as the server names it, and no other.
TEST_F(AdminSettingsCardsTest, PeopleMarkTheSignedInAccountAsYou) {
    auto* card = make(pages::settings::makePeopleCard);
    load();
    QStringList marked;
    for (auto* label : card->findChildren<design::StyledLabel*>())
        if (label->sourceText().endsWith(QStringLiteral(" (you)"))) marked << label->sourceText();
    EXPECT_EQ(marked, QStringList{QString::fromStdString(server_.email()) + QStringLiteral(" (you)")});
}

TEST_F(AdminSettingsCardsTest, PeopleAddAReloadedListAndSayWhenTheReloadFailed) {
    auto* card = make(pages::settings::makePeopleCard);
    load();
    EXPECT_EQ(card->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^qv\\.settings\\.user\\.\\d+$"))).size(),
              4);
    auto* add = button(card, QStringLiteral("Add user"));
    const auto notes = [&] { return fieldNotes(card); };
    // A press that cannot go says why beside each field, and sends nothing.
    struct Refused {
        const char* email;
        const char* password;
        QStringList notes;
    };
    const std::vector<Refused> refused = {
        {"",
         "",
         {QStringLiteral("Type the new member\u2019s e-mail address."), QStringLiteral("At least 8 characters.")}},
        {"not-an-email", "12345678", {QStringLiteral("Not an e-mail address \u2014 it looks like name@example.com.")}},
        {"kim@example.com", "1234567", {QStringLiteral("At least 8 characters.")}},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.email);
        field(card, QStringLiteral("New account"))->setText(QString::fromLatin1(r.email));
        field(card, QStringLiteral("Password"))->setText(QString::fromLatin1(r.password));
        ASSERT_TRUE(add->isEnabled());
        add->click();
        EXPECT_EQ(notes(), r.notes);
    }
    EXPECT_TRUE(posts("/api/admin/users").empty());
    field(card, QStringLiteral("Password"))->setText(QStringLiteral("12345678"));
    add->click();
    ASSERT_TRUE(waitForToast());
    EXPECT_EQ(toasts_[0].text, QStringLiteral("User added"));
    EXPECT_EQ(state_->users().size(), 5u);
    EXPECT_TRUE(field(card, QStringLiteral("Password"))->text().isEmpty());
    EXPECT_EQ(posts("/api/admin/users")[0],
              (Json{{"email", "kim@example.com"}, {"name", ""}, {"role", "user"}, {"password", "12345678"}}));

    // The same address again: refused, the form keeps what was typed.
    field(card, QStringLiteral("New account"))->setText(QStringLiteral("kim@example.com"));
    field(card, QStringLiteral("Password"))->setText(QStringLiteral("12345678"));
    add->click();
    ASSERT_TRUE(waitForToast(2));
    EXPECT_TRUE(toasts_[1].text.startsWith(QStringLiteral("Could not add the user: ")));
    EXPECT_EQ(field(card, QStringLiteral("New account"))->text(), QStringLiteral("kim@example.com"));

    failNext("/api/admin/users", "GET", 503);
    field(card, QStringLiteral("New account"))->setText(QStringLiteral("lee@example.com"));
    add->click();
    ASSERT_TRUE(waitForToast(3));
    EXPECT_TRUE(toasts_[2].text.startsWith(QStringLiteral("User added \u2014 could not reload the list: ")));
    EXPECT_TRUE(toasts_[2].isError);
    EXPECT_TRUE(field(card, QStringLiteral("New account"))->text().isEmpty());
}

TEST_F(AdminSettingsCardsTest, AFailedPeopleReadKeepsTheListUnderTheReason) {
    auto* card = make(pages::settings::makePeopleCard);
    load();
    const auto rows = [&] {
        return card->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^qv\\.settings\\.user\\.\\d+$"))).size();
    };
    ASSERT_EQ(rows(), 4);
    auto* failure = card->findChild<design::StyledLabel*>(QStringLiteral("qv.settings.peopleFailure"));
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->isHidden());
    struct Case {
        const char* what;
        std::string body;
        QString reason;
    };
    const std::vector<Case> cases = {
        {"the server's sentence", R"({"ok":false,"error":"busy","message":"The people are being counted."})",
         QStringLiteral("The people are being counted.")},
        {"a bare refusal", R"({"ok":false})", QStringLiteral("Admins only")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_.fault(Json{{"path", "/api/admin/users"},
                           {"method", "GET"},
                           {"mode", "status"},
                           {"status", 403},
                           {"body", c.body},
                           {"count", 1}});
        load();
        EXPECT_EQ(rows(), 4) << "the list shown stays";
        EXPECT_FALSE(failure->isHidden());
        EXPECT_EQ(failure->sourceText(), QStringLiteral("Couldn\u2019t load the people: ") + c.reason);
        EXPECT_EQ(state_->users().size(), 4u);
    }
    load();
    EXPECT_TRUE(failure->isHidden());
}

TEST_F(AdminSettingsCardsTest, ARefusedFirstPeopleReadIsNoEmptyList) {
    server_.fault(Json{{"path", "/api/admin/users"},
                       {"method", "GET"},
                       {"mode", "status"},
                       {"status", 403},
                       {"body", R"({"ok":false,"error":"forbidden","message":"Only administrators may do this."})"}});
    auto* card = make(pages::settings::makePeopleCard);
    load();
    auto* failure = card->findChild<design::StyledLabel*>(QStringLiteral("qv.settings.peopleFailure"));
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->isVisible());
    EXPECT_EQ(failure->sourceText(), QStringLiteral("Couldn\u2019t load the people: Only administrators may do this."));
    EXPECT_FALSE(button(card, QStringLiteral("Anyone can create an account"))->isVisible());
    EXPECT_FALSE(button(card, QStringLiteral("Add user"))->isVisible());
}

TEST_F(AdminSettingsCardsTest, PeopleMenuChangesARoleRemovesAndSetsAPassword) {
    auto* card = make(pages::settings::makePeopleCard);
    load();
    auto* own = card->findChild<QWidget*>(QStringLiteral("qv.settings.user.1"));
    ASSERT_TRUE(own);
    EXPECT_FALSE(own->findChild<design::ContextMenu*>());  // no menu on one's own row (the sample member is id 1)
    auto* sam = card->findChild<QWidget*>(QStringLiteral("qv.settings.user.2"));
    ASSERT_TRUE(sam);
    auto* menu = sam->findChild<design::ContextMenu*>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->entryTexts(),
              (QStringList{QStringLiteral("Sign in as sam@example.com"), QStringLiteral("Make admin"),
                           QStringLiteral("Set password\u2026"), QStringLiteral("Remove")}));
    const auto trigger = [](design::ContextMenu* in, const QString& text) {
        for (auto* action : in->actions())
            if (action->text() == text) action->trigger();
    };
    trigger(menu, QStringLiteral("Make admin"));
    ASSERT_TRUE(
        qv::test::waitUntil([&] { return state_->users().size() == 4 && state_->users()[1].role == "admin"; }, 5000));
    EXPECT_TRUE(toasts_.empty());  // a role change says nothing when it works

    sam = card->findChild<QWidget*>(QStringLiteral("qv.settings.user.2"));
    trigger(sam->findChild<design::ContextMenu*>(), QStringLiteral("Set password\u2026"));
    auto* sheet = window_->window()->findChild<design::Sheet*>(QStringLiteral("qv.settings.userPassword"));
    ASSERT_TRUE(sheet);
    auto fields = sheet->findChildren<QLineEdit*>();
    ASSERT_EQ(fields.size(), 2);
    // A refusal keeps the sheet open, what was typed, and says why under the field.
    const auto sheetNotes = [&] { return fieldNotes(sheet); };
    fields[0]->setText(QStringLiteral("seven77"));
    fields[1]->setText(QStringLiteral("seven77"));
    emit sheet->confirmRequested();
    EXPECT_EQ(sheetNotes(), QStringList{QStringLiteral("Too short \u2014 8+ characters")});
    fields[0]->setText(QStringLiteral("long enough"));
    fields[1]->setText(QStringLiteral("long enougH"));
    emit sheet->confirmRequested();
    EXPECT_EQ(sheetNotes(), QStringList{QStringLiteral("Passwords don't match")});
    ASSERT_TRUE(window_->window()->findChild<design::Sheet*>(QStringLiteral("qv.settings.userPassword")));
    EXPECT_EQ(fields[0]->text(), QStringLiteral("long enough"));
    EXPECT_TRUE(toasts_.empty());
    EXPECT_EQ(posts("/api/admin/users/2").size(), 1u);  // only the role change
    sheet->closeSheet();

    trigger(card->findChild<QWidget*>(QStringLiteral("qv.settings.user.3"))->findChild<design::ContextMenu*>(),
            QStringLiteral("Remove"));
    auto* alert = window_->window()->findChild<design::AlertSheet*>(QStringLiteral("qv.settings.removeUser"));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), QStringLiteral("jo@example.com loses access to every car shared with them."));
    alert->choose(1);
    ASSERT_TRUE(qv::test::waitUntil([&] { return state_->users().size() == 3; }, 5000));
    EXPECT_EQ(requestsTo("/api/admin/users/3").at(0)["method"], "DELETE");

    failNext("/api/admin/users/2", "POST");
    trigger(card->findChild<QWidget*>(QStringLiteral("qv.settings.user.2"))->findChild<design::ContextMenu*>(),
            QStringLiteral("Make user"));
    ASSERT_TRUE(waitForToast(1));
    EXPECT_TRUE(toasts_[0].text.startsWith(QStringLiteral("Could not change the role: ")));
}

TEST_F(AdminSettingsCardsTest, SigningInAsAMemberStartsTheModelAgain) {
    auto* card = make(pages::settings::makePeopleCard);
    load();
    server_.clearRequests();
    auto* menu = card->findChild<QWidget*>(QStringLiteral("qv.settings.user.2"))->findChild<design::ContextMenu*>();
    menu->actions().at(0)->trigger();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !requestsTo("/api/app/summary").empty(); }, 5000));
    EXPECT_EQ(posts("/api/admin/impersonate"), (std::vector<Json>{Json{{"user_id", 2}}}));
    EXPECT_TRUE(toasts_.empty());
}

TEST_F(AdminSettingsCardsTest, ToolsOpenThePagesThisVersionHas) {
    PageEntry telemetry;
    telemetry.id = pageid::telemetry;
    telemetry.title = QStringLiteral("Live telemetry");
    registerPlaceholderPage(registry_, std::move(telemetry), QStringLiteral("Telemetry"));
    auto* card = make(pages::settings::makeAdminToolsCard);
    auto* row = card->findChild<QAbstractButton*>(QStringLiteral("qv.settings.tool.telemetry"));
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->isEnabled());
    row->click();
    EXPECT_EQ(doors_.log, (std::vector<QString>{QStringLiteral("open telemetry")}));
    EXPECT_FALSE(card->findChild<QAbstractButton*>(QStringLiteral("qv.settings.tool.storage"))->isEnabled());
    EXPECT_EQ(
        card->findChildren<QAbstractButton*>(QRegularExpression(QStringLiteral("^qv\\.settings\\.tool\\."))).size(), 9);
}

}  // namespace
}  // namespace qv::app::test
