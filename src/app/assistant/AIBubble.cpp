#include "app/assistant/AIBubble.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

#include "app/assistant/AICardView.h"
#include "app/assistant/AIConfirmCard.h"
#include "app/assistant/AssistantChipLooks.h"
#include "app/assistant/AssistantShapes.h"
#include "app/assistant/AssistantText.h"
#include "app/assistant/MarkdownLite.h"
#include "app/assistant/ReplyDocument.h"
#include "app/design/OpenLink.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/assistant/AssistantType.h"
#include "app/kit/FlowLayout.h"
#include "app/services/assistant/AIAnalyst.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"

namespace qv::app::pages::assistant {
namespace {
constexpr int kBubblePadY = 10;
constexpr int kRuleGap = 9;
constexpr int kChipsGap = 8;
constexpr double kChipGap = 6;
constexpr int kCardsGap = 10;
constexpr int kCardGap = 8;
constexpr int kConfirmGap = 10;
constexpr int kRetryGap = 10;
constexpr int kTriedGap = 6;

// The bubble's ground behind its padded content.
class BubbleFrame : public QWidget {
public:
    BubbleFrame(bool member, QWidget* parent) : QWidget(parent), member_(member) {
        design::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (member_)
            paintMemberBubble(painter, rect());
        else
            paintAssistantBubble(painter, rect());
    }

private:
    bool member_;
};

class Rule : public QWidget {
public:
    explicit Rule(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(design::divider())); }
};

QColor memberInk() { return design::onAccentInk(); }

// Only the last message, while nothing runs, offers its failed turn again.
bool offersRetry(const AIAnalyst& analyst, const AIMessage& message) {
    return message.retryable && analyst.canRetry() && analyst.messages().back().id == message.id;
}

// The report a running retry replaces: it stays, its Retry saying it tries.
bool isRetrying(const AIAnalyst& analyst, const AIMessage& message) {
    return analyst.isBusy() && analyst.retried() && analyst.retried()->id == message.id;
}

QWidget* retryChip(AIAnalyst* analyst, bool retrying, QWidget* parent) {
    const QString text = retrying ? QStringLiteral("Retrying\u2026") : QStringLiteral("Retry");
    auto* retry = new AssistantChip(text, choiceLook(false, {}), parent);
    retry->setToolTip(QStringLiteral("Send your question again"));
    retry->setAccessibleName(text);
    retry->setEnabled(!retrying);
    QObject::connect(retry, &QAbstractButton::clicked, analyst, [analyst] { analyst->retry(); });
    return retry;
}
}  // namespace

QWidget* sourceChip(int position, const AISource& source, QWidget* parent) {
    QString text = QStringLiteral("source");
    if (source.title && !source.title->empty())
        text = QString::fromStdString(*source.title);
    else if (source.url)
        text = QString::fromStdString(*source.url);
    auto* chip = new AssistantChip(sourceChipText(position + 1, text), sourceChipLook(), parent);
    const QString url = source.url ? QString::fromStdString(*source.url) : QString();
    if (!isWebLink(url)) {
        chip->setEnabled(true);
        chip->setCursor(Qt::ArrowCursor);
        chip->setFocusPolicy(Qt::NoFocus);
        chip->setAttribute(Qt::WA_TransparentForMouseEvents);
        return chip;
    }
    chip->setToolTip(design::plainToolTip(source.snippet ? QString::fromStdString(*source.snippet) : url));
    QObject::connect(chip, &QAbstractButton::clicked, chip, [url] { design::openLink(QUrl(url)); });
    return chip;
}

AIBubble::AIBubble(const AssistantContext& context, const AIMessage& message, QWidget* parent)
    : QWidget(parent), member_(message.isUser()) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* frame = new BubbleFrame(member_, this);
    body_ = frame;
    frame->setMaximumWidth(static_cast<int>(kBubbleMaxWidth));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(kBubblePadX, kBubblePadY, kBubblePadX, kBubblePadY);
    column->setSpacing(0);
    const QString content = QString::fromStdString(message.content);

    if (member_) {
        auto* text =
            new AssistantText([content](QTextDocument& d) { buildPlainDocument(d, content, memberInk()); }, frame);
        column->addWidget(text);
        frame->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        row->addStretch(1);
        row->addWidget(frame);
        return;
    }

    const bool failed = message.failed;
    auto* text = new AssistantText(
        [content, failed](QTextDocument& d) {
            buildReplyDocument(d, content, failed ? QColor(design::badInk()) : QColor(design::subtitleInk()),
                               design::accent());
        },
        frame);
    const bool retrying = context.analyst && isRetrying(*context.analyst, message);
    if (context.analyst && (retrying || offersRetry(*context.analyst, message))) {
        auto* line = new QHBoxLayout;
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(kRetryGap);
        line->addWidget(text, 1, Qt::AlignVCenter);
        line->addWidget(retryChip(context.analyst, retrying, frame), 0, Qt::AlignVCenter);
        column->addLayout(line);
        // When this failure came: a retry the server refuses again shows a new time.
        if (message.triedAtMs) {
            column->addSpacing(kTriedGap);
            auto* tried = new design::StyledLabel(
                QStringLiteral("Last tried at ") + QString::fromStdString(formatClockTime(*message.triedAtMs)),
                [] {
                    return design::TextStyle{design::assistant::quotaFont(), 0, false};
                },
                [] { return design::mutedInk(); }, frame);
            tried->setObjectName(QStringLiteral("qv.assistant.tried"));
            column->addWidget(tried);
        }
    } else {
        column->addWidget(text);
    }
    if (!message.sources.empty()) {
        column->addSpacing(kRuleGap);
        column->addWidget(new Rule(frame));
        column->addSpacing(kChipsGap);
        auto* chips = new QWidget(frame);
        auto* flow = new design::FlowLayout(chips, {kChipGap, kChipGap, design::FlowAlignment::Top});
        flow->setContentsMargins(0, 0, 0, 0);
        for (std::size_t i = 0; i < message.sources.size(); ++i)
            flow->addWidget(sourceChip(static_cast<int>(i), message.sources[i], chips));
        column->addWidget(chips);
    }
    if (!message.cards.empty()) {
        column->addSpacing(kCardsGap);
        for (std::size_t i = 0; i < message.cards.size(); ++i) {
            if (i > 0) column->addSpacing(kCardGap);
            column->addWidget(new AICardView(context, message.cards[i], frame));
        }
    }
    if (context.analyst) {
        for (const AIConfirmation& action : message.confirmations) {
            column->addSpacing(kConfirmGap);
            column->addWidget(new AIConfirmCard(*context.analyst, action, frame));
        }
    }
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(frame, 1);
    row->addStretch(0);
}

}  // namespace qv::app::pages::assistant
