#include "app/shared/HudLayoutEditor.h"

#include "app/model/HudLayoutEditing.h"
#include "core/store/Preferences.h"

namespace qv::app {
namespace {

design::LayoutEditorOptions optionsFor(HudLayoutEditor::Place place) {
    design::LayoutEditorOptions options;
    options.savesEachChange = true;
    options.listHeading = QStringLiteral("Readings, in this order");
    options.resetTitle = QStringLiteral("Reset to default");
    if (place == HudLayoutEditor::Place::sheet) options.closeTitle = QStringLiteral("Done");
    return options;
}

}  // namespace

HudLayoutEditor::HudLayoutEditor(Place place, QWidget* parent)
    : design::LayoutEditor(
          QString::fromUtf8(kHudEditorTitle), QString::fromUtf8(kHudEditorFooter),
          hudLayoutEditorModel(HudLayout::normalised(prefs::get(prefs::hudLayout))),
          [](std::vector<std::string> order, std::set<std::string> off, std::function<void(std::string)> done) {
              done(storeHudLayout(order, off));
          },
          parent, optionsFor(place)) {}

}  // namespace qv::app
