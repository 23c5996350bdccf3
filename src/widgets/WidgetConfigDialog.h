#pragma once
// "Car, Theme & Buttons": a widget's configuration in a small dialog. The
// buttons are offered only where the widget shows a row of them (the medium
// and large sizes), and their five choices only when they are "Custom".

#include <QDialog>

#include "app/services/widgets/WidgetPlacements.h"

class QComboBox;

class WidgetConfigDialog : public QDialog {
public:
    WidgetConfigDialog(const qv::app::widgets::PlacedWidget& widget, QWidget* parent = nullptr);

    qv::app::widgets::CarConfig config() const;

private:
    void updateEnabled();

    qv::app::widgets::PlacedWidget widget_;
    QComboBox* car_ = nullptr;
    QComboBox* theme_ = nullptr;
    QComboBox* buttons_ = nullptr;
    QComboBox* button_[5] = {};
};
