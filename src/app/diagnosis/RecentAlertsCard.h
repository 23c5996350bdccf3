#pragma once
// The "Recent alerts" card: a search, the category chips and the week's
// alerts as rows that open into their details, or the line that stands for
// them. It lives as long as the page, so that typing in its search keeps the
// field's focus while the list below it changes; a list equal to the shown
// one remakes no row.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/design/CardStyle.h"
#include "app/diagnosis/RecentAlerts.h"
#include "core/model/Car.h"

class QVBoxLayout;

namespace qv::design {
class QVCardTitle;
class SearchField;
}  // namespace qv::design

namespace qv::app::pages {

class RecentAlertsCard : public design::Card {
    Q_OBJECT
public:
    // What the member asks of the list; each is called once the event that asked has ended.
    struct Hooks {
        std::function<void(const QString&)> queryWritten;
        std::function<void(const std::string&)> categoryChosen;
        std::function<void(std::int64_t)> toggled;
        std::function<void()> retry;
        std::function<void(const AppEvent&)> analyze;
    };
    explicit RecentAlertsCard(Hooks hooks, QWidget* parent = nullptr);
    // With `analyze`, each row offers the assistant's "Analyze".
    void setList(const RecentAlerts& alerts, const std::vector<Vehicle>& cars, bool analyze);

private:
    // What the list shows, to tell an equal list from a new one.
    struct Look {
        std::string category;
        bool analyze = false;
        std::optional<RecentAlerts::EmptyLine> empty;
        std::vector<AppEvent> alerts;
        std::vector<std::string> agos;
        std::vector<bool> open;
        std::vector<std::vector<std::pair<std::string, std::string>>> details;  // of the open rows
        bool operator==(const Look&) const = default;
    };
    void build(const Look& look);

    Hooks hooks_;
    design::QVCardTitle* title_;
    design::SearchField* search_;
    QWidget* chips_;
    QVBoxLayout* list_;
    std::optional<Look> look_;
};

}  // namespace qv::app::pages
