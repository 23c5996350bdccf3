#pragma once
// The member's own car accounts in a sheet, as the set-up banner's "Manage
// Tesla accounts" shows them: the accounts page's body under a title with
// "Done". Closing it reloads nothing.

class QWidget;

namespace qv::app {
class AppModel;
}

namespace qv::design {
class SheetSurface;
}

namespace qv::app::pages {

design::SheetSurface* showTeslaAccountsSheet(QWidget* over, AppModel& model);

}  // namespace qv::app::pages
