#pragma once
// The widget program's first window when nothing is placed yet: the widgets
// it offers, each with what it shows and "Add", so that a start never runs
// with no window and no word. Closing it without a choice leaves the desktop
// as it was.

#include <QDialog>

#include "app/services/widgets/WidgetPlacements.h"

class WidgetPicker : public QDialog {
    Q_OBJECT
public:
    explicit WidgetPicker(QWidget* parent = nullptr);

signals:
    void chosen(qv::app::widgets::WidgetKind kind, bool medium);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* panel_;
};
