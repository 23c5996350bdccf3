#pragma once
// Stock form controls (line edits, pop-up menus, push buttons) in the kit's
// colours: text fields on the well, ink text, grey placeholders. The palette
// follows the appearance and the system scheme.

#include <QWidget>

namespace qv::design {

void followKitFormPalette(QWidget* widget);

}  // namespace qv::design
