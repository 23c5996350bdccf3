#pragma once
// The access log as its page shows it: the filters, the rows received since
// the last first page, the summary, the running flags and the error.
//
// A change of the filters (their key) loads the first page 0.3 s after the
// last change; a change within that pause starts the wait again, so typing
// asks the server once. Every load takes the next generation number and only
// the newest may write: a slow older answer, or a next page that arrives after
// a newer first page was asked for, changes nothing. Next pages (100 rows,
// by the server's cursor) are appended; the summary comes from first pages.

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/model/DelayClock.h"
#include "app/model/Tasks.h"
#include "core/model/AccessLog.h"
#include "core/net/EndpointRecords.h"

namespace qv::app {

struct AccessLogFilters {
    std::string query;
    std::string ip;
    std::string country;
    std::string status;    // "", "2", "3", "4" or "5"
    std::string platform;  // "" for any device
    int days = 7;

    // The identity of the debounced load: the filters, not what they brought.
    std::string key() const;
    bool operator==(const AccessLogFilters&) const = default;
};

// The request of one load: the range ends at `nowMs`; texts go as typed,
// empty ones are left out by the call.
AccessLogQuery accessLogQuery(const AccessLogFilters& filters, double nowMs, std::optional<std::int64_t> before);

class AccessLogModel : public QObject {
    Q_OBJECT
public:
    static constexpr double kDebounceSeconds = 0.3;
    static constexpr std::int64_t kPageSize = 100;

    using Fetch = std::function<AccessLogPage(const AccessLogQuery&)>;

    explicit AccessLogModel(QObject* parent = nullptr);

    // Tests step time, read a fake server and fix the clock's now.
    void setClock(DelayClock& clock) { clock_ = &clock; }
    void setFetch(Fetch fetch) { fetch_ = std::move(fetch); }
    void setNow(std::function<double()> now) { now_ = std::move(now); }

    const AccessLogFilters& filters() const { return filters_; }
    // A new key waits 0.3 s, then loads the first page; the same key does nothing.
    void setFilters(const AccessLogFilters& filters);
    // The page came on screen: its first load, after the same pause.
    void start();

    // Loads now: the first page, or (`more`) the one after the last page
    // received. `done` runs when this load's answer or failure was applied or
    // dropped.
    void load(bool more, std::function<void()> done = {});

    // Shows an answer, or a failure, as the newest load would (pictures).
    void present(AccessLogPage answer);
    void presentFailure(const std::string& text);

    const std::optional<AccessLogPage>& page() const { return page_; }
    const std::vector<AccessLogRow>& rows() const { return rows_; }
    const std::optional<AccessLogSummary>& summary() const { return summary_; }
    bool loading() const { return loading_; }
    bool loadingMore() const { return loadingMore_; }
    const std::optional<std::string>& error() const { return error_; }
    std::uint64_t generation() const { return generation_; }
    // How many first pages were applied: a new one replaces every row, even
    // when it starts with the same row as the last.
    std::uint64_t firstPages() const { return firstPages_; }
    bool hasMore() const { return page_ && page_->more.value_or(false); }

signals:
    void filtersChanged();
    void changed();

private:
    void schedule();
    void applyAnswer(std::uint64_t number, bool more, AccessLogPage answer);
    void applyFailure(std::uint64_t number, const std::string& text);

    DelayClock* clock_;
    TimerDelayClock ownClock_{this};
    Fetch fetch_;
    std::function<double()> now_;
    AccessLogFilters filters_;
    std::optional<std::uint64_t> pending_;  // the debounce's timer
    std::optional<AccessLogPage> page_;
    std::vector<AccessLogRow> rows_;
    std::optional<AccessLogSummary> summary_;
    bool loading_ = false;
    bool loadingMore_ = false;
    std::optional<std::string> error_;
    std::uint64_t generation_ = 0;
    std::uint64_t firstPages_ = 0;
    TaskRunner keyed_{this};  // the debounced load; a new key cancels it
    TaskGroup others_{this};  // refreshes and next pages
};

}  // namespace qv::app
