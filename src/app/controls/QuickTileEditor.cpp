#include "app/controls/QuickTileEditor.h"

#include <QPointer>
#include <QWidget>
#include <set>
#include <string>
#include <utility>

#include "app/kit/LayoutEditor.h"
#include "app/kit/SheetLayer.h"
#include "app/model/ViewPreferences.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"

namespace qv::app::pages {

void openQuickTileEditor(QWidget* host, const std::vector<QuickAction>& all, std::function<void()> saved) {
    const auto order = parseQuickOrder(prefs::get(prefs::quickTileOrder));
    std::vector<design::LayoutEditorItem> items;
    for (const auto& tile : all) items.push_back({tile.id, tile.state});
    design::LayoutEditorModel editorModel(items, editorStartOrder(all, order), editorStartHidden(all, order),
                                          defaultQuickTileOrder(), editorDefaultHidden(all));
    QPointer<QWidget> self(host);
    auto* editor = new design::LayoutEditor(
        QStringLiteral("Control tiles"),
        QStringLiteral("Show, hide and drag the tiles at the top of Controls into order. Saved on this device. "
                       "Desktop widgets show the first five, unless you pick others in the widget's settings."),
        std::move(editorModel),
        [self, saved = std::move(saved)](std::vector<std::string> chosen, std::set<std::string> hidden,
                                         std::function<void(std::string)> done) {
            // A refused write keeps the sheet open with the reason; the widgets
            // would read the order they already show.
            const WriteResult written =
                ViewPreferences::setQuickTileOrder(joinQuickOrder(editorVisible(chosen, hidden)));
            done(written ? std::string() : written.reason());
            if (!written || !self) return;
            saved();
        });
    auto* sheet = new design::SheetLayer(host, editor);
    QObject::connect(editor, &design::LayoutEditor::saved, sheet, &design::SheetLayer::close);
    QObject::connect(sheet, &design::SheetLayer::dismissRequested, sheet, &design::SheetLayer::close);
    sheet->present();
}

}  // namespace qv::app::pages
