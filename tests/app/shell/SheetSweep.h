#pragma once
// Opens and closes every sheet and popup that a page offers, one after the
// other, as the member would: each button of the page is pressed, and each
// other control that shows the pointing hand is clicked and asked for its
// context menu. Whatever that opened (a sheet, an alert over it, a popup or
// menu, a dialog, a window) is closed again, and deleted as the event loop
// deletes it, before the next control is pressed. A press that took the
// member elsewhere (another page, Back) is followed by the page shown again.
//
// Switches are left alone (they change settings, they open nothing), and so
// are the controls that end the session or reach outside the program.

#include <QString>
#include <QWidget>
#include <functional>

namespace qv::test {

struct SheetSweepCount {
    int pressed = 0;
    int sheets = 0;  // sheets and alerts shown, those over another one included
    int popups = 0;  // popups, menus, dialogs and other windows
};

// `showPage` shows the page again and answers it (null: it cannot be shown).
SheetSweepCount sweepSheetsAndPopups(const std::function<QWidget*()>& showPage);

}  // namespace qv::test
