#pragma once
// This device's own choices of how the window and its views look and start:
// kept in the preferences, never sent to the server. Pages read them with
// `prefs::get` and hear of a change through `PreferenceEvents`; every write
// goes through a named function here, so no page writes a preference itself.

#include <string>

#include "core/store/WriteResult.h"

namespace qv::app {

struct ViewPreferences {
    // The window: the introduction was seen; the desktop's scheme as the
    // notifications' artwork follows it (written while the appearance is Auto).
    static WriteResult markIntroSeen();
    static WriteResult mirrorNotificationScheme(bool dark);

    // The intro: its soundtrack, its gentle motion, and the notification plan
    // picked there (the model sends it and removes it).
    static WriteResult setIntroSound(bool on);
    static WriteResult setIntroGentleMotion(bool on);
    static WriteResult setIntroNotifyPlan(const std::string& plan);

    // The fleet map: whether it hides the member's own position (flipped;
    // answers the new value) and which cars it shows.
    static bool toggleMapHidesMe();
    static WriteResult setMapCars(const std::string& choice);

    // The period the drives and the charges pages open on.
    static WriteResult setDrivesPreset(const std::string& preset);
    static WriteResult setChargesPreset(const std::string& preset);

    // The Controls page's quick tiles, visible ids joined by ","; a refused
    // write is dropped (the caller reports it).
    static WriteResult setQuickTileOrder(const std::string& order);

    // The full-screen drive view: its sounds (flipped; answers the new value)
    // and its layout as normalised text (a refused write is dropped: the
    // caller reports it).
    static bool toggleDrivingSound();
    static WriteResult setDrivingLayout(const std::string& layout);

    // The window's size and place, as Qt saves them (base64).
    static WriteResult setWindowGeometry(const std::string& geometry);

    // The assistant's floating button: its centre as fractions of the page.
    static WriteResult setAssistantButtonPlace(double x, double y);
};

}  // namespace qv::app
