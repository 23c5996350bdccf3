#pragma once
// The page shown for a page that is not built yet: its intro (icon, title)
// and an empty state that says so. Honest about what is missing, and laid
// out like a real page so that the window around it reads true.

#include "app/shell/Dest.h"

#include <QWidget>

namespace qv::app::shell {

class PagePlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit PagePlaceholder(Dest dest, QWidget* parent = nullptr);
    Dest dest() const { return dest_; }
    // "<Title> arrives in a later version."
    static QString emptyStateText(Dest dest);

private:
    Dest dest_;
};

}  // namespace qv::app::shell
