#pragma once
// The scroll area of an intro page: no frame and no scroll bars, the backdrop
// showing through. It fills the page it is made in.

#include <QScrollArea>

namespace qv::app::pages {

QScrollArea* fillWithIntroScroll(QWidget* page);

}  // namespace qv::app::pages
