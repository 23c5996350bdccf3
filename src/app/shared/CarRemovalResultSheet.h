#pragma once
// The answer of removing a car or a whole account: how many cars went,
// whether their history stayed, the server's warnings, and — when the maker
// still has to confirm the revocation — the link the account owner must
// open, to open here or copy. "Done" closes it.

#include <functional>

#include "core/model/CarRemoval.h"

class QWidget;

namespace qv::design {
class Sheet;
}

namespace qv::app {

// Shows the sheet over `over`'s window; `closed` runs once it has gone, in
// whatever way.
design::Sheet* showCarRemovalResult(QWidget* over, const CarRemovalResult& result, std::function<void()> closed);

}  // namespace qv::app
