#pragma once
// The Alerts page: one timeline of the account's events (vehicle alerts,
// state changes, command results) with filters, search, paging and a detail
// sheet, kept current by the events the model learns of; above it the
// notification set-up card. The rules page ("notifications") is registered
// beside it and pushed over it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/alerts/AlertsFeed.h"
#include "app/model/Tasks.h"
#include "app/page/Page.h"

class QVBoxLayout;

namespace qv::design {
class QuietScrollArea;
class StyledLabel;
class TextLink;
}  // namespace qv::design

namespace qv::app {
class AppModel;
class PageRegistry;
class RebuildWhenShown;
struct PageContext;
}  // namespace qv::app

namespace qv::app::pages {

class AlertFilterBar;
class EventRow;
class EventDetailSheet;
class NotifySetupCard;
class AlertSpinner;

class AlertsPage : public Page {
    Q_OBJECT
public:
    AlertsPage(PageContext& context, QWidget* parent = nullptr);

    // A search text for the timeline.
    void accept(const PageRequest& request) override;
    // Pushes the rules page ("Desktop notifications") over the timeline.
    void showRules();
    // The first page through the cache (`force`: ask the server even when the
    // cached page is young); `done` runs when it has ended.
    void load(bool force, std::function<void()> done = {});
    void loadMore();
    EventDetailSheet* openDetail(const FeedEvent& event);
    // Shows a page of events handed over from elsewhere (the gallery's samples),
    // as a first page of that age.
    void present(const FeedPage& page, std::optional<double> age);
    // Shows the empty timeline of a first page that could not be loaded.
    void presentError(const QString& text, const QString& detail = {});
    // What the empty timeline says when the first page could not be loaded,
    // and the technical detail behind its "Details".
    QString loadError() const { return loadError_; }
    QString loadErrorDetail() const { return loadDetail_; }

    const AlertsFeed& feed() const { return feed_; }
    AlertFilterBar* filterBar() const { return filterBar_; }
    NotifySetupCard* setupCard() const { return setupCard_; }
    QString countLine() const;
    std::vector<EventRow*> rows() const;
    bool emptyStateShown() const;
    bool loadMoreShown() const;
    bool spinnerShown() const;
    bool fetchingMore() const { return nextPage_.isRunning(); }
    bool firstPageLoading() const { return firstPage_.isRunning(); }
    design::QuietScrollArea* scrollArea() const { return scroll_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyLiveEvent();
    void easeIn(QWidget* row, QWidget* analyze);
    void rebuildRows();
    void followCarList();
    void appendRows(std::size_t from);
    EventRow* makeRow(const FeedEvent& event);
    // The assistant's Analyze under a row while the server offers the assistant.
    QWidget* makeAnalyze(const FeedEvent& event);
    void syncState();

    AppModel& model_;
    PageContext& context_;
    AlertsFeed feed_;
    std::optional<std::int64_t> newestSeen_;
    std::string shownKey_;  // the filters the listed events answer
    QString loadError_;
    QString loadDetail_;
    design::StyledLabel* emptyTitle_;
    design::StyledLabel* emptyText_;
    design::TextLink* emptyDetails_;
    design::StyledLabel* emptyDetail_;
    NotifySetupCard* setupCard_ = nullptr;
    AlertFilterBar* filterBar_;
    design::StyledLabel* count_;
    QWidget* empty_;
    QVBoxLayout* rows_;
    design::QuietScrollArea* scroll_;
    AlertSpinner* spinner_;
    design::TextLink* loadMore_;
    TaskRunner firstPage_{this};
    TaskRunner nextPage_{this};
    RebuildWhenShown* rebuilds_ = nullptr;  // set before the first rebuild
    // What the rows show of the car list, as last heard: the cars' names and
    // whether the assistant is offered.
    std::vector<std::pair<std::string, std::string>> carNames_;
    bool analyzeOffered_ = false;
};

void registerAlertsPage(PageRegistry& registry);

}  // namespace qv::app::pages
