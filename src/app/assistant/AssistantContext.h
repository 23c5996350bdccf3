#pragma once
// What the assistant's views need besides the analyst: the account's
// distance unit and the way to open a card's drive or charge sheet. The shell
// fills it; the gallery and tests leave parts empty.

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "core/model/AssistantChat.h"

namespace qv::app {
class AIAnalyst;
}

namespace qv::app::pages::assistant {

struct AssistantContext {
    AIAnalyst* analyst = nullptr;
    // "km" or "mi"; none where no session model is at hand (miles are written).
    std::function<std::optional<std::string>()> distanceUnit;
    // Shows the sheet of the card's drive or charge over `over`; none: a
    // click on a card does nothing.
    std::function<void(QWidget* over, const AICard& card)> openCard;
    // The title of a page by its id ("dashboard" -> "Dashboard"); none for
    // an id no page has.
    std::function<std::optional<QString>(const QString& id)> pageTitle;
};

}  // namespace qv::app::pages::assistant
