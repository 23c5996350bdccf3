#pragma once
// "Access log": the server's requests, one row per minute per address,
// account and page. Filters by text, address, country, status class, device
// and range load the first page 0.3 s after the last change; the summary
// shows four totals and the eight busiest addresses (a click filters by one);
// "Load 100 more" appends the next page by the server's cursor.

#include "app/access/AccessLook.h"
#include "app/services/AccessLogModel.h"
#include "app/shared/AdminPageFrame.h"

class QVBoxLayout;

namespace qv::design {
class PopUpButton;
class QVBtn;
class SearchField;
}  // namespace qv::design

namespace qv::app::pages {

class AccessLogPage : public AdminPageFrame {
    Q_OBJECT
public:
    static constexpr AdminPageName kName{"Access log", "list.bullet"};

    explicit AccessLogPage(PageContext& context, QWidget* parent = nullptr);

    AccessLogModel& log() { return log_; }
    // The page came on screen (or a refresh): the debounced first load, or
    // (with `done`) a load at once that calls it when it ended.
    void load(std::function<void()> done = {});

    // What the page shows, for tests.
    QString statusLineText() const;
    QString rowsHeader() const;
    QStringList topAddresses() const;
    int shownRows() const;
    QStringList shownRequests() const;  // "GET /api/…", top to bottom
    bool moreShown() const;
    design::QVBtn* moreButton() const { return more_; }
    design::SearchField* search() const { return search_; }
    // A click on an address, in the summary or a row.
    void filterByAddress(const QString& ip);

private:
    void buildFilters();
    void buildSummary();
    void buildRows();
    void showState();
    void showSummary();
    void showRows();
    void showCountries();
    void edit(const std::function<void(AccessLogFilters&)>& change);

    AccessLogModel log_{this};
    design::SearchField* search_ = nullptr;
    design::PopUpButton* range_ = nullptr;
    design::PopUpButton* country_ = nullptr;
    design::PopUpButton* status_ = nullptr;
    design::PopUpButton* device_ = nullptr;
    QWidget* ipRow_ = nullptr;
    design::StyledLabel* ipText_ = nullptr;
    QWidget* summarySection_ = nullptr;
    QVBoxLayout* summary_ = nullptr;
    design::StyledLabel* rowsTitle_ = nullptr;
    design::StyledLabel* statusLine_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    int renderedRows_ = 0;
    std::uint64_t renderedFirstPage_ = 0;  // the model's first page the rows show
    design::QVBtn* more_ = nullptr;
    bool started_ = false;
};

}  // namespace qv::app::pages
