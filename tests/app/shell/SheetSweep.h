#pragma once
// Opens and closes every sheet and popup that a page offers, one after the
// other, as the member would: each button of the page is pressed (a
// checkable one too: a tab or a category shows what lies behind it), and
// each other control that shows the pointing hand is clicked and asked for
// its context menu. A sheet that opened has its own controls pressed the
// same way, so that the sheets opened from inside it open too. Whatever a
// press opened (a sheet, an alert over it, a popup or menu, a dialog, a
// window) is closed again, and deleted as the event loop deletes it, before
// the next control is pressed. A press that took the member elsewhere
// (another page, Back) is followed by the page shown again.
//
// Switches are left alone (they change settings, they open nothing), and so
// are the controls that end the session or reach outside the program, and
// an alert's answers (it is left with Escape, its cancel).

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace qv::test {

struct SheetSweepCount {
    int pressed = 0;
    int sheets = 0;  // sheets and alerts shown, those over another one included
    int popups = 0;  // popups, menus, dialogs and other windows
    // The sheets and alerts shown, each name once in the order first shown:
    // the panel's accessible name, else its title, else its object name.
    QStringList sheetNames;
    // The controls that the sweep ran out of presses before it reached: a
    // page or sheet offering any has sheets the sweep may never have seen.
    QStringList unreached;
};

// `showPage` shows the page again and answers it (null: it cannot be shown).
// With `underEachSheet`, each sheet that a control of the page opened is
// not swept inside: `underEachSheet` runs while it stands (to end the
// session under it, say), then each of its buttons still there is pressed.
SheetSweepCount sweepSheetsAndPopups(const std::function<QWidget*()>& showPage,
                                     const std::function<void()>& underEachSheet = {});

// The name that `SheetSweepCount::sheetNames` gives the sheet of `layer`.
QString sheetName(const QWidget* layer);

}  // namespace qv::test
