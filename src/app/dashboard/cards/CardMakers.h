#pragma once
// The dashboard's table of built cards: from a card id to the card that
// shows it. Each card renders what its pure builder makes of the readings in
// `DashCardContext`; the page hands every card the context again whenever the
// model or the side data changes, and the card redraws only when its view
// changed.

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/dashboard/DashFormat.h"
#include "app/dashboard/HeroViews.h"
#include "core/model/Lenient.h"
#include "core/model/SideData.h"

namespace qv::app {
class AppModel;
}

namespace qv::app::pages {

struct DashCardContext {
    const AppModel& model;
    // The side data of the selected car; empty lists while none arrived.
    const SideData& side;
    bool canSendCommands = false;
    // The page's command sender (its gate and its toast).
    std::function<void(const std::string& command, std::map<std::string, JSONValue> arguments,
                       std::optional<std::string> label)>
        send;
    // Opens a page of the window by its id ("drives", "charges").
    std::function<void(const QString& page)> openPage;
};

class DashCard : public CardFrame {
    Q_OBJECT
public:
    using CardFrame::CardFrame;
    // Takes the readings again; the card redraws when its view changed.
    virtual void refresh(const DashCardContext& context) = 0;
    // The rows' least height is their narrowest arrangement; the card's real
    // height comes from its width, so the least size never holds it taller.
    QSize minimumSizeHint() const override {
        const QSize least = CardFrame::minimumSizeHint();
        return {least.width(), hasHeightForWidth() ? 0 : least.height()};
    }
};

// The member's units as the cards take them.
UnitChoice unitChoice(const AppModel& model);

// The card of `id`, refreshed once; nullptr for an id without a built card.
DashCard* makeDashCard(std::string_view id, const DashCardContext& context, QWidget* parent);

}  // namespace qv::app::pages
