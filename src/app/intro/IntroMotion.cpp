#include "app/intro/IntroMotion.h"

#include "app/design/SystemPrefs.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"

namespace qv::app::pages {

bool introCalmBars() { return design::SystemPrefs::instance().reduceMotion(); }

bool introGentle() { return introCalmBars() || prefs::get(prefs::introGentleMotion); }

}  // namespace qv::app::pages
