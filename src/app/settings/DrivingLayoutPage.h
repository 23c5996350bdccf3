#pragma once
// The settings' page of the driving view's readings: which the full-screen
// view shows and in which order, in the same editor the view opens in its
// sheet. Every change is written at once; the driving view reads the same
// layout when it opens.

#include <QPointer>

#include "app/page/Page.h"
#include "app/shared/HudLayoutEditor.h"

namespace qv::app {
class PageRegistry;
}

namespace qv::app::pages {

class DrivingLayoutPage : public Page {
    Q_OBJECT
public:
    explicit DrivingLayoutPage(QWidget* parent = nullptr);
    HudLayoutEditor* editor() const { return editor_; }

private:
    QPointer<HudLayoutEditor> editor_;
};

void registerDrivingLayoutPage(PageRegistry& registry);

}  // namespace qv::app::pages
