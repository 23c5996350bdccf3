#pragma once
// The scroll area of an intro page: no frame and no bars (the wheel and the
// keys still scroll a page taller than the window), the backdrop showing
// through. It fills the page it is made in.

#include <QScrollArea>

namespace qv::app::pages {

QScrollArea* fillWithIntroScroll(QWidget* page);

}  // namespace qv::app::pages
