#pragma once
// The "Driving now" card: where the live data comes from, the speed with gear
// and compass point, the live tiles, the live map, the destination with its
// progress and charge on arrival, and the drive so far, and a "Full screen"
// button that asks for the driving view. Fed with plain texts made by the
// model's `liveDriveCardData`; the dashboard and the drives page both show it.
//
// Every colour and font is taken from the appearance at paint time, and no
// part of the card is an opaque widget: what lies under it is painted first,
// so a page fading in over another never shows the old page through it.

#include <QWidget>
#include <optional>
#include <vector>

#include "app/mapview/LiveDriveMap.h"
#include "app/mapview/LiveDriveRules.h"

class QAbstractButton;
class QBoxLayout;
class QGridLayout;
class QVBoxLayout;

namespace qv::design {

class DrivingBadge;
class ElidedLabel;
class StyledLabel;

struct LiveTile {
    int id = 0;
    QString value;
    QString label;
    QString unit;  // empty: none
    bool regen = false;
    bool operator==(const LiveTile&) const = default;
};

// The charge on arrival, in the server's words: "Arriving with " + charge,
// then the drain and where the figure comes from.
struct LiveArrival {
    std::optional<double> percent;  // absent: the car has not reported it
    QString charge;                 // "54%"
    QString drain;                  // "  · uses 12%", or empty
    QString source;                 // "  estimated from this drive" or "  from the car"
    bool operator==(const LiveArrival&) const = default;
};

struct LiveDestination {
    QString name;
    QString traffic;                 // "+4 min traffic", or empty
    std::optional<double> progress;  // 0…1 of the route done
    QString minutes;                 // "12 min away", or empty
    QString distance;                // "8.4 km", or empty
    LiveArrival arrival;
    bool operator==(const LiveDestination&) const = default;
};

struct LiveDriveCardData {
    QString source;  // "LIVE" or "POLLING"
    QString speed;
    QString speedUnit;
    QString caption;  // "D · NE"
    std::vector<LiveTile> tiles;
    LiveDriveMapData map;
    std::optional<LiveDestination> destination;  // absent: the placeholder line
    std::vector<QString> driveLines;
    bool operator==(const LiveDriveCardData&) const = default;
};

inline constexpr const char* kNoDestinationText =
    "No destination set \u2014 set one in the car and the route appears here.";
inline constexpr const char* kNoArrivalText =
    "Arrival charge appears once the car reports it, or after a mile or so of driving.";

// The arrival line as one text, with where its charge and its quieter parts lie.
struct ArrivalLine {
    QString text;
    int chargeStart = 0, chargeLength = 0;  // bold, in the primary ink
    int quietStart = 0, quietLength = 0;    // the drain and the source, muted
    int sourceStart = 0;                    // from here on the smaller size
};
ArrivalLine arrivalLine(const LiveArrival& arrival);

class LiveDriveCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMapHeight = 260;

    explicit LiveDriveCard(QWidget* parent = nullptr, MapViewFactory factory = defaultMapViewFactory());

    void setData(const LiveDriveCardData& data);
    const LiveDriveCardData& data() const { return data_; }
    LiveDriveMap* map() const { return map_; }
    DrivingBadge* badge() const { return badge_; }
    // The "Full screen" button where the arrangement shows it.
    QAbstractButton* fullScreenButton() const;
    // The texts as shown, for tests: the speed, the destination's name (cut
    // to its line when long), the arrival line and the placeholder.
    QString speedText() const;
    QString destinationText() const;
    QString arrivalText() const;
    bool placeholderShown() const;

    // How the readout and tiles are lined up at the current width.
    std::optional<LiveReadoutArrangement> arrangement() const { return arranged_; }
    QSize minimumSizeHint() const override;

signals:
    void fullScreenRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    void rebuildTiles();

    LiveDriveCardData data_;
    bool hasData_ = false;  // `data_` was shown once
    DrivingBadge* badge_;
    StyledLabel* source_;
    StyledLabel* speed_;
    StyledLabel* speedUnit_;
    StyledLabel* caption_;
    QBoxLayout* readout_;
    QWidget* speedBox_;
    QWidget* tileGrid_;
    QGridLayout* tiles_;
    std::vector<QWidget*> cells_;  // the grid's places, tiles first, then fillers
    // One button in each place the arrangements put it; only one shows.
    QAbstractButton* fullScreenBeside_;  // right of the tiles
    QAbstractButton* fullScreenBelow_;   // under the readout and tiles
    std::optional<LiveReadoutArrangement> arranged_;
    LiveDriveMap* map_;
    QWidget* destinationBox_;
    ElidedLabel* destinationName_;
    StyledLabel* traffic_;
    QWidget* progress_;
    StyledLabel* minutes_;
    StyledLabel* distance_;
    QWidget* arrival_;
    StyledLabel* placeholder_;
    StyledLabel* driveLines_;
};

}  // namespace qv::design
