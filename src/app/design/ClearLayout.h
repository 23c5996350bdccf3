#pragma once
// Emptying a layout that is built again from new data: every item goes,
// nested layouts and widgets included, at once.

class QLayout;

namespace qv::design {

void clearLayout(QLayout* layout);

}  // namespace qv::design
