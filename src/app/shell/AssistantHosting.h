#pragma once
// Places the assistant over the window's pages: the floating button and the
// panel follow the selected car, the page on screen and the account's
// assistant settings; the button's place is kept on this device.

class QWidget;

namespace qv::app {
struct PageContext;
}

namespace qv::app::shell {

class Router;

void hostAssistant(PageContext& pages, Router& router, QWidget* area);

}  // namespace qv::app::shell
