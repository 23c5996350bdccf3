#include "app/page/PageRequests.h"

#include <vector>

#include "app/page/Page.h"
#include "app/page/PageRegistry.h"

namespace qv::app {

PageRequests::PageRequests(const PageRegistry& registry, QObject* parent) : QObject(parent), registry_(registry) {}

bool PageRequests::send(const QString& pageId, PageRequest request) {
    if (!registry_.accepts(pageId, request.kind)) return false;
    standing_[{pageId, request.kind}] = request;
    deliver(pageId, request);
    emit sent(pageId, request);
    return true;
}

std::optional<PageRequest> PageRequests::standing(const QString& pageId, PageRequestKind kind) const {
    const auto found = standing_.find({pageId, kind});
    if (found == standing_.end()) return std::nullopt;
    return found->second;
}

void PageRequests::forget(const QString& pageId, PageRequestKind kind) { standing_.erase({pageId, kind}); }

void PageRequests::attach(const QString& pageId, Page* page) {
    pages_[pageId] = page;
    // Copied first: a page may forget a request while it takes it.
    std::vector<PageRequest> requests;
    for (const auto& [key, request] : standing_)
        if (key.first == pageId) requests.push_back(request);
    for (const PageRequest& request : requests) deliver(pageId, request);
}

void PageRequests::deliver(const QString& pageId, const PageRequest& request) {
    const auto found = pages_.find(pageId);
    if (found == pages_.end() || !found->second) return;
    found->second->accept(request);
}

}  // namespace qv::app
