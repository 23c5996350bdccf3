#pragma once
// The dashboard's card table: the widget of each card id of the catalogue.
// Cards either follow the hub's model by themselves or, simpler ones, render
// what their pure builder makes of a `DashCardContext` handed to them again
// whenever the readings or the side data change; they redraw only when their
// view changed.

#include <QString>
#include <QWidget>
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

class DashCardHub;

// What a card that keeps its own controls gets of the dashboard.
struct DashCardHost {
    AppModel& model;
    // The member may command the selected car.
    std::function<bool()> canControl;
    // Sends a command through the dashboard, which reports the outcome.
    std::function<void(const std::string& command, std::map<std::string, JSONValue> args, const std::string& title)>
        send;
    // The cabin set point the dashboard holds (°C), and its delayed commit.
    std::function<double()> tempSet;
    std::function<void(double celsius)> commitTemp;
    // Opens the settings at a section ("antimold").
    std::function<void(const QString& anchor)> openSettings;
    // The page's hub, for the side data's trends; null where no page is.
    DashCardHub* hub = nullptr;
};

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

class ContextCard : public CardFrame {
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

// The card of `id`, following the hub's model by itself; nullptr for an id
// that has no card of its own yet (the page shows its placeholder).
QWidget* makeDashCard(std::string_view id, DashCardHub& hub, QWidget* parent);

}  // namespace qv::app::pages
