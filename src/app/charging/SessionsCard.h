#pragma once
// The charges page's list of sessions: its title with the count, the status
// (loading, failed with Retry, empty with a longer period to try), the rows
// up to the cap and the row that shows 120 more.

#include <functional>
#include <vector>

#include "app/design/CardStyle.h"
#include "core/model/ChargingHistory.h"

class QVBoxLayout;

namespace qv::design {
class QVCardTitle;
class QVBtn;
class SkeletonCard;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages {

class SessionRow;

class SessionsCard : public design::Card {
    Q_OBJECT
public:
    static constexpr int kRowStep = 120;

    enum class Status { rows, loading, failed, empty };

    // `distance`: miles as the member's distance text.
    explicit SessionsCard(std::function<QString(double miles)> distance, QWidget* parent = nullptr);

    // The sessions shown and what to say when there are none.
    void show(const std::vector<ChargeSessionFull>& sessions, Status status, const std::string& preset,
              const std::string& query);
    void resetCap() { cap_ = kRowStep; }
    // The load a Retry asked for has settled: the button is free again.
    void retrySettled();

    Status status() const { return status_; }
    int rowCount() const;
    SessionRow* row(int index) const;
    bool showMoreShown() const;
    QString showMoreText() const;
    void showMore();
    QString statusText() const;
    // "Last tried at …" while the load has failed: when that failure came.
    QString triedText() const;
    design::QVBtn* retryButton() const { return retry_; }

signals:
    void sessionPicked(const ChargeSessionFull& session);
    void retryRequested();
    void presetRequested(const QString& preset);

private:
    void rebuildRows();
    void retry();
    void setRetrying(bool retrying);
    void stampTried();

    std::function<QString(double)> distance_;
    std::vector<ChargeSessionFull> sessions_;
    Status status_ = Status::loading;
    int cap_ = kRowStep;
    std::string preset_;
    std::string query_;
    design::QVCardTitle* title_;
    design::SkeletonCard* skeleton_;
    QWidget* failed_;
    design::StyledLabel* tried_;
    design::QVBtn* retry_;
    bool retrying_ = false;
    QWidget* empty_;
    design::StyledLabel* emptyTitle_;
    design::StyledLabel* emptyHint_;
    design::QVBtn* emptyButton_;
    QString emptyTarget_;
    QVBoxLayout* rows_;
    design::QVBtn* more_;
};

}  // namespace qv::app::pages
