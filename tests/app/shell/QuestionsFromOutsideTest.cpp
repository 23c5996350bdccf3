// Questions put from outside the window, in the whole application: one from
// a program on the bus and one from a link follow the same rules. Each is
// told on the desktop, several open at once dim the window once and show one
// at a time, and a link's question nobody answers is withdrawn at the
// deadline with a word that nothing was sent.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMainWindow>
#include <algorithm>
#include <mutex>

#include "app/kit/OutsideQuestions.h"
#include "app/kit/SheetLayer.h"
#include "app/model/AppModel.h"
#include "app/model/ModelFixture.h"
#include "app/services/intents/Intents.h"
#include "app/services/notify/Notifier.h"
#include "app/shell/App.h"
#include "app/shell/RootContent.h"
#include "app/shell/RootView.h"
#include "app/support/EventLoop.h"
#include "core/store/Store.h"

namespace qv::app::shell {
namespace {

using app::test::kNova;

// The desktop's notification service as the test sees it: what was shown
// and what was taken down, kept under a lock, since the notifications go out
// from a worker.
class RecordingNotifier final : public notify::Notifier {
public:
    NotificationPermission permission() override { return NotificationPermission::granted; }
    // The member's click on a notification's action.
    void click(const std::string& identifier, const QString& action) {
        if (auto shown = openNotification(identifier)) actionInvoked(shown->id, action);
    }
    // The identifier of the notification shown under `summary`, if one was.
    std::optional<std::string> shownAs(const QString& summary) const {
        std::lock_guard lock(mutex_);
        for (const auto& [identifier, shown] : shown_)
            if (shown == summary) return identifier;
        return std::nullopt;
    }
    bool takenDown(const std::string& identifier) const {
        std::lock_guard lock(mutex_);
        return std::find(takenDown_.begin(), takenDown_.end(), identifier) != takenDown_.end();
    }

protected:
    notify::PostResult deliver(const notify::NotificationRequest& request, std::uint32_t replaces) override {
        std::lock_guard lock(mutex_);
        shown_.emplace_back(request.identifier, request.summary);
        ids_.emplace_back(replaces ? replaces : std::uint32_t(ids_.size() + 1), request.identifier);
        return {ids_.back().first, {}};
    }
    void withdraw(std::uint32_t id) override {
        {
            std::lock_guard lock(mutex_);
            for (const auto& [known, identifier] : ids_)
                if (known == id) takenDown_.push_back(identifier);
        }
        closed(id);
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, QString>> shown_;
    std::vector<std::pair<std::uint32_t, std::string>> ids_;
    std::vector<std::string> takenDown_;
};

class QuestionsFromOutsideTest : public app::test::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        notify::Notifier::install(&notifier_);
        Store::shared().set("hasSeenIntro", true);
        signIn();
        app_ = std::make_unique<App>();
        app_->window().resize(1000, 700);
        app_->start();
        ASSERT_TRUE(qv::test::waitUntil(
            [&] { return app_->content().rootView()->gate() == RootView::Gate::main && app_->model().hasCar(kNova); },
            10000));
        app_->model().connect(&app_->model(), &AppModel::noticePosted,
                              [this](const Notice& notice) { notices_.push_back(notice.text); });
    }
    void TearDown() override {
        app_.reset();
        notify::Notifier::install(nullptr);
        ModelFixture::TearDown();
    }

    design::OutsideQuestions& questions() { return design::OutsideQuestions::of(&app_->window()); }
    int dimLayers() {
        int shown = 0;
        for (auto* layer : app_->window().findChildren<design::SheetLayer*>(QString(), Qt::FindDirectChildrenOnly))
            shown += layer->isVisible() && !layer->closing();
        return shown;
    }
    RecordingNotifier notifier_;
    std::unique_ptr<App> app_;
    std::vector<std::string> notices_;
};

TEST_F(QuestionsFromOutsideTest, SeveralOpenQuestionsDimTheWindowOnceAndShowOneAtATime) {
    std::vector<std::optional<bool>> answers(3);
    std::vector<std::function<void()>> withdraws;
    for (int i = 0; i < 3; ++i) {
        const intents::Confirmation asked{"Unlock Nova " + std::to_string(i) + "?", "unlock", "Okay"};
        withdraws.push_back(app_->askForIntent(asked, [&answers, i](bool yes) { answers[std::size_t(i)] = yes; }));
    }
    ASSERT_TRUE(qv::test::waitUntil([&] { return questions().shown() != nullptr; }, 5000));
    EXPECT_EQ(questions().shown()->title(), QStringLiteral("Unlock Nova 0?")) << "the oldest first";
    EXPECT_EQ(dimLayers(), 1);
    ASSERT_TRUE(qv::test::waitUntil([&] { return notifier_.openNotifications().size() == 3; }, 5000))
        << "each is told on the desktop, the waiting ones too";

    // "Cancel" on a waiting question's notification answers it without showing it.
    const auto second = notifier_.shownAs(QStringLiteral("Unlock Nova 1?"));
    ASSERT_TRUE(second);
    notifier_.click(*second, QString::fromLatin1(notify::kCancelAction));
    EXPECT_EQ(answers[1], std::optional(false));
    EXPECT_EQ(questions().count(), 2);

    questions().shown()->choose(1);
    EXPECT_EQ(answers[0], std::optional(true));
    ASSERT_TRUE(qv::test::waitUntil(
        [&] { return questions().shown() && questions().shown()->title() == QStringLiteral("Unlock Nova 2?"); }, 5000));
    EXPECT_EQ(dimLayers(), 1);

    // Withdrawn by its asker: gone from the window and the desktop, unanswered.
    withdraws[2]();
    EXPECT_FALSE(answers[2]);
    EXPECT_EQ(questions().count(), 0);
    ASSERT_TRUE(qv::test::waitUntil([&] { return dimLayers() == 0 && notifier_.openNotifications().empty(); }, 5000));
}

TEST_F(QuestionsFromOutsideTest, ALinksQuestionIsToldOnTheDesktopAndWithdrawnAtTheDeadline) {
    questions().setDeadline(std::chrono::milliseconds(300));
    server_.clearRequests();
    app_->openLinks({QStringLiteral("quorvel://car/%1?command=door_unlock").arg(QString::fromLatin1(kNova))});
    // Withdrawn at the deadline, with a word in the window that nothing was sent.
    ASSERT_TRUE(qv::test::waitUntil(
        [&] {
            return std::any_of(notices_.begin(), notices_.end(), [](const std::string& text) {
                return text.find("nothing was sent") != std::string::npos;
            });
        },
        10000));
    EXPECT_EQ(questions().count(), 0);
    EXPECT_EQ(dimLayers(), 0);
    // Told on the desktop under its title, and taken down.
    std::optional<std::string> told;
    ASSERT_TRUE(qv::test::waitUntil(
        [&] {
            told = notifier_.shownAs(QStringLiteral("Unlock Nova?"));
            return told && notifier_.takenDown(*told);
        },
        5000));
    EXPECT_TRUE(server_.requestsTo(std::string("/api/app/command/") + kNova + "/door_unlock").empty());
}

// A link's question and a program's read alike: for the same command the
// same question naming the car as the title, who asked under it, then
// "Cancel" and the same yes.
TEST_F(QuestionsFromOutsideTest, ALinksQuestionAndAProgramsReadAlike) {
    struct Seen {
        QString title, message;
        QStringList buttons;
    };
    const auto seen = [&] {
        Seen read;
        EXPECT_TRUE(qv::test::waitUntil([&] { return questions().shown() != nullptr; }, 10000));
        if (auto* shown = questions().shown()) {
            read = {shown->title(), shown->message(), {}};
            for (int i = 0; i < shown->buttonCount(); ++i) read.buttons << shown->button(i)->text();
            shown->choose(shown->dismissIndex());
        }
        EXPECT_TRUE(qv::test::waitUntil([&] { return questions().count() == 0; }, 5000));
        return read;
    };
    // A command named alone, and one that its argument makes the program's.
    struct Case {
        const char* link;
        intents::IntentKind kind;
        const char* title;
        const char* yes;
    };
    const Case cases[] = {
        {"command=door_unlock", intents::IntentKind::unlockCar, "Unlock Nova?", "Continue"},
        {"command=actuate_trunk&argument=rear", intents::IntentKind::trunk, "Open Nova's trunk?", "Open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        app_->openLinks(
            {QStringLiteral("quorvel://car/%1?%2").arg(QString::fromLatin1(kNova), QString::fromUtf8(c.link))});
        const Seen link = seen();
        // The question the program's intent puts, as the bus hands it to the window.
        intents::IntentRequest request;
        request.kind = c.kind;
        request.which = intents::TrunkChoice::trunk;
        request.car = intents::CarEntity{kNova, "Nova"};
        const intents::IntentStep step = intents::beginIntent(request);
        ASSERT_TRUE(step.question);
        app_->askForIntent(*step.question, [](bool) {});
        const Seen program = seen();

        EXPECT_EQ(link.title, program.title);
        EXPECT_EQ(link.title, QString::fromUtf8(c.title));
        EXPECT_EQ(link.message, QStringLiteral("Asked by a link opened outside this window."));
        EXPECT_EQ(program.message, QStringLiteral("Asked by a program or shortcut outside this window."));
        EXPECT_EQ(link.buttons, program.buttons);
        EXPECT_EQ(link.buttons, (QStringList{QStringLiteral("Cancel"), QString::fromUtf8(c.yes)}));
    }
    EXPECT_TRUE(server_.requestsTo(std::string("/api/app/command/") + kNova + "/door_unlock").empty());
    EXPECT_TRUE(server_.requestsTo(std::string("/api/app/command/") + kNova + "/actuate_trunk").empty());
}

}  // namespace
}  // namespace qv::app::shell
