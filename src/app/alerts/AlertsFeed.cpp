#include "app/alerts/AlertsFeed.h"

#include <unordered_set>

#include "core/cache/ResponseCache.h"

namespace qv::app::pages {

void AlertsFeed::beginFirstPage() {
    ++generation_;
    loading_ = items_.empty();
}

void AlertsFeed::deliverFirstPage(const FeedPage& page) {
    total_ = page.total.value_or(0);
    items_ = page.events.value_or(std::vector<FeedEvent>{});
}

void AlertsFeed::finishFirstPage(std::optional<double> age) {
    age_ = age;
    loading_ = false;
}

void AlertsFeed::clear() {
    items_.clear();
    total_ = 0;
    age_.reset();
}

int AlertsFeed::beginNextPage() {
    loading_ = true;
    return generation_;
}

bool AlertsFeed::applyNextPage(int generation, const FeedPage& page) {
    if (generation != generation_) return false;
    total_ = page.total.value_or(0);
    std::unordered_set<std::int64_t> ids;
    for (const auto& item : items_) ids.insert(item.id);
    for (const auto& event : page.events.value_or(std::vector<FeedEvent>{}))
        if (!ids.contains(event.id)) items_.push_back(event);
    return true;
}

bool AlertsFeed::listed(std::int64_t id) const {
    for (const auto& item : items_)
        if (item.id == id) return true;
    return false;
}

bool AlertsFeed::insertLive(const FeedEvent& event, const EventFeedFilter& filter) {
    if (listed(event.id) || !filter.admits(event)) return false;
    items_.insert(items_.begin(), event);
    ++total_;
    return true;
}

std::string AlertsFeed::countLine() const {
    std::string line = std::to_string(total_) + (total_ == 1 ? " event" : " events");
    if (const auto updated = ResponseCache::formatUpdatedAgo(age_)) line += " \u00b7 " + *updated;
    return line;
}

}  // namespace qv::app::pages
