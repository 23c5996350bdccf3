#pragma once
// A saved place in the automations page's list: its name and where it is,
// its radius at the end; a click edits it. Names and addresses of any
// length keep to the row's width.

#include <QAbstractButton>

#include "core/model/Automation.h"

namespace qv::app::pages {

class PlaceRow : public QAbstractButton {
    Q_OBJECT
public:
    PlaceRow(const Place& place, QWidget* parent = nullptr);
    const Place& place() const { return place_; }

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    Place place_;
};

}  // namespace qv::app::pages
