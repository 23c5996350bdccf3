#pragma once
// "Car, Theme & Buttons": a desktop widget's configuration as a sheet of
// the design — the car and theme, and where the widget has a row of buttons,
// whether they follow the application or are chosen here, one by one.

#include <array>
#include <optional>

#include "app/kit/Sheet.h"
#include "app/services/widgets/WidgetConfigForm.h"

namespace qv::design {
class PopUpButton;
}

namespace qv::app {

class WidgetConfigSheet : public design::Sheet {
    Q_OBJECT
public:
    // `summary`: the cached car list the car is chosen from.
    WidgetConfigSheet(const widgets::PlacedWidget& widget, const std::optional<Summary>& summary,
                      QWidget* parent = nullptr);

    // The configuration as the rows now read.
    widgets::CarConfig config() const;

    // Standing alone in a window, the sheet is as tall as its form: the
    // scrolling body would otherwise cut it to a scroll area's height.
    bool hasHeightForWidth() const override { return false; }

private:
    void sync();

    widgets::PlacedWidget widget_;
    design::PopUpButton* car_ = nullptr;
    design::PopUpButton* theme_ = nullptr;
    design::PopUpButton* buttons_ = nullptr;
    std::array<design::PopUpButton*, 5> button_ = {};
    std::array<QWidget*, 5> buttonRow_ = {};
};

}  // namespace qv::app
