#include "app/settings/DrivingLayoutPage.h"

#include <QBoxLayout>

#include "app/design/PageFrame.h"
#include "app/model/HudLayoutEditing.h"
#include "app/page/PageIds.h"
#include "app/page/PageRegistry.h"
#include "app/shared/HudLayoutEditor.h"

namespace qv::app::pages {

DrivingLayoutPage::DrivingLayoutPage(QWidget* parent) : Page(parent) {
    setObjectName(QStringLiteral("qv.drivingLayout"));
    auto* column = design::pageColumn(this);
    editor_ = new HudLayoutEditor(HudLayoutEditor::Place::page, this);
    column->addWidget(editor_, 1);
}

void registerDrivingLayoutPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = pageid::drivingLayout;
    entry.title = QString::fromUtf8(kHudEditorTitle);
    entry.symbol = QStringLiteral("arrow.up.left.and.arrow.down.right");
    entry.section = PageSection::none;
    entry.parentPage = pageid::settings;
    entry.make = [](PageContext&, QWidget* parent) -> QWidget* { return new DrivingLayoutPage(parent); };
    registry.add(std::move(entry));
}

}  // namespace qv::app::pages
