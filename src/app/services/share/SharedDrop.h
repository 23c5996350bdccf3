#pragma once
// A drop of a place onto one of our windows (the share handler's or the
// application's): what it carries read as the share handler's items, within
// the same limits, recorded as a share and folded into one destination.

#include <optional>
#include <string>
#include <vector>

#include "app/services/share/SharedItems.h"

class QMimeData;

namespace qv::app::share {

// Whether a drag carries something the reader takes: a contact card, links
// (web, map, geo: or files) or text.
bool offersPlace(const QMimeData& data);

// The items of a drop: a contact card as it is; else its links, at most
// eight, each read as a command-line argument (a file link reads the file);
// else its text.
std::vector<SharedItem> itemsOfDrop(const QMimeData& data);

// Reads a drop within the reading budget, records the share as received
// through `via`, and folds it. None when nothing in it reads as a place.
std::optional<SharedDestination> readDrop(const QMimeData& data, const std::string& via);

}  // namespace qv::app::share
