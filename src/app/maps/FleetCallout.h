#pragma once
// The card over a tapped car: its name with a close button, the status
// line, how long ago its position was seen, directions to it in an outside
// map service and "Select this car".
//
//   ╭──────────────────────────────╮
//   │ Model Y                    × │
//   │ online · 81% · 48 km/h · NE  │
//   │ seen 3m ago                  │
//   │ (➤ Take me to the car)       │
//   │ [Select this car]            │
//   ╰──────────────┬───────────────╯   its bottom centre on the car's marker

#include <QWidget>
#include <functional>

#include "app/maps/FleetRules.h"

namespace qv::app::pages {

class FleetCallout : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 232;
    FleetCallout(const FleetMapCar& car, const QString& line, std::function<void()> close, std::function<void()> select,
                 QWidget* parent = nullptr);
    const std::string& vin() const { return vin_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string vin_;
};

}  // namespace qv::app::pages
