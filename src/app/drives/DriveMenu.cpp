#include "app/drives/DriveMenu.h"

#include "app/drives/TripDialogs.h"
#include "app/kit/ContextMenu.h"

namespace qv::app::pages {

design::ContextMenu* openDriveMenu(QWidget* page, const DriveItem& item, bool editable, DriveMenuActions actions,
                                   const QPoint& at) {
    auto* menu = new design::ContextMenu(page);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("qv.drives.menu"));
    if (const auto* trip = std::get_if<Trip>(&item)) {
        menu->addEntry(QStringLiteral("Show trip"), QStringLiteral("map"), actions.show);
        if (editable) {
            const auto name = firstTripName(trip->legs);
            const Trip copy = *trip;
            menu->addEntry(name ? QStringLiteral("Rename\u2026") : QStringLiteral("Name this trip\u2026"),
                           QStringLiteral("pencil"), [page, copy, name, rename = actions.rename] {
                               TripQuestion::ask(
                                   page, TripQuestion::naming(name),
                                   [rename, copy](const QString& typed) { rename(copy, typed.toStdString()); });
                           });
            menu->addEntry(QStringLiteral("Split into %1 drives").arg(trip->legs.size()),
                           QStringLiteral("arrow.triangle.branch"), [copy, split = actions.split] { split(copy); });
        }
    } else {
        menu->addEntry(QStringLiteral("Show drive"), QStringLiteral("info.circle"), actions.show);
        if (editable) {
            const Drive drive = std::get<Drive>(item);
            menu->addEntry(QStringLiteral("Pick to merge into a trip"), QStringLiteral("checkmark.circle"),
                           [drive, pick = actions.pickToMerge] { pick(drive); });
        }
    }
    menu->popup(at);
    return menu;
}

}  // namespace qv::app::pages
