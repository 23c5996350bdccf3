#include "app/shared/DriveChoicesList.h"

#include <QVBoxLayout>

#include "app/design/DetailPage.h"
#include "app/shared/DriveChoiceOrder.h"
#include "app/shared/DriveChoiceRow.h"

namespace qv::app {

DriveChoicesList::DriveChoicesList(const std::vector<Drive>& drives, const fields::UnitPreferences& units,
                                   std::function<void(std::int64_t)> choose, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("period-drive-choices"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const Drive& drive : driveChoiceOrder(drives)) {
        if (!rows_.empty()) column->addWidget(new design::QVRule(this));
        auto* row = new DriveChoiceRow(drive, units, this);
        connect(row, &QAbstractButton::clicked, this, [choose, id = drive.id] {
            if (choose) choose(id);
        });
        column->addWidget(row);
        rows_.push_back(row);
    }
    column->addStretch(1);
}

}  // namespace qv::app
