// Where the assistant's floating button stands (its resting place, a saved
// place, the clamp that keeps it inside the page and clear of the bars), and
// the views over a free-standing analyst: the panel's words and its Send
// rule, the bubbles' order and sides, the cards that open, the host that
// shows the pill or the panel and reports where the pill was dropped.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "app/assistant/AIAnalystHost.h"
#include "app/assistant/AIAnalystPanel.h"
#include "app/assistant/AIAskButton.h"
#include "app/assistant/AIBubble.h"
#include "app/assistant/AICardView.h"
#include "app/assistant/AIConfirmCard.h"
#include "app/assistant/AssistantChip.h"
#include "app/assistant/AssistantText.h"
#include "app/assistant/FabGeometry.h"
#include "app/assistant/PanelTexts.h"
#include "app/design/Environment.h"
#include "app/design/TextStyles.h"
#include "app/kit/Sheet.h"
#include "app/services/assistant/AIAnalyst.h"

namespace fab_geometry_test {
using namespace qv::app::pages::assistant;

FabLayer layerOf(double w, double h, double bottomBar = 0) {
    FabLayer layer;
    layer.size = {w, h};
    layer.button = {104, 44};
    layer.bottomBarInset = bottomBar;
    return layer;
}

TEST(FabGeometry, RestsAtTheBottomTrailingCorner) {
    EXPECT_EQ(fabDefaultCentre(layerOf(800, 600)), QPointF(800 - 22 - 52, 600 - 28 - 22));
    EXPECT_EQ(fabDefaultCentre(layerOf(800, 600, 50)), QPointF(800 - 22 - 52, 600 - 62 - 22));
}

TEST(FabGeometry, ReadsASavedPlaceOnlyWithBothHalves) {
    const FabLayer layer = layerOf(800, 600);
    EXPECT_EQ(fabSavedCentre(layer, {0.5, 0.5}), QPointF(400, 300));
    EXPECT_FALSE(fabSavedCentre(layer, {0.5, std::nullopt}));
    EXPECT_FALSE(fabSavedCentre(layer, {}));
}

TEST(FabGeometry, ClampsIntoTheLayerWithItsMargins) {
    struct Case {
        const char* what;
        FabLayer layer;
        QPointF wanted;
        QPointF expected;
    };
    const Case cases[] = {
        {"inside stays", layerOf(800, 600), {400, 300}, {400, 300}},
        {"top left corner", layerOf(800, 600), {-50, -50}, {58, 4 + 28}},
        {"bottom right corner", layerOf(800, 600), {2000, 2000}, {800 - 58, 600 - 8 - 28}},
        {"above a bottom bar", layerOf(800, 600, 50), {400, 2000}, {400, 600 - 56 - 28}},
        {"a saved place beyond the layer", layerOf(800, 600), {1.4 * 800, -0.2 * 600}, {742, 32}},
        // A layer too small for the button: the bottom limit wins over the top.
        {"tiny layer", layerOf(100, 40), {50, 20}, {58, 28}},
    };
    for (const auto& c : cases) EXPECT_EQ(fabClamp(c.layer, c.wanted), c.expected) << c.what;
}

TEST(FabGeometry, KeepsClearOfTheVerticalBarStrip) {
    FabLayer layer = layerOf(800, 600);
    layer.barZone = fabBarZone(layer.size, 60, true, 40);  // zone 740…800, down to 130
    ASSERT_TRUE(layer.barZone);
    EXPECT_EQ(*layer.barZone, QRectF(740, 0, 60, 130));
    // Under the strip: stops 6 points below its lower edge.
    EXPECT_EQ(fabClamp(layer, {790, 0}), QPointF(742, 130 + 28));
    // Left of the strip: up to the layer's top margin.
    EXPECT_EQ(fabClamp(layer, {600, 0}), QPointF(600, 32));
    EXPECT_FALSE(fabBarZone(layer.size, 0, true, 40));
}

TEST(FabGeometry, ReportsTheCentreAsFractions) {
    EXPECT_EQ(fabFractionOf(layerOf(800, 600), {400, 150}), QPointF(0.5, 0.25));
    EXPECT_FALSE(fabFractionOf(layerOf(0, 600), {1, 1}));
}

// The panel rests in the bottom trailing corner, shrinks to a low page and
// never leaves it, however far it was dragged, so its header stays in reach.
TEST(FabGeometry, ThePanelFitsAndStaysInsideThePage) {
    struct Case {
        const char* what;
        QSize area;
        QSizeF offset;
        QRect expected;
    };
    const Case cases[] = {
        {"at rest in a large page", {1200, 800}, {0, 0}, {758, 212, 420, 560}},
        {"moved by the member", {1200, 800}, {-300, -100}, {458, 112, 420, 560}},
        {"a low page: shorter, top kept in the page", {1000, 505}, {0, 0}, {558, 8, 420, 489}},
        {"dragged above the page", {1200, 800}, {0, -900}, {758, 8, 420, 560}},
        {"dragged past the trailing edge", {1200, 800}, {500, 0}, {772, 212, 420, 560}},
        {"a page smaller than the least panel", {200, 200}, {0, 0}, {8, 8, 300, 280}},
    };
    for (const Case& c : cases) EXPECT_EQ(panelRect(c.area, c.offset), c.expected) << c.what;
}

}  // namespace fab_geometry_test

namespace assistant_views_test {
using namespace qv;
using namespace qv::app;
using namespace qv::app::pages::assistant;

std::optional<QString> titles(const QString& id) {
    if (id == QLatin1String("dashboard")) return QStringLiteral("Dashboard");
    return std::nullopt;
}

TEST(AssistantPanelTexts, NamesThePageOrTheAlert) {
    EXPECT_EQ(pageLabel(std::string("dashboard"), titles), QStringLiteral("Dashboard"));
    EXPECT_EQ(pageLabel(std::string("nowhere"), titles), QStringLiteral("this page"));
    EXPECT_EQ(pageLabel(std::nullopt, titles), QStringLiteral("this page"));
    EXPECT_EQ(fieldPlaceholder(false, QStringLiteral("Dashboard")), QStringLiteral("Ask about Dashboard\u2026"));
    EXPECT_EQ(fieldPlaceholder(true, QStringLiteral("Dashboard")), QStringLiteral("Ask about this alert\u2026"));
    EXPECT_EQ(contextLine(QStringLiteral("Tyre low"), QStringLiteral("Dashboard")), QStringLiteral("Tyre low"));

    struct Case {
        bool alert;
        bool loaded;
        std::optional<std::string> said;
        QString text;
        bool ready;
    };
    const Case cases[] = {
        {true, true, "Hello", QStringLiteral("Analyzing\u2026"), false},
        {false, false, std::nullopt, defaultGreeting(), false},
        {false, true, "Morning!", QStringLiteral("Morning!"), true},
        {false, true, std::nullopt, defaultGreeting(), true},
    };
    for (const auto& c : cases) {
        const Greeting g = greeting(c.alert, c.loaded, c.said);
        EXPECT_EQ(g.text, c.text);
        EXPECT_EQ(g.ready, c.ready);
    }
    EXPECT_FALSE(canSend(false, "   \n\t"));
    EXPECT_FALSE(canSend(true, "lock it"));
    EXPECT_TRUE(canSend(false, " lock it "));
}

void type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
    }
}

void mouse(QWidget* widget, QEvent::Type type, QPoint at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

struct Fixture {
    AIAnalyst analyst{AIAnalyst::Hooks{}};
    AssistantContext context() {
        AssistantContext c;
        c.analyst = &analyst;
        c.pageTitle = titles;
        return c;
    }
};

TEST(AssistantPanel, SendFollowsTheDraftAndTheHeaderFollowsThePage) {
    Fixture f;
    f.analyst.setContext(std::nullopt, std::string("dashboard"));
    AIAnalystPanel panel(f.context(), {}, {});
    EXPECT_EQ(panel.field()->placeholderText(), QStringLiteral("Ask about Dashboard\u2026"));
    EXPECT_FALSE(panel.sendButton()->isEnabled());
    f.analyst.setDraft("   ");
    EXPECT_FALSE(panel.sendButton()->isEnabled());
    type(panel.field(), QStringLiteral("lock"));
    EXPECT_EQ(f.analyst.draft(), "   lock");  // typing writes the draft at once
    EXPECT_TRUE(panel.sendButton()->isEnabled());
    f.analyst.setDraft("");
    EXPECT_TRUE(panel.field()->text().isEmpty());
}

// The header names the alert in words, whatever the event carries as its name.
TEST(AssistantPanel, TheHeaderNamesAnAlertInWords) {
    struct Case {
        std::string name;
        QString header;
    };
    const Case cases[] = {
        {"doorOpen", QStringLiteral("Door opened")},         // a rule's key: its title
        {"tyre_pressure", QStringLiteral("Tyre pressure")},  // a key no rule has: its words
        {"Nova unlocked", QStringLiteral("Nova unlocked")},  // prose stays
        {"", QStringLiteral("this alert")},
        {"79999", QStringLiteral("this alert")},  // a number is no name
        {"__", QStringLiteral("this alert")},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.analyst.setEvent(AIAlertRef{.id = 79999, .vin = std::nullopt, .name = c.name});
        AIAnalystPanel panel(f.context(), {}, {});
        auto* line = panel.header()->findChild<qv::design::ElidedLabel*>();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), c.header) << c.name;
    }
}

TEST(AssistantBubbles, MemberWordsStayPlainAndRepliesStackTheirParts) {
    Fixture f;
    AIBubble member(f.context(), makeUserMessage("**bold** <b>tag</b>"));
    EXPECT_TRUE(member.member());
    auto* memberText = member.findChild<AssistantText*>();
    ASSERT_NE(memberText, nullptr);
    EXPECT_EQ(memberText->plainText(), QStringLiteral("**bold** <b>tag</b>"));

    AIMessage reply = makeAssistantMessage("**Done**");
    reply.role = "system";  // any role but "user" is Ohmie's
    AISource source;
    source.title = "Guide";
    source.url = "https://example.com";
    reply.sources = {source};
    AICard card;
    card.key = "k";
    card.type = "drive";
    card.drive = Drive{};
    AICard empty;
    empty.key = "e";
    empty.type = "other";
    reply.cards = {card, empty};
    AIConfirmation a;
    a.id = "1";
    a.title = "Lock";
    AIConfirmation b = a;
    b.id = "2";
    reply.confirmations = {a, b};
    AIBubble bubble(f.context(), reply);
    EXPECT_FALSE(bubble.member());
    EXPECT_EQ(bubble.findChild<AssistantText*>()->plainText(), QStringLiteral("Done"));
    EXPECT_EQ(bubble.findChildren<AIConfirmCard*>().size(), 2);
    const auto cards = bubble.findChildren<AICardView*>();
    ASSERT_EQ(cards.size(), 2);
    // Without a way to open sheets nothing opens; a card with neither record never does.
    EXPECT_FALSE(cards[0]->opens());
    AssistantContext opening = f.context();
    int opened = 0;
    opening.openCard = [&opened](QWidget*, const AICard&) { ++opened; };
    AICardView drive(opening, card);
    AICardView neither(opening, empty);
    EXPECT_TRUE(drive.opens());
    EXPECT_FALSE(neither.opens());
    drive.click();
    neither.click();
    EXPECT_EQ(opened, 1);
}

TEST(AssistantHost, ShowsThePillOrThePanelAndReportsADrop) {
    Fixture f;
    QWidget page;
    page.resize(800, 600);
    page.show();
    AIAnalystHost host(&page, f.context());
    std::vector<QPointF> moves;
    host.setOnMove([&moves](double x, double y) { moves.push_back({x, y}); });
    host.setView(std::string("dashboard"));
    EXPECT_FALSE(host.button()->isVisible());  // not offered
    host.setAvailable(true);
    EXPECT_TRUE(host.button()->isVisible());
    host.setFabPos({0.5, 0.5});
    EXPECT_EQ(host.buttonCentre(), QPointF(400, 300));

    // A press that moves less than 10 points is a click: it opens the assistant.
    const QPoint inside = host.button()->rect().center();
    mouse(host.button(), QEvent::MouseButtonPress, inside);
    mouse(host.button(), QEvent::MouseMove, inside + QPoint(4, 0));
    mouse(host.button(), QEvent::MouseButtonRelease, inside + QPoint(4, 0));
    EXPECT_TRUE(f.analyst.isOpen());
    EXPECT_TRUE(moves.empty());
    host.showIfOpen();
    ASSERT_NE(host.panel(), nullptr);
    EXPECT_FALSE(host.button()->isVisible());
    EXPECT_EQ(host.panel()->geometry(), QRect(800 - 22 - 420, 600 - 28 - 560, 420, 560))
        << page.width() << "x" << page.height() << " offset " << f.analyst.offset().width();

    // A drag of 10 points or more only moves the pill and reports where it
    // was dropped, as fractions of the page.
    f.analyst.setOpen(false);
    const QPoint at = host.button()->rect().center();
    mouse(host.button(), QEvent::MouseButtonPress, at);
    mouse(host.button(), QEvent::MouseMove, at + QPoint(-100, -50));
    mouse(host.button(), QEvent::MouseButtonRelease, at + QPoint(-100, -50));
    EXPECT_FALSE(f.analyst.isOpen());
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_DOUBLE_EQ(moves[0].x(), 300.0 / 800);
    EXPECT_DOUBLE_EQ(moves[0].y(), 250.0 / 600);
    f.analyst.setOpen(true);
    host.showIfOpen();

    // Closing brings the pill back; the conversation stays.
    f.analyst.setOpen(false);
    EXPECT_FALSE(host.showing());
    EXPECT_TRUE(host.button()->isVisible());

    // The server stops offering the assistant: no pill, and it closes.
    f.analyst.setOpen(true);
    host.showIfOpen();
    host.setAvailable(false);
    EXPECT_FALSE(f.analyst.isOpen());
    EXPECT_FALSE(host.button()->isVisible());
}

// A sheet over the window dims the page and takes every click: the pill
// steps aside while it is open, and the page keeps its room at the end.
TEST(AssistantHost, ThePillStepsAsideWhileASheetIsOpen) {
    Fixture f;
    QWidget window;
    window.resize(800, 600);
    auto* page = new QWidget(&window);
    page->setGeometry(window.rect());
    window.show();
    AIAnalystHost host(page, f.context());
    host.setView(std::string("dashboard"));
    host.setAvailable(true);
    ASSERT_TRUE(host.button()->isVisible());
    const QRect room = design::floatingControl(page);
    ASSERT_FALSE(room.isEmpty());

    for (int sheet = 0; sheet < 2; ++sheet) {
        SCOPED_TRACE(sheet);
        design::SheetLayer* layer = design::presentSheet(page, new QWidget);
        EXPECT_FALSE(host.button()->isVisible());
        EXPECT_EQ(design::floatingControl(page), room);
        layer->close();
        EXPECT_TRUE(host.button()->isVisible());
        EXPECT_EQ(design::floatingControl(page), room);
    }
}

// Only the drawn pill takes the pointer: a row under its shadow, or just
// beside its rounded ends, is reached as if the pill were not there.
TEST(AssistantHost, OnlyTheDrawnPillTakesThePointer) {
    Fixture f;
    QWidget page;
    page.resize(800, 600);
    auto* under = new QWidget(&page);
    under->setGeometry(page.rect());
    page.show();
    AIAnalystHost host(&page, f.context());
    host.setView(std::string("dashboard"));
    host.setAvailable(true);
    host.setFabPos({0.5, 0.5});
    ASSERT_TRUE(host.button()->isVisible());
    const QRect pill = host.button()->capsule().toRect().translated(host.button()->pos());
    const int reach = pill.height() / 2;
    const struct {
        const char* where;
        QPoint at;
        bool pill;
    } cases[] = {
        {"the pill's middle", pill.center(), true},
        {"just inside its left end", QPoint(pill.left() + 4, pill.center().y()), true},
        {"8 above it", QPoint(pill.center().x(), pill.top() - 8), false},
        {"8 below it, over its shadow", QPoint(pill.center().x(), pill.bottom() + 8), false},
        {"8 beside its left end", QPoint(pill.left() - 8, pill.center().y()), false},
        {"8 beside its right end", QPoint(pill.right() + 8, pill.center().y()), false},
        // The square corner around a rounded end is not the pill either.
        {"the corner outside its rounded end", QPoint(pill.left() + reach / 5, pill.top() + reach / 5), false},
    };
    for (const auto& c : cases) {
        QWidget* hit = page.childAt(c.at);
        EXPECT_EQ(hit == host.button(), c.pill) << c.where;
        if (!c.pill) {
            EXPECT_EQ(hit, under) << c.where;
        }
    }
}

}  // namespace assistant_views_test
