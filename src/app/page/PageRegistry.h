#pragma once
// The list of pages: each area registers its page from its own folder with
// one function, and one list file calls them all. The shell builds its
// sidebar, its "Go" menu and its page stack from these entries.

#include <QKeySequence>
#include <QString>
#include <functional>
#include <set>
#include <vector>

#include "app/page/PageRequest.h"
#include "app/page/RefreshCommand.h"

class QWidget;

namespace qv::app {

class Page;
struct PageContext;

// Where the sidebar lists a page; `none` for pages outside it (sign-in, intro).
enum class PageSection { main, history, watch, settings, none };

struct PageEntry {
    QString id;  // as links and the stored selection spell it
    QString title;
    QString symbol;  // a name of the icon registry
    PageSection section = PageSection::none;
    QKeySequence shortcut;  // empty: none
    std::function<QWidget*(PageContext& context, QWidget* parent)> make;
    // The page's reload for the Refresh item and Ctrl+R: starts on the main
    // thread and calls `done` when it ends. Null: the page has none.
    std::function<void(QWidget* page, RefreshCommand::Done done)> refresh;
    std::set<PageRequestKind> accepts;
    // Shown over the whole window, without the sidebar, when opened by id;
    // the page asks to be closed with a `closeRequested()` signal.
    bool fullWindow = false;
    // A sub-page: the page it is pushed over when opened by its id. Empty for
    // the window's own pages.
    QString parentPage;
};

class PageRegistry {
public:
    // Registration order is the sidebar's and the "Go" menu's order. An id
    // registered twice is a programming error: the second entry is refused.
    bool add(PageEntry entry);

    const std::vector<PageEntry>& entries() const { return entries_; }
    const PageEntry* find(const QString& id) const;
    bool accepts(const QString& id, PageRequestKind kind) const;

private:
    std::vector<PageEntry> entries_;
};

// The sidebar's header of a section; empty for the untitled ones.
QString sectionTitle(PageSection section);

}  // namespace qv::app
