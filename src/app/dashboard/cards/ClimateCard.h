#pragma once
// The dashboard's climate card: cabin and outside readouts, the airflow
// line, climate details, the set-point dial with its step buttons, the six
// climate chips, the seat levels and the Anti Mold row. It follows the
// car's latest values by itself; commands leave through the dashboard.

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/dashboard/cards/CardMakers.h"
#include "app/dashboard/cards/ClimateCardModel.h"

class QVBoxLayout;

namespace qv::app::pages {

class ClimateDial;
class SparkStrip;

class ClimateCard : public QWidget {
    Q_OBJECT
public:
    ClimateCard(DashCardHost host, QWidget* parent = nullptr);

    ClimateDial* dial() const { return dial_; }
    std::optional<SeatMode> seatMode() const { return mode_; }
    void setSeatMode(SeatMode mode);
    // An Anti Mold request runs for the selected car.
    bool antiMoldBusy() const;
    SparkStrip* insideTrend() const { return trend_; }
    void runOrStopAntiMold(bool running);
    void setAntiMoldEnabled(bool enabled);

private:
    // Everything the card's widgets are made from: a reading that leaves it
    // as it was leaves the widgets too.
    struct Shown {
        std::optional<std::string> vin;
        std::string inside;
        std::string outside;
        bool airFlowing = false;
        bool control = false;
        bool fahrenheit = false;
        std::vector<ClimateDetail> details;
        std::optional<double> setPoint;  // while the dial shows
        std::vector<ClimateChip> chips;
        bool seatPicker = false;
        bool seatVentilation = false;
        std::vector<ClimateSeatTile> frontSeats;
        std::vector<ClimateSeatTile> rearSeats;
        std::string seatHint;
        std::optional<std::string> antiMold;  // the row's subtitle
        bool antiMoldAuto = false;
        bool antiMoldBusy = false;
        bool operator==(const Shown&) const = default;
    };
    Shown shownNow() const;
    void followModel();
    void rebuild();
    void step(int direction);
    QWidget* buildStatus();
    QWidget* buildDetails();
    QWidget* buildChips();
    QWidget* buildSeats();
    QWidget* buildAntiMold();
    void refreshTrend();
    // A cabin temperature (°C) in the member's unit, as the trend reads it out.
    QString cabinTemperatureText(double celsius) const;

    DashCardHost host_;
    QVBoxLayout* column_;
    ClimateDial* dial_ = nullptr;
    std::optional<double> dialShown_;
    std::optional<SeatMode> mode_;
    // The busy state the Anti Mold row was built with; absent: no row.
    std::optional<bool> antiMoldShownBusy_;
    std::optional<Shown> shown_;
    // Kept across the card's redraws, so that a scrub on it survives a reading.
    SparkStrip* trend_ = nullptr;
};

}  // namespace qv::app::pages
