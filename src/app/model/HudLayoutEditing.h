#pragma once
// The driving view's readings in the kit's layout editor: the editor's model
// for the stored layout, and the write of the member's choice through the
// normalisation. The driving view's sheet and the settings' page share it.

#include <set>
#include <string>
#include <vector>

#include "app/kit/LayoutEditorModel.h"
#include "app/model/HudLayout.h"

namespace qv::app {

inline constexpr const char* kHudEditorTitle = "Full-screen drive view";
inline constexpr const char* kHudEditorFooter =
    "Switch a reading off to hide it, drag to change the order. Both faces of the full-screen view follow this "
    "\u2014 the portrait grid and the landscape cluster \u2014 each drawing what it has room for. A reading the car "
    "isn't sending stays hidden either way.";

// The stored layout as the editor's rows; "Reset" restores the sixteen
// readings in their own order, all on.
design::LayoutEditorModel hudLayoutEditorModel(const HudLayout& layout);

// Stores the choice through the normalisation, so a stored text with unknown
// or repeated entries comes out clean on the first edit. Empty when written,
// else why not ("Couldn't save the layout: …" follows from the editor).
std::string storeHudLayout(const std::vector<std::string>& order, const std::set<std::string>& off);

}  // namespace qv::app
