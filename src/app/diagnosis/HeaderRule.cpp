#include "app/diagnosis/HeaderRule.h"

#include <QEvent>
#include <QPainter>

#include "app/design/Appearance.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"

namespace qv::app::pages {

HeaderRule::HeaderRule(QWidget* header) : QWidget(header) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    header->installEventFilter(this);
    design::repaintOnAppearanceChange(this);
    place();
}

bool HeaderRule::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Resize) place();
    return false;
}

void HeaderRule::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool art = design::currentAppearance() == design::Appearance::Art;
    painter.fillRect(rect(), art ? QColor(design::titleInk()) : QColor(design::hairline()));
}

void HeaderRule::place() {
    const int thickness = design::currentAppearance() == design::Appearance::Art ? 2 : 1;
    setGeometry(0, parentWidget()->height() - thickness, parentWidget()->width(), thickness);
    raise();
}

}  // namespace qv::app::pages
