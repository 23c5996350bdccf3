#include "app/model/ViewPreferences.h"

#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"

namespace qv::app {
namespace {

bool toggle(const prefs::Key<bool>& key) {
    const bool next = !prefs::get(key);
    prefs::set(key, next);
    return next;
}

}  // namespace

WriteResult ViewPreferences::markIntroSeen() { return prefs::set(prefs::hasSeenIntro, true); }

WriteResult ViewPreferences::setIntroSound(bool on) { return prefs::set(prefs::introSound, on); }

WriteResult ViewPreferences::setIntroGentleMotion(bool on) { return prefs::set(prefs::introGentleMotion, on); }

WriteResult ViewPreferences::setIntroNotifyPlan(const std::string& plan) {
    return prefs::set(prefs::introNotifyPlan, prefs::Text(plan));
}

WriteResult ViewPreferences::mirrorNotificationScheme(bool dark) {
    return prefs::set(prefs::notificationSystemAppearance, prefs::Text(dark ? "dark" : "light"));
}

bool ViewPreferences::toggleMapHidesMe() { return toggle(prefs::mapHideMe); }

WriteResult ViewPreferences::setMapCars(const std::string& choice) { return prefs::set(prefs::mapCars, choice); }

WriteResult ViewPreferences::setDrivesPreset(const std::string& preset) {
    return prefs::set(prefs::drivesRangePreset, prefs::Text(preset));
}

WriteResult ViewPreferences::setChargesPreset(const std::string& preset) {
    return prefs::set(prefs::chargesRangePreset, prefs::Text(preset));
}

WriteResult ViewPreferences::setQuickTileOrder(const std::string& order) {
    // The tile editor says when the disk refused it: dropped then, it never
    // lands later without a word (nor wakes nobody's widgets).
    return prefs::set(prefs::quickTileOrder, order, IfRefused::drop);
}

WriteResult ViewPreferences::setWindowGeometry(const std::string& geometry) {
    return prefs::set(prefs::windowGeometry, geometry);
}

bool ViewPreferences::toggleDrivingSound() { return toggle(prefs::hudSound); }

WriteResult ViewPreferences::setDrivingLayout(const std::string& layout) {
    // The layout editor says when the disk refused it: dropped then, it never
    // lands later without a word.
    return prefs::set(prefs::hudLayout, layout, IfRefused::drop);
}

WriteResult ViewPreferences::setAssistantButtonPlace(double x, double y) {
    return prefs::set(prefs::aiFabPos, Json{{"x", x}, {"y", y}});
}

}  // namespace qv::app
