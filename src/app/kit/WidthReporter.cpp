#include "app/kit/WidthReporter.h"

#include <QEvent>
#include <QWidget>

#include "app/kit/WidthReporting.h"

namespace qv::design {

WidthReporter::WidthReporter(QWidget* watched, std::function<double()> held, std::function<void(double)> set)
    : QObject(watched), held_(std::move(held)), set_(std::move(set)) {
    watched->installEventFilter(this);
    report(watched->width());
}

bool WidthReporter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) report(static_cast<QWidget*>(watched)->width());
    return QObject::eventFilter(watched, event);
}

void WidthReporter::report(double width) {
    if (widthChangeCounts(held_(), width)) set_(width);
}

}  // namespace qv::design
