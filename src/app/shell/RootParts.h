#pragma once
// Every piece the window's root places but does not build itself, made in
// one place, so that the root builds without knowing their headers; each
// factory returns the piece itself.

#include <QWidget>

namespace qv::app {
class AppModel;
}

namespace qv::app::shell {

class Router;

// The page list at the window's leading edge.
QWidget* makeSidebar(AppModel& model, Router& router, QWidget* parent);
// The bar above the pages: the page or the cars, refresh and search.
QWidget* makeTopBar(AppModel& model, Router& router, QWidget* parent);
// Under the top bar while the server is offline or a failure is the last word.
QWidget* makeStatusStrip(AppModel& model, QWidget* parent);
// Shown while an administrator views the application as this member; hides itself otherwise.
QWidget* makeImpersonationBanner(AppModel& model, QWidget* parent);
// Shown in the read-only demo; hides itself otherwise.
QWidget* makeDemoBanner(AppModel& model, QWidget* parent);
// Under the top bar: connect Tesla or add the virtual key; hides itself when nothing is missing.
QWidget* makeTeslaSetupBanner(AppModel& model, QWidget* parent);
// The search palette, shown over the window while `router.showSearch()`.
QWidget* makeSearchPalette(AppModel& model, Router& router, QWidget* parent);
// Puts the keyboard focus into the palette's query field.
void focusSearchPalette(QWidget* palette);

}  // namespace qv::app::shell
