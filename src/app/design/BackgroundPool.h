#pragma once
// The pool for the design floor's work off the window's thread: map layers
// drawn ahead, old map tiles pruned, a bus connected. Qt's global pool is
// Qt's own (its raster engine fills on it), so a long job of ours there would
// hold up the window's painting.

#include <QThreadPool>

namespace qv::design {

QThreadPool& backgroundPool();

}  // namespace qv::design
