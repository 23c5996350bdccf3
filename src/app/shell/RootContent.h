#pragma once
// What the window holds: the root view on the base surface colour, in the
// appearance's font (the brand face at 15 in "space", the system font
// otherwise) and colours; the send panel for a handed-over place; the tapped
// alert route to the alerts page.

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "core/store/SharedDestination.h"

namespace qv::design {
class Color;
}

namespace qv::app {
class AppModel;
}

namespace qv::app::shell {

class RootView;
class Router;

// The base surface of the window's chrome: the design system's page surface.
design::Color rootSurfaceColor();

// A widget filled with the base surface colour.
class RootSurface : public QWidget {
    Q_OBJECT
public:
    explicit RootSurface(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class RootContent : public RootSurface {
    Q_OBJECT
public:
    static constexpr QSize kSendPanelSize{440, 570};

    RootContent(AppModel& model, Router& router, QWidget* parent = nullptr);

    RootView* rootView() const { return root_; }

    // The send panel: open while a place is held.
    const std::optional<SharedDestination>& sharedDestination() const { return sharedDestination_; }
    void openSendPanel(const SharedDestination& place);
    bool sendPanelOpen() const { return sharedDestination_.has_value(); }
    void closeSendPanel();
    QDialog* sendPanel() const { return sheet_; }

    // The application palette and font for the appearance in force.
    static void applyAppearanceToApplication();

private:
    void followAppearance();

    AppModel& model_;
    RootView* root_;
    std::optional<SharedDestination> sharedDestination_;
    QPointer<QDialog> sheet_;
};

}  // namespace qv::app::shell
