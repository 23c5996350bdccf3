#pragma once
// A widget's configuration in a small window of its own: the design's
// configuration sheet, filling it. "Done" accepts, "Cancel" and Escape
// leave the widget as it was.

#include <QDialog>

#include "app/services/widgets/WidgetPlacements.h"

namespace qv::app {
class WidgetConfigSheet;
}

class WidgetConfigDialog : public QDialog {
public:
    WidgetConfigDialog(const qv::app::widgets::PlacedWidget& widget, QWidget* parent = nullptr);

    qv::app::widgets::CarConfig config() const;

private:
    qv::app::WidgetConfigSheet* sheet_;
};
