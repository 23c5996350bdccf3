// The administrator's assistant card inside a card as the settings page shows
// it: on with an API key and its usage table, SuperGrok signed in, ChatGPT chosen, ChatGPT signing in and
// waiting for approval, limits refused beside their boxes, and after a failed load; and the sign-in's code sheet
// waiting for a code, showing one, failed and expired. Three widths each.
#include <QLineEdit>
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/design/CardStyle.h"
#include "app/design/PageFrame.h"
#include "app/model/AppModel.h"
#include "app/model/DelayClock.h"
#include "app/page/PageContext.h"
#include "app/services/CarCommandService.h"
#include "app/settings/AssistantProviderCard.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "app/settings/SubscriptionCodeSheet.h"
#include "app/settings/SubscriptionSignIn.h"
#include "app/shell/Router.h"
#include "core/model/ServerSettings.h"

namespace assistant_settings_gallery {
using namespace qv::app;
using namespace qv::app::pages::settings;

constexpr const char* kKeyed = R"({"ai": {"provider": "openai", "model": "gpt-4.1-mini", "has_key": true,
  "has_oauth": false, "has_chatgpt": false, "research": false, "configured": true,
  "limit_user_day": 50, "limit_demo_day": 20, "limit_link_day": 10,
  "usage": {"month": "2026-12", "projected": {"usd": 3.85},
    "rows": [{"label": "Alex Morgan", "today": {"n": 3}, "month": {"n": 61, "usd": 1.64,
              "tokens_in": 176000, "tokens_out": 41000}}],
    "total": {"today": {"n": 4, "usd": 0.1, "tokens_in": 11500, "tokens_out": 2700},
              "month": {"n": 73, "usd": 1.95, "tokens_in": 209000, "tokens_out": 49200}}}}})";
constexpr const char* kGrok = R"({"ai": {"provider": "xai", "model": "grok-4", "has_key": false,
  "has_oauth": true, "has_chatgpt": true, "research": true, "configured": true}})";

enum class Look { keyed, grok, chatgptWaiting, signingIn, refusedLimits, failed };

class CardSample : public QWidget {
public:
    explicit CardSample(Look look) {
        if (look == Look::failed)
            state_.showLoaded(std::nullopt);
        else
            state_.showLoaded(qv::decode<qv::ServerSettings>(look == Look::grok ? kGrok : kKeyed));
        auto* column = qv::design::pageColumn(this);
        auto* card = new qv::design::Card;
        auto* inside = new QVBoxLayout(card);
        // Signing in: the provider shows a code and the approval never comes.
        SubscriptionSignIn::Server pending;
        pending.connect = [](const std::string&, auto done, auto) {
            // No page to open: a picture opens no browser.
            done(qv::XaiConnect{.login_id = "L1", .user_code = "QVRL-7K2F"});
        };
        pending.poll = [](const std::string&, const std::optional<std::string>&, auto, auto) {};
        pending.cancel = [](const std::string&) {};
        auto* made = new AssistantProviderCard(cardContext_, card, &clock_,
                                               look == Look::signingIn ? std::optional(pending) : std::nullopt);
        inside->addWidget(made);
        column->addWidget(card);
        column->addStretch(1);
        if (look == Look::chatgptWaiting) {
            made->chooseProvider("chatgpt");
            made->showNote("3 models");
        }
        if (look == Look::refusedLimits) {
            made->findChild<QLineEdit*>(QStringLiteral("qv.settings.ai.limitUser"))->setText(QStringLiteral("-5"));
            made->findChild<QLineEdit*>(QStringLiteral("qv.settings.ai.limitLink"))->setText(QStringLiteral("1e308"));
            made->save();
        }
        if (look == Look::signingIn) {
            made->chooseProvider("chatgpt");
            made->signIn().start("chatgpt");
            made->signIn().hideSheet();  // the row, without the code sheet over it
        }
    }

private:
    AppModel model_;
    shell::Router router_;
    CarCommandService commands_{model_};
    PageContext context_{model_, router_.requests(), commands_};
    SettingsState state_{model_};
    TimerDelayClock clock_{this};
    SettingsSaver saver_{state_, clock_};
    SettingsCardContext cardContext_{context_, state_, saver_};
};

enum class SheetLook { waitingForCode, code, failed, expired };

class SheetSample : public QWidget {
public:
    explicit SheetSample(SheetLook look) {
        SubscriptionSignIn::Server server;
        server.connect = [look](const std::string&, auto done, auto) {
            if (look == SheetLook::waitingForCode) return;
            done(qv::XaiConnect{.login_id = "L1",
                                .user_code = "QVRL-7K2F",
                                .verification_uri = "https://example.com/device",
                                .expires_in = look == SheetLook::expired ? 0.0 : 300.0});
        };
        server.poll = [look](const std::string&, const std::optional<std::string>&, auto done, auto) {
            done(qv::XaiPoll{.error = look == SheetLook::failed ? "access_denied" : "authorization_pending",
                             .message = look == SheetLook::failed
                                            ? std::optional<std::string>("The provider refused this sign-in.")
                                            : std::nullopt});
        };
        signIn_ = new SubscriptionSignIn({.server = server, .clock = &clock_, .now = [this] { return now_; }}, this);
        signIn_->start(look == SheetLook::code ? "chatgpt" : "xai");
        if (look == SheetLook::expired) now_ = 1000;  // past the deadline at the first check
        if (look == SheetLook::failed || look == SheetLook::expired) clock_.advance(10);
        auto* column = new QVBoxLayout(this);
        column->addWidget(new SubscriptionCodeSheet(
                              *signIn_, [] { return std::optional<std::string>(); }, this),
                          0, Qt::AlignHCenter | Qt::AlignTop);
    }

private:
    // Time moves only when the picture says.
    class StillClock : public DelayClock {
    public:
        std::uint64_t after(double seconds, std::function<void()> run) override {
            jobs_.emplace_back(seconds, std::move(run));
            return jobs_.size();
        }
        void cancel(std::uint64_t) override {}
        void advance(double) {
            auto jobs = std::move(jobs_);
            for (auto& job : jobs) job.second();
        }

    private:
        std::vector<std::pair<double, std::function<void()>>> jobs_;
    };
    StillClock clock_;
    double now_ = 0;
    SubscriptionSignIn* signIn_ = nullptr;
};

const bool kRegistered = [] {
    const std::pair<const char*, Look> cards[] = {{"keyed", Look::keyed},
                                                  {"grok", Look::grok},
                                                  {"chatgpt-waiting", Look::chatgptWaiting},
                                                  {"chatgpt-signing-in", Look::signingIn},
                                                  {"refused-limits", Look::refusedLimits},
                                                  {"failed", Look::failed}};
    for (const auto& [name, look] : cards)
        for (const int width : {800, 1000, 1600})
            qv::gallery::pages().push_back(
                {QString::fromStdString(std::string("settings-ai-") + name + "-" + std::to_string(width)),
                 [look] { return new CardSample(look); }, QSize(width, 0)});
    const std::pair<const char*, SheetLook> sheets[] = {{"waiting", SheetLook::waitingForCode},
                                                        {"code", SheetLook::code},
                                                        {"failed", SheetLook::failed},
                                                        {"expired", SheetLook::expired}};
    for (const auto& [name, look] : sheets)
        for (const int width : {400, 800, 1000})
            qv::gallery::pages().push_back(
                {QString::fromStdString(std::string("settings-ai-codesheet-") + name + "-" + std::to_string(width)),
                 [look] { return new SheetSample(look); }, QSize(width, 0)});
    return true;
}();

}  // namespace assistant_settings_gallery
