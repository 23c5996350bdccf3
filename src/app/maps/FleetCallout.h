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
//
// A new reading of the same car changes its texts in place; the age moves on
// with the clock while the card is shown, also when no reading comes.

#include <QTimer>
#include <QWidget>
#include <functional>

#include "app/maps/FleetRules.h"

class QVBoxLayout;

namespace qv::design {
class MapLinkButton;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages {

class FleetCallout : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 232;
    // `nowMs`: the clock the age is told by, in ms since 1970 (tests move it).
    FleetCallout(const FleetMapCar& car, const QString& line, std::function<double()> nowMs,
                 std::function<void()> close, std::function<void()> select, QWidget* parent = nullptr);
    const std::string& vin() const { return vin_; }
    // The same car read again: only the texts that changed are set.
    void setCar(const FleetMapCar& car, const QString& line);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showAge();
    void setDirections(const geo::Coordinate& place);

    std::string vin_;
    std::function<double()> nowMs_;
    std::optional<double> seenAt_;
    QVBoxLayout* column_;
    design::StyledLabel* name_;
    design::StyledLabel* line_;
    design::StyledLabel* seen_;
    design::MapLinkButton* directions_ = nullptr;
    std::optional<geo::Coordinate> directionsTo_;
    QTimer ageTicks_;
};

}  // namespace qv::app::pages
