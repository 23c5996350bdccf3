#pragma once
// The period card following a change of its segment: the card glides from
// its old height to its new one and the custom days fade in as they appear.
// The chooser is built anew on every change, so the glide is told the old
// screen and the new one.

class QWidget;

namespace qv::app::pages::transfer {

// Starts the glide on `after`'s card from `before`'s card height; false when
// either screen has no period card (nothing to glide). Callers start it only
// with live motion.
bool glidePeriodCard(const QWidget* before, QWidget* after);

}  // namespace qv::app::pages::transfer
