#include "app/design/ClearLayout.h"

#include <QLayout>
#include <QWidget>

namespace qv::design {

void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QLayout* nested = item->layout()) clearLayout(nested);
        delete item->widget();
        delete item;
    }
}

void clearLayoutLater(QLayout* layout, int first) {
    while (layout->count() > first) {
        QLayoutItem* item = layout->takeAt(first);
        if (QLayout* nested = item->layout()) clearLayoutLater(nested);
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

}  // namespace qv::design
