#pragma once
// One desktop widget: a frameless window below the other windows holding the
// widget's card. It moves by dragging the card and remembers where it was
// left; its menu edits the widget, changes the battery widget's size or
// removes it.

#include <QPoint>
#include <QWidget>
#include <optional>

#include "app/services/widgets/WidgetPlacements.h"
#include "app/shared/widgets/CarWidgetView.h"

class WidgetWindow : public QWidget {
    Q_OBJECT
public:
    explicit WidgetWindow(qv::app::widgets::PlacedWidget widget);

    const qv::app::widgets::PlacedWidget& widget() const { return widget_; }
    void setWidget(const qv::app::widgets::PlacedWidget& widget);
    // The card shown now: the battery widget's size switch replaces it.
    qv::app::CarWidgetView* view() const { return view_; }
    // The battery widget's Small/Medium switch, as its menu offers it.
    void switchSize();

signals:
    void changed(const qv::app::widgets::PlacedWidget& widget);
    void removeRequested(const QString& id);
    // A new widget of that kind, from this one's menu.
    void addRequested(qv::app::widgets::WidgetKind kind, bool medium);
    // The card's own, from whichever card is shown: a size switch never
    // leaves a tap with nobody listening.
    void tileActivated(const QString& vin, const qv::app::widgets::ControlTile& tile);
    void cardActivated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void applySize();
    void adopt(qv::app::CarWidgetView* view);

    qv::app::widgets::PlacedWidget widget_;
    qv::app::CarWidgetView* view_ = nullptr;
    std::optional<QPoint> dragFrom_;
    bool dragged_ = false;
};
