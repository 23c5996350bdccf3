#pragma once
// The channel through which links, the search palette and its server hits
// hand requests to pages. The latest request of each kind stands for its
// page: a page that is made later gets it when it is made (and a page made
// again after a sign-in gets it again), a page that lives gets every request
// at once. A page that has acted on a request for good (a prepared command)
// forgets it. Main thread only.

#include <QObject>
#include <QPointer>
#include <map>
#include <optional>
#include <utility>

#include "app/page/PageRequest.h"

namespace qv::app {

class Page;
class PageRegistry;

class PageRequests : public QObject {
    Q_OBJECT
public:
    explicit PageRequests(const PageRegistry& registry, QObject* parent = nullptr);

    // The pages there are, for a link that is offered only when its page exists.
    const PageRegistry& registry() const { return registry_; }

    // False, and nothing kept, when the page does not take this kind.
    bool send(const QString& pageId, PageRequest request);
    std::optional<PageRequest> standing(const QString& pageId, PageRequestKind kind) const;
    void forget(const QString& pageId, PageRequestKind kind);

    // A page just made: it gets its standing requests now and later ones as
    // they come, for as long as it lives.
    void attach(const QString& pageId, Page* page);

signals:
    void sent(const QString& pageId, const qv::app::PageRequest& request);

private:
    void deliver(const QString& pageId, const PageRequest& request);

    const PageRegistry& registry_;
    std::map<std::pair<QString, PageRequestKind>, PageRequest> standing_;
    std::map<QString, QPointer<Page>> pages_;
};

}  // namespace qv::app
