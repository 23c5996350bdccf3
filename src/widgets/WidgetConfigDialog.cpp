#include "WidgetConfigDialog.h"

#include <QVBoxLayout>

#include "app/kit/PushButton.h"
#include "app/services/widgets/WidgetTimeline.h"
#include "app/shared/widgets/WidgetConfigSheet.h"

using namespace qv::app::widgets;

WidgetConfigDialog::WidgetConfigDialog(const PlacedWidget& widget, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Car, Theme & Buttons"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    sheet_ = new qv::app::WidgetConfigSheet(widget, cachedSummary(), this);
    layout->addWidget(sheet_);
    // The sheet stands alone here: its buttons end the window, not a layer.
    sheet_->cancelButton()->setAction([this] { reject(); });
    connect(sheet_, &qv::app::WidgetConfigSheet::confirmRequested, this, &QDialog::accept);
}

CarConfig WidgetConfigDialog::config() const { return sheet_->config(); }
