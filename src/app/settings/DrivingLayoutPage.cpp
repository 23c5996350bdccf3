#include "app/settings/DrivingLayoutPage.h"

#include <QBoxLayout>

#include "app/design/PageFrame.h"
#include "app/kit/LayoutEditor.h"
#include "app/model/HudLayoutEditing.h"
#include "app/page/PageIds.h"
#include "app/page/PageRegistry.h"
#include "core/store/Preferences.h"

namespace qv::app::pages {

DrivingLayoutPage::DrivingLayoutPage(QWidget* parent) : Page(parent) {
    setObjectName(QStringLiteral("qv.drivingLayout"));
    auto* column = design::pageColumn(this);
    design::LayoutEditorOptions options;
    options.savesEachChange = true;
    options.listHeading = QStringLiteral("Readings, in this order");
    options.resetTitle = QStringLiteral("Reset to default");
    editor_ = new design::LayoutEditor(
        QString::fromUtf8(kHudEditorTitle), QString::fromUtf8(kHudEditorFooter),
        hudLayoutEditorModel(HudLayout::normalised(prefs::get(prefs::hudLayout))),
        [](std::vector<std::string> order, std::set<std::string> off, std::function<void(std::string)> done) {
            done(storeHudLayout(order, off));
        },
        this, std::move(options));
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
