#pragma once
// One message of the conversation. The member's words: an accent bubble on
// the right, plain text. Everything else is Ohmie's: a light bubble on the
// left with the Markdown-lite text (red when it reports a failure, with Retry
// beside it when sending the turn again may mend it), then the numbered
// sources, the cards and the confirmation cards.

#include <QWidget>

#include "app/assistant/AssistantContext.h"
#include "app/services/assistant/AssistantMessage.h"

namespace qv::app::pages::assistant {

class AIBubble : public QWidget {
    Q_OBJECT
public:
    AIBubble(const AssistantContext& context, const AIMessage& message, QWidget* parent = nullptr);
    bool member() const { return member_; }
    QWidget* body() const { return body_; }

private:
    bool member_;
    QWidget* body_ = nullptr;
};

// A source's chip: "[n] title" (else its address, else "source"), a link
// only for a web address.
QWidget* sourceChip(int position, const AISource& source, QWidget* parent);

}  // namespace qv::app::pages::assistant
