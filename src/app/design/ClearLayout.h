#pragma once
// Emptying a layout that is built again from new data: every item goes,
// nested layouts and widgets included.

class QLayout;

namespace qv::design {

// At once: for rows that nothing inside them can have asked for.
void clearLayout(QLayout* layout);

// For rows built again from inside one of their own clicks (a button whose
// action changes what the rows show): the items leave the layout at once,
// their widgets hide and go once that click has returned. From `first` on.
void clearLayoutLater(QLayout* layout, int first = 0);

}  // namespace qv::design
