#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <functional>
#include <string>

#include "KitTestEvents.h"
#include "app/kit/AlertDeliveryBar.h"
#include "app/kit/FeedBadgeModel.h"
#include "app/kit/KitButtons.h"
#include "app/kit/VirtualKeyPrompt.h"
#include "app/kit/VirtualKeyPromptModel.h"

namespace qv::design {
namespace {

Vehicle car(std::optional<bool> streaming, std::optional<bool> streamingSet, std::optional<std::string> state) {
    Vehicle vehicle;
    vehicle.vin = "VIN1";
    vehicle.streaming = streaming;
    vehicle.streaming_set = streamingSet;
    vehicle.state = std::move(state);
    return vehicle;
}

TEST(FeedBadgeModel, StatesInOrder) {
    struct Case {
        const char* why;
        std::optional<Vehicle> vehicle;
        std::optional<bool> override;
        const char* text;
        FeedTone tone;
        bool dot;
    };
    const Case cases[] = {
        {"override alone is live", std::nullopt, true, "Live telemetry", FeedTone::Good, true},
        {"override false beats streaming", car(true, true, "asleep"), false, "Streaming · asleep", FeedTone::Neutral,
         false},
        {"live wins over streaming_set false", car(true, false, std::nullopt), std::nullopt, "Live telemetry",
         FeedTone::Good, true},
        {"set up but online", car(std::nullopt, true, "online"), std::nullopt, "Live feed delayed", FeedTone::Neutral,
         false},
        {"set up, no state", car(std::nullopt, true, std::nullopt), std::nullopt, "Live feed delayed",
         FeedTone::Neutral, false},
        {"state is case-exact", car(false, true, "Asleep"), std::nullopt, "Live feed delayed", FeedTone::Neutral,
         false},
        {"offline", car(false, true, "offline"), std::nullopt, "Streaming · offline", FeedTone::Neutral, false},
        {"no vehicle", std::nullopt, std::nullopt, "Periodic updates", FeedTone::Neutral, false},
        {"not set up", car(false, std::nullopt, "online"), std::nullopt, "Periodic updates", FeedTone::Neutral, false},
    };
    for (const auto& c : cases) {
        const FeedBadgeState state = feedBadgeState(c.vehicle, c.override);
        EXPECT_EQ(state.text, QString::fromUtf8(c.text)) << c.why;
        EXPECT_EQ(state.tone, c.tone) << c.why;
        EXPECT_EQ(state.dot, c.dot) << c.why;
        EXPECT_FALSE(state.help.isEmpty()) << c.why;
    }
}

TEST(VirtualKeyPromptModel, OnlyHostNamesMakeALink) {
    struct Case {
        const char* domain;
        bool valid;
    };
    const Case cases[] = {
        {"fleet.example.com", true},
        {"my-server.example", true},
        {"localhost", true},
        {"", false},
        {"-bad.example", false},
        {"bad-.example", false},
        {"a..b", false},
        {"example.com/evil", false},  // a path would ride along
        {"example.com?x=1", false},
        {"user@example.com", false},
        {"example.com:443", false},
        {"exa mple.com", false},
        {"ex\u00e4mple.com", false},  // only the ASCII form
        {"example.com.", false},
    };
    for (const auto& c : cases) {
        const auto link = pairingLink(QString::fromUtf8(c.domain));
        EXPECT_EQ(link.has_value(), c.valid) << c.domain;
        if (link) {
            EXPECT_EQ(link->toString(), kPairingSite + QStringLiteral("/_ak/") + QString::fromUtf8(c.domain));
        }
    }
    EXPECT_FALSE(isHostName(QString(64, QLatin1Char('a')) + QStringLiteral(".com")));
    EXPECT_TRUE(isHostName(QString(63, QLatin1Char('a')) + QStringLiteral(".com")));
}

TEST(KeyBar, InvalidDomainLeavesOnlyCheckAgain) {
    KeyBar good(QStringLiteral("My  Model Y"), QStringLiteral("fleet.example.com"));
    EXPECT_NE(good.addKeyButton(), nullptr);
    EXPECT_EQ(KeyBar::explanation(QStringLiteral("My  Model Y")),
              QStringLiteral("Tesla requires it before My  Model Y accepts commands or live streaming \u2014 open the "
                             "link on a phone with the Tesla app, standing near the car, and approve."));
    KeyBar bad(QStringLiteral("Car"), QStringLiteral("example.com/../x"));
    EXPECT_EQ(bad.addKeyButton(), nullptr);
    EXPECT_FALSE(bad.link());
    int checks = 0;
    QObject::connect(&bad, &KeyBar::checkAgain, [&] { ++checks; });
    bad.checkAgainButton()->click();
    bad.checkAgainButton()->click();
    EXPECT_EQ(checks, 2);
}

TEST(MuteBar, ButtonGoesUnderTheMessageWhenNarrow) {
    MuteBar bar;
    int presses = 0;
    QObject::connect(&bar, &MuteBar::chooseLevel, [&] { ++presses; });
    const int button = bar.button()->sizeHint().width();
    EXPECT_TRUE(bar.fitsSideBySide(26 + 340 + 14 + button));
    EXPECT_FALSE(bar.fitsSideBySide(26 + 340 + 14 + button - 1));
    bar.show();  // a hidden widget hears of its size only when shown
    bar.resize(300, 120);
    EXPECT_FALSE(bar.isSideBySide());
    bar.resize(900, 60);
    EXPECT_TRUE(bar.isSideBySide());
    bar.button()->click();
    bar.button()->click();
    EXPECT_EQ(presses, 2);
}

// Every wrapped line must be visible: the notices used to ask their parents
// for too little height where the text wrapped (narrow, or fixed-width in a
// wide column), and the last line was cut.
TEST(Notices, WrappedTextIsNeverCut) {
    struct Case {
        const char* what;
        std::function<QWidget*()> make;
        std::function<QLabel*(QWidget*)> text;
    };
    const Case cases[] = {
        {"alert-delivery bar", [] { return new MuteBar; },
         [](QWidget* w) { return static_cast<MuteBar*>(w)->message(); }},
        {"virtual-key prompt",
         [] { return new KeyBar(QStringLiteral("My rather long car name"), QStringLiteral("fleet.example.com")); },
         [](QWidget* w) { return static_cast<KeyBar*>(w)->body(); }},
    };
    for (const Case& c : cases) {
        for (int width : {240, 320, 420, 560, 900}) {
            for (bool fixedWidth : {false, true}) {
                QWidget host;
                auto* column = new QVBoxLayout(&host);
                column->setContentsMargins(0, 0, 0, 0);
                QWidget* notice = c.make();
                if (fixedWidth) notice->setFixedWidth(width);
                column->addWidget(notice);
                const int hostWidth = fixedWidth ? width + 300 : width;  // a wide column around a narrow notice
                host.resize(hostWidth, host.heightForWidth(hostWidth));
                host.show();
                QCoreApplication::processEvents();
                const QLabel* label = c.text(notice);
                const std::string where =
                    std::string(c.what) + " at " + std::to_string(width) + (fixedWidth ? " (fixed)" : "");
                EXPECT_EQ(notice->width(), width) << where;
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << where;
                EXPECT_LE(label->geometry().bottom(), notice->height()) << where;
                for (const auto* button : notice->findChildren<QAbstractButton*>())
                    EXPECT_LE(button->geometry().bottom(), notice->height()) << where;
            }
        }
    }
}

}  // namespace
}  // namespace qv::design
