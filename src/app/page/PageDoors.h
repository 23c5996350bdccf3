#pragma once
// The doors between pages, as a page sees them: open another page (with a
// request for it), open the settings at a section, push a sub-page over a
// page and go back from it. The window keeps the doors; a page reaches them
// through its `PageContext`. A door that leads nowhere (an id or anchor that
// nobody registered, a request the page does not take) is refused with a
// reason and logged, never passed over in silence.

#include <QString>
#include <optional>

#include "app/page/PageRequest.h"

namespace qv::app {

// What became of a door: done, or refused and why.
struct DoorResult {
    QString error;  // empty: done

    static DoorResult done() { return {}; }
    static DoorResult refused(QString why);
    bool ok() const { return error.isEmpty(); }
    explicit operator bool() const { return ok(); }
};

class PageDoors {
public:
    virtual ~PageDoors() = default;

    // Shows the page, handing it the request first (it takes it now, or when
    // it is made); with a request, the page itself shows, not what was pushed
    // over it. A sub-page opens over the page it belongs to.
    virtual DoorResult open(const QString& pageId, const std::optional<PageRequest>& request) = 0;
    // Shows the page that holds the section and hands it the anchor; "rule:<key>"
    // is the rules section at one rule.
    virtual DoorResult openSettings(const QString& anchor) = 0;
    // Shows the sub-page over `overPageId`, made through the page registry;
    // the page stays underneath until Back.
    virtual DoorResult push(const QString& overPageId, const QString& subPageId) = 0;
    // Takes the sub-page, and whatever was pushed over it, off its page.
    virtual DoorResult back(const QString& subPageId) = 0;
};

}  // namespace qv::app
