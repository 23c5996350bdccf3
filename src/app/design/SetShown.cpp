#include "app/design/SetShown.h"

#include <QWidget>

namespace qv::design {

void setShown(QWidget* widget, bool shown) {
    const bool showsWithParent = !widget->isWindow() && widget->parentWidget() &&
                                 !widget->parentWidget()->isVisible() &&
                                 !widget->testAttribute(Qt::WA_WState_ExplicitShowHide) && !widget->isHidden();
    if (shown && showsWithParent) return;
    widget->setVisible(shown);
}

}  // namespace qv::design
