#pragma once
// The instant a pointer marks on a time chart, shared by every chart that
// should follow it (the graphs page's charts move together). Absent: no
// cursor. Setting the value it already holds notifies nobody.

#include <QObject>
#include <optional>

namespace qv::design::charts {

class ChartCursor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    std::optional<double> date() const { return date_; }  // seconds since 1970
    void setDate(std::optional<double> date);

signals:
    void changed();

private:
    std::optional<double> date_;
};

}  // namespace qv::design::charts
