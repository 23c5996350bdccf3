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

}  // namespace qv::design
