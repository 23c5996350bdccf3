#pragma once
// One card of an answer: a small map (the route, or where the car charged),
// then the kind badge, the car and the start time, the title line and up to
// four figures. A click opens the drive's or the charge's sheet; a card that
// carries neither takes no click.

#include <QAbstractButton>

#include "app/assistant/AssistantContext.h"
#include "app/assistant/CardFacts.h"

namespace qv::app::pages::assistant {

class AICardView : public QAbstractButton {
    Q_OBJECT
public:
    AICardView(const AssistantContext& context, const AICard& card, QWidget* parent = nullptr);
    const AICard& card() const { return card_; }
    bool opens() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AssistantContext context_;
    AICard card_;
};

}  // namespace qv::app::pages::assistant
