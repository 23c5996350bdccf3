// The assistant: the floating pill, the typing dots, the reply text, and the
// panel with every kind of message over a page at three sizes.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/assistant/AIAnalystHost.h"
#include "app/assistant/AIAnalystPanel.h"
#include "app/assistant/AIAskButton.h"
#include "app/assistant/AIBubble.h"
#include "app/assistant/AITypingDots.h"
#include "app/design/Palette.h"
#include "app/services/assistant/AIAnalyst.h"
#include "app/shared/AIAnalyzeButton.h"

namespace {
using namespace qv;
using namespace qv::app;
using namespace qv::app::pages::assistant;

// Every picture gets an analyst of its own, owned by the picture.
AIAnalyst* analystFor(QObject* owner) { return new AIAnalyst(AIAnalyst::Hooks{}, owner); }

AICard driveCard() {
    AICard card;
    card.key = "drive-1";
    card.type = "drive";
    card.car = "Model 3";
    Drive drive;
    drive.started_at = 1'765'000'000'000;
    drive.ended_at = *drive.started_at + 34 * 60000.0;
    drive.distance = 18.4;
    drive.kwh = 4.1;
    drive.start_place = "Home";
    drive.end_addr = "Harbour Road 12";
    card.drive = drive;
    card.route = std::vector<std::vector<std::vector<double>>>{
        {{52.520, 13.405}, {52.515, 13.420}, {52.509, 13.436}, {52.503, 13.447}, {52.497, 13.462}}};
    return card;
}

AICard chargeCard() {
    AICard card;
    card.key = "charge-1";
    card.type = "charge";
    card.car = "Model Y";
    ChargeSessionFull charge;
    charge.started_at = 1'765'100'000'000;
    charge.ended_at = *charge.started_at + 95 * 60000.0;
    charge.kwh = 41.2;
    charge.soc_start = 22;
    charge.soc_end = 80;
    charge.cost = 12.4;
    charge.currency = "eur";
    charge.site_type = "supercharger";
    charge.lat = 52.48;
    charge.lon = 13.39;
    card.charge = charge;
    return card;
}

std::vector<AIMessage> everyKind() {
    std::vector<AIMessage> messages;
    messages.push_back(makeUserMessage("How efficient was my drive to the harbour? **Not** markup: <b>plain</b>"));
    AIMessage reply = makeAssistantMessage(
        "Your drive used **4.1 kWh** over 18.4 miles \u2014 a good figure for the cold.\n\n"
        "- Preconditioning cost about `0.8 kWh`\n"
        "- Motorway stretch: *higher* draw\n"
        "1. Charge to 80 % tonight\n"
        "12) Check tyre pressures\n"
        "See [the winter guide](https://example.com/winter) for more.");
    AISource guide;
    guide.title = "Winter driving guide";
    guide.url = "https://example.com/winter";
    guide.snippet = "Cold batteries hold less charge.";
    AISource plain;
    plain.url = "not an address";
    reply.sources = {guide, plain, AISource{}};
    reply.cards = {driveCard(), chargeCard()};
    messages.push_back(reply);

    AIMessage ask = makeAssistantMessage("I can lock the car for you.");
    AIConfirmation lock;
    lock.id = "a1";
    lock.title = "Lock Nova";
    lock.message = "Locks every door and folds the mirrors.";
    lock.expires_at = 0;
    AIConfirmation remove;
    remove.id = "a2";
    remove.title = "Remove Comet from the account";
    remove.message = "";
    remove.expires_at = 0;
    remove.danger = true;
    remove.confirm_label = "Remove";
    remove.details = std::vector<AIDetail>{{"Car", "Comet (7SA\u2026)"}, {"History", "Deleted with the car"}};
    ask.confirmations = {lock, remove};
    AIChoice yes;
    yes.label = "Yes, lock it";
    AIChoice car;
    car.label = "Model 3";
    car.kind = "car";
    car.detail = "82 %";
    ask.choices = {yes, car};
    messages.push_back(ask);
    messages.push_back(makeAssistantMessage("Slow down a little.", true));
    // A question that never reached the server: Retry beside its report.
    messages.push_back(makeUserMessage("How is my battery?"));
    AIMessage unreached = makeAssistantMessage("The server can't be reached.", true);
    unreached.retryable = true;
    messages.push_back(unreached);
    return messages;
}

QWidget* panelWith(std::vector<AIMessage> messages) {
    auto* frame = new QWidget;
    auto* analyst = analystFor(frame);
    analyst->setMessages(std::move(messages));
    AssistantContext context;
    context.analyst = analyst;
    context.pageTitle = [](const QString& id) -> std::optional<QString> {
        if (id == QLatin1String("dashboard")) return QStringLiteral("Dashboard");
        return std::nullopt;
    };
    analyst->setContext(std::nullopt, std::string("dashboard"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    auto* panel = new AIAnalystPanel(context, {}, {}, frame);
    column->addWidget(panel);
    return frame;
}

QWidget* pageWithHost(bool open) {
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    QPalette colors = page->palette();
    colors.setColor(QPalette::Window, design::pageSurface());
    page->setPalette(colors);
    auto* analyst = analystFor(page);
    analyst->setMessages(everyKind());
    AssistantContext context;
    context.analyst = analyst;
    auto* host = new AIAnalystHost(page, context, page);
    host->setView(std::string("dashboard"));
    host->setAvailable(true);
    AIQuota quota;
    quota.used = 3;
    quota.limit = 20;
    host->setQuota(quota);
    if (open) {
        analyst->setOpen(true);
        host->showIfOpen();
    }
    return page;
}

GALLERY_PAGE("assistant-pill", [] { return new AIAskButton; });
GALLERY_PAGE("assistant-typing-dots", [] { return new AITypingDots; });
GALLERY_PAGE("assistant-analyze", [] {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->addWidget(new qv::app::AIAnalyzeButton(false, {}));
    row->addWidget(new qv::app::AIAnalyzeButton(true, {}));
    return box;
});
GALLERY_PAGE(
    "assistant-bubbles",
    [] {
        auto* box = new QWidget;
        auto* analyst = analystFor(box);
        AssistantContext context;
        context.analyst = analyst;
        auto* column = new QVBoxLayout(box);
        column->setSpacing(10);
        // Held by the analyst: the last report offers Retry.
        analyst->setMessages(everyKind());
        for (const AIMessage& message : analyst->messages()) column->addWidget(new AIBubble(context, message, box));
        column->addStretch(1);
        return box;
    },
    QSize(392, 0));
GALLERY_PAGE(
    "assistant-panel-greeting", [] { return panelWith({}); }, QSize(420, 560));
GALLERY_PAGE(
    "assistant-panel-conversation", [] { return panelWith(everyKind()); }, QSize(420, 560));
GALLERY_PAGE(
    "assistant-host-closed-800", [] { return pageWithHost(false); }, QSize(800, 600));
GALLERY_PAGE(
    "assistant-host-open-800", [] { return pageWithHost(true); }, QSize(800, 600));
GALLERY_PAGE(
    "assistant-host-open-1000", [] { return pageWithHost(true); }, QSize(1000, 700));
GALLERY_PAGE(
    "assistant-host-open-1600", [] { return pageWithHost(true); }, QSize(1600, 1000));

}  // namespace
