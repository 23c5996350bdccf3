#pragma once
// The base of every page the registry makes: it takes the requests the
// registry says it accepts. A page that is not made yet gets its standing
// requests the moment it is made (see PageRequests).

#include <QWidget>

#include "app/page/PageRequest.h"

namespace qv::app {

class Page : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Called on the main thread, for each request the page accepts; the same
    // request twice means "once more" (a search field seeds again).
    virtual void accept(const PageRequest& request);

    // What a page's search field holds after a request: a handed non-empty
    // query replaces the text, anything else leaves it as the member left it.
    static QString seededText(const QString& current, const PageRequest& request);
};

}  // namespace qv::app
