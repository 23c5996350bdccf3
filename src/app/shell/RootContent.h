#pragma once
// What the window holds: the root view on the base surface colour, in the
// appearance's font (the brand face at 15 in "space", the system font
// otherwise) and colours; the send panel for a handed-over place, a sheet of
// the window; the tapped alert route to the alerts page.

#include <QPointer>
#include <QWidget>
#include <optional>

#include "core/store/SharedDestination.h"

namespace qv::design {
class Color;
class SheetLayer;
}  // namespace qv::design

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

    // The send panel: open while a place is held. It lies on a sheet over
    // the window; Escape or a click beside it closes it (not while sending).
    const std::optional<SharedDestination>& sharedDestination() const { return sharedDestination_; }
    void openSendPanel(const SharedDestination& place);
    bool sendPanelOpen() const { return sharedDestination_.has_value(); }
    void closeSendPanel();
    QWidget* sendPanel() const;

    // The application palette and font for the appearance in force.
    static void applyAppearanceToApplication();

protected:
    // A place dropped on the window (a link, a contact card, a geo: link or
    // text) is read as the share handler reads it and opens the send panel,
    // unless the open one is sending.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool sendPanelSending() const;
    void followAppearance();

    AppModel& model_;
    RootView* root_;
    std::optional<SharedDestination> sharedDestination_;
    QPointer<design::SheetLayer> sheet_;
};

}  // namespace qv::app::shell
