#pragma once
// The page shown for a page that is not built yet: its intro (icon, title)
// and an empty state that says so. Honest about what is missing, and laid
// out like a real page so that the window around it reads true.

#include "app/page/Page.h"

namespace qv::app {

class PageRegistry;
struct PageEntry;

class PagePlaceholder : public Page {
    Q_OBJECT
public:
    // `purpose`: what the page will hold, in a line.
    PagePlaceholder(const PageEntry& entry, const QString& purpose, QWidget* parent = nullptr);
    const QString& pageId() const { return pageId_; }
    // "<Title> arrives in a later version."
    static QString emptyStateText(const QString& title);

private:
    QString pageId_;
};

// Registers a page that is not built yet: the entry as given, made as a placeholder.
void registerPlaceholderPage(PageRegistry& registry, PageEntry entry, const QString& purpose);

}  // namespace qv::app
