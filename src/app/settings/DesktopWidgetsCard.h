#pragma once
// "Desktop widgets": the widgets the member placed on the desktop, each with
// "Edit…" (its car, theme and buttons) and "Remove", and the two kinds to
// add. Every change is stored where the widget program reads its widgets,
// and the program is woken to show them. Shown in the section of the ways in
// from outside the window, below the links and shortcuts.

#include <QWidget>
#include <functional>

#include "app/services/widgets/WidgetPlacements.h"

namespace qv::app {
class AppModel;
}
namespace qv::design {
class StyledLabel;
}

namespace qv::app::pages {

namespace settings {
struct SettingsCardContext;
}

class DesktopWidgetsCard : public QWidget {
    Q_OBJECT
public:
    DesktopWidgetsCard(settings::SettingsCardContext& context, QWidget* parent = nullptr);

    // A placed widget's row title: "Car · Small", "Car · Medium", "Car & Controls".
    static QString widgetTitle(const widgets::PlacedWidget& widget);
    // Wakes the widget program; false when it could not start (tests replace it).
    std::function<bool()> syncWidgets;

    void add(widgets::WidgetKind kind, bool medium);
    void remove(const std::string& id);
    void edit(const std::string& id);
    // The rows shown, by widget id, in order.
    std::vector<std::string> shownIds() const { return shown_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void store(std::function<void(std::vector<widgets::PlacedWidget>&)> change);
    void refill();

    AppModel& model_;
    QWidget* rows_;
    design::StyledLabel* note_;
    std::vector<std::string> shown_;
};

// The section's card: the links and shortcuts, then the desktop widgets.
QWidget* makeDesktopSection(settings::SettingsCardContext& context, QWidget* parent);

}  // namespace qv::app::pages
