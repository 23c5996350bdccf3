#pragma once
// The editor of the driving view's readings, one widget for its two places:
// the settings page shows it as the page, the driving view in its sheet with
// "Done". Either way every change is written at once, so closing the sheet
// by Escape or a click beside it keeps what the member did, and "Reset to
// default" is off while the layout is the default.

#include "app/kit/LayoutEditor.h"

namespace qv::app {

class HudLayoutEditor : public design::LayoutEditor {
    Q_OBJECT
public:
    enum class Place { page, sheet };
    // Opens on the stored layout.
    explicit HudLayoutEditor(Place place, QWidget* parent = nullptr);
};

}  // namespace qv::app
