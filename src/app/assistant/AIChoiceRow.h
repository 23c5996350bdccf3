#pragma once
// The suggested replies under the conversation: one chip per choice, wrapped
// into lines. A click sends the choice through the analyst, which ignores it
// while a turn runs.

#include <QWidget>
#include <vector>

#include "core/model/AssistantChat.h"

namespace qv::app {
class AIAnalyst;
}

namespace qv::app::pages::assistant {

// What a choice is read out as: the label, then ", " and the detail when it has one.
QString choiceAccessibleName(const AIChoice& choice);

class AIChoiceRow : public QWidget {
    Q_OBJECT
public:
    AIChoiceRow(AIAnalyst& analyst, const std::vector<AIChoice>& choices, QWidget* parent = nullptr);
};

}  // namespace qv::app::pages::assistant
