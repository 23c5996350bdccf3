#include "app/shell/CarPicker.h"

#include <QEvent>

#include "app/design/Environment.h"
#include "app/model/AppModel.h"

namespace qv::app::shell {

CarPicker::CarPicker(AppModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&design::Environment::instance(), &design::Environment::chromeShowsCarsChanged, this, &CarPicker::follow);
    follow();
}

bool CarPicker::offersItem() const { return !design::chromeShowsCars(this); }

void CarPicker::follow() {
    // An explicit hide keeps it hidden when its parent appears; showing only
    // undoes that, so a picker without a parent never becomes a window.
    if (!offersItem()) {
        setVisible(false);
    } else if (parentWidget() && testAttribute(Qt::WA_WState_ExplicitShowHide) && isHidden()) {
        setVisible(true);
    }
}

bool CarPicker::event(QEvent* event) {
    // The value is read from the ancestors: a new parent may bring another.
    if (event->type() == QEvent::ParentChange) follow();
    return QWidget::event(event);
}

}  // namespace qv::app::shell
