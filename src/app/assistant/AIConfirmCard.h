#pragma once
// An action Ohmie proposes, waiting for the member's yes or no: its title,
// its detail lines or its message, and the confirm and cancel capsules. The
// decision goes to the analyst; while any turn runs the bar is dimmed and
// does not react.

#include <QWidget>

#include "core/model/AssistantChat.h"

namespace qv::app {
class AIAnalyst;
}

namespace qv::app::pages::assistant {

class AIConfirmCard : public QWidget {
    Q_OBJECT
public:
    AIConfirmCard(AIAnalyst& analyst, const AIConfirmation& action, QWidget* parent = nullptr);
    QWidget* actionBar() const { return bar_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AIConfirmation action_;
    QWidget* bar_ = nullptr;
};

}  // namespace qv::app::pages::assistant
