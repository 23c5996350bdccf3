#pragma once
// The alerts page's filter card: the search field, the range, the car (with
// two cars or more), and chips for the event kinds and severities. Range, car
// and chips change the filter at once; the search text after a short pause.

#include <QTimer>
#include <QWidget>
#include <vector>

#include "core/model/Car.h"
#include "core/model/EventFeedFilter.h"

namespace qv::design {
class PopUpButton;
class QVChip;
class SearchField;
class Segment;
}  // namespace qv::design

namespace qv::app::pages {

class AlertFilterBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSearchPauseMs = 350;

    explicit AlertFilterBar(QWidget* parent = nullptr);

    const EventFeedFilter& filter() const { return filter_; }
    // Shows the car picker only with two cars or more; a chosen car stays chosen.
    void setCars(const std::vector<Vehicle>& cars);
    // A search handed to the page: replaces the text and reloads after the pause.
    void seedQuery(const QString& text);

    design::SearchField* searchField() const { return search_; }
    design::Segment* rangePicker() const { return range_; }
    design::PopUpButton* carPicker() const { return car_; }
    const std::vector<design::QVChip*>& kindChips() const { return kindChips_; }
    const std::vector<design::QVChip*>& severityChips() const { return severityChips_; }
    bool searchPending() const { return searchPause_.isActive(); }

signals:
    // Range, car, kind or severity changed: the page's load key changed.
    void filterChanged();
    // The search text settled: reload with it.
    void searchSettled();

private:
    void toggle(std::set<std::string>& set, const std::string& value);
    void syncChips();

    EventFeedFilter filter_;
    design::SearchField* search_;
    design::Segment* range_;
    design::PopUpButton* car_;
    std::vector<design::QVChip*> kindChips_;
    std::vector<design::QVChip*> severityChips_;
    QTimer searchPause_;
};

}  // namespace qv::app::pages
