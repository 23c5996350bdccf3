#pragma once
// The alerts page's list without its widgets: the events shown, the server's
// count, the loading flag, and the generation that keeps a next page asked
// for under old filters out of the list of new ones.
//
//   first page:  beginFirstPage() -> deliverFirstPage(page)… -> finishFirstPage(age)
//   next page:   gen = beginNextPage() -> applyNextPage(gen, page) -> finishNextPage()

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/EventFeedFilter.h"
#include "core/model/Feed.h"

namespace qv::app::pages {

class AlertsFeed {
public:
    const std::vector<FeedEvent>& items() const { return items_; }
    std::int64_t total() const { return total_; }
    bool loading() const { return loading_; }
    std::optional<double> age() const { return age_; }
    int generation() const { return generation_; }

    // A new first page: older next pages no longer apply; the spinner shows
    // only while nothing is on screen.
    void beginFirstPage();
    // A cached page, then the fresh one; each replaces the list.
    void deliverFirstPage(const FeedPage& page);
    // `age`: of the cached page left on screen; absent after a fresh one.
    void finishFirstPage(std::optional<double> age);
    // Nothing was asked or shown (no session): the list stays as it was.
    void abandonFirstPage() { loading_ = false; }
    // The list on screen answered other filters than the failed first page's:
    // it goes, rather than stand as if it matched.
    void clear();

    // Returns the generation the answer must still match.
    int beginNextPage();
    // Appends the events not listed yet, in their order, and takes the new
    // count. False (and nothing changes) when a first page began meanwhile.
    bool applyNextPage(int generation, const FeedPage& page);
    void finishNextPage() { loading_ = false; }
    // The offset of the next page.
    std::int64_t nextOffset() const { return std::int64_t(items_.size()); }

    // Puts a live event at the top when it is not listed and passes `filter`.
    bool insertLive(const FeedEvent& event, const EventFeedFilter& filter);

    bool showsEmptyState() const { return items_.empty() && !loading_; }
    bool showsLoadMore() const { return std::int64_t(items_.size()) < total_ && !loading_; }
    // "12 events · updated 3m ago".
    std::string countLine() const;

private:
    bool listed(std::int64_t id) const;

    std::vector<FeedEvent> items_;
    std::int64_t total_ = 0;
    bool loading_ = false;
    std::optional<double> age_;
    int generation_ = 0;
};

}  // namespace qv::app::pages
