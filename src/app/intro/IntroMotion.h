#pragma once
// The intro's two motion flags. Gentle (the system's reduce motion or the
// comfort page's gentle motion) makes page changes short and linear and
// stills the illustrations; the container's own bar animations stop only
// under the system's reduce motion.

namespace qv::app::pages {

bool introGentle();
bool introCalmBars();

}  // namespace qv::app::pages
