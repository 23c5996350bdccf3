#include "app/services/AccessLogModel.h"

#include <QDateTime>

#include "app/model/ErrorText.h"
#include "app/services/AccessServer.h"

namespace qv::app {

namespace {
constexpr double kMsPerDay = 86'400'000;
}

std::string AccessLogFilters::key() const {
    return query + "|" + ip + "|" + country + "|" + status + "|" + platform + "|" + std::to_string(days);
}

AccessLogQuery accessLogQuery(const AccessLogFilters& filters, double nowMs, std::optional<std::int64_t> before) {
    AccessLogQuery query;
    query.from = nowMs + filters.days * -kMsPerDay;
    query.to = nowMs;
    query.q = filters.query;
    query.ip = filters.ip;
    query.country = filters.country;
    query.status = filters.status;
    query.platform = filters.platform;
    query.before = before;
    query.limit = AccessLogModel::kPageSize;
    return query;
}

AccessLogModel::AccessLogModel(QObject* parent)
    : QObject(parent),
      clock_(&ownClock_),
      fetch_(&accessserver::fetchAccessLog),
      now_([] { return static_cast<double>(QDateTime::currentMSecsSinceEpoch()); }) {}

void AccessLogModel::setFilters(const AccessLogFilters& filters) {
    if (filters == filters_) return;
    const bool newKey = filters.key() != filters_.key();
    filters_ = filters;
    emit filtersChanged();
    if (newKey) schedule();
}

void AccessLogModel::start() { schedule(); }

void AccessLogModel::schedule() {
    // The key's previous task ends here, in its pause or in its request.
    if (pending_) clock_->cancel(*pending_);
    pending_ = clock_->after(kDebounceSeconds, [this] {
        pending_.reset();
        load(false);
    });
    keyed_.cancel();  // settles with the next load already waiting
}

void AccessLogModel::load(bool more, std::function<void()> done) {
    const std::uint64_t number = ++generation_;
    (more ? loadingMore_ : loading_) = true;
    const auto before = more && page_ ? page_->next : std::nullopt;
    const AccessLogQuery query = accessLogQuery(filters_, now_(), before);
    emit changed();
    auto work = [fetch = fetch_, query] { return fetch(query); };
    auto answered = [this, number, more](AccessLogPage answer) { applyAnswer(number, more, std::move(answer)); };
    auto failed = [this, number](std::exception_ptr error) {
        applyFailure(number, errorDescription(error, "The access log could not be loaded."));
    };
    // However the load ended: one without an answer (a session change
    // dropped it, or a new key called it off) that is still the newest,
    // with no load of a new key waiting, ends the running flags.
    const bool debounced = !more && !done;
    auto settled = [this, number, done = std::move(done)] {
        if (number == generation_ && !pending_ && (loading_ || loadingMore_)) {
            loading_ = loadingMore_ = false;
            emit changed();
        }
        if (done) done();
    };
    // The debounced first page dies with its key; a refresh or a next page
    // is the member's own and runs to its end.
    if (debounced)
        keyed_.start(std::move(work), std::move(answered), std::move(failed), std::move(settled));
    else
        others_.start(std::move(work), std::move(answered), std::move(failed), std::move(settled));
}

void AccessLogModel::present(AccessLogPage answer) { applyAnswer(++generation_, false, std::move(answer)); }

void AccessLogModel::presentFailure(const std::string& text) { applyFailure(++generation_, text); }

void AccessLogModel::applyAnswer(std::uint64_t number, bool more, AccessLogPage answer) {
    if (number != generation_) return;
    if (more) {
        rows_.insert(rows_.end(), answer.rows.begin(), answer.rows.end());
    } else {
        rows_ = answer.rows;
        ++firstPages_;
        if (answer.summary) summary_ = answer.summary;  // an answer without one keeps the last
    }
    answer.rows.clear();  // held once, in `rows_`
    answer.summary.reset();
    page_ = std::move(answer);
    error_.reset();
    loading_ = loadingMore_ = false;
    emit changed();
}

void AccessLogModel::applyFailure(std::uint64_t number, const std::string& text) {
    if (number != generation_) return;
    error_ = text;
    loading_ = loadingMore_ = false;
    emit changed();
}

}  // namespace qv::app
