#pragma once
// The "Driving now" card: where the live data comes from, the speed with gear
// and compass point, the live tiles, the live map, the destination with its
// progress and the drive so far, and a "Full screen" button that asks for
// the driving view. Fed with plain texts made by the model's
// `liveDriveCardData`; the dashboard and the drives page both show it.

#include <QWidget>
#include <optional>
#include <vector>

#include "app/mapview/LiveDriveMap.h"
#include "app/mapview/LiveDriveRules.h"

class QAbstractButton;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace qv::design {

class DrivingBadge;

struct LiveTile {
    int id = 0;
    QString value;
    QString label;
    QString unit;  // empty: none
    bool regen = false;
    bool operator==(const LiveTile&) const = default;
};

struct LiveDestination {
    QString name;
    QString traffic;                 // "+4 min traffic", or empty
    std::optional<double> progress;  // 0…1 of the route done
    QString minutes;                 // "12 min away", or empty
    QString distance;                // "8.4 km", or empty
    QString arrival;                 // "Arrive with 54%", or the placeholder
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

    // How the readout and tiles are lined up at the current width.
    std::optional<LiveReadoutArrangement> arrangement() const { return arranged_; }

signals:
    void fullScreenRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    void rebuildTiles();

    LiveDriveCardData data_;
    DrivingBadge* badge_;
    QLabel* source_;
    QLabel* speed_;
    QLabel* speedUnit_;
    QLabel* caption_;
    QBoxLayout* readout_;
    QWidget* speedBox_;
    QGridLayout* tiles_;
    struct TileCell {
        QWidget* cell = nullptr;
        QLabel* figure = nullptr;
        QLabel* label = nullptr;
    };
    std::vector<TileCell> tileCells_;
    // One button in each place the arrangements put it; only one shows.
    QAbstractButton* fullScreenBeside_;  // right of the tiles
    QAbstractButton* fullScreenBelow_;   // under the readout and tiles
    std::optional<LiveReadoutArrangement> arranged_;
    LiveDriveMap* map_;
    QWidget* destinationBox_;
    QLabel* destinationName_;
    QLabel* traffic_;
    QWidget* progress_;
    QLabel* meta_;
    QLabel* arrival_;
    QLabel* placeholder_;
    QLabel* driveLines_;
};

}  // namespace qv::design
