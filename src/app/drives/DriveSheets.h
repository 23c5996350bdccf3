#pragma once
// The drive sheet (one drive's figures and its recorded route) and the trip
// sheet (the trip's figures, its legs, rename and split). Both are sheets of
// the window; work they start writes back only while the sheet still exists.

#include <QWidget>
#include <functional>
#include <optional>

#include "app/model/DriveList.h"
#include "app/model/Tasks.h"
#include "core/fields/FieldUnits.h"

class QVBoxLayout;

namespace qv::app::pages {

class DriveSheet : public QWidget {
    Q_OBJECT
public:
    DriveSheet(const Drive& drive, std::optional<double> packKwh, const fields::UnitPreferences& units,
               QWidget* parent = nullptr);
    static DriveSheet* open(QWidget* page, const Drive& drive, std::optional<double> packKwh,
                            const fields::UnitPreferences& units);
    // Fetches the drive's samples and shows its route.
    void loadRoute();
    bool routeShown() const { return routeShown_; }
    // Adds "Replay this drive" under the route; `replay` opens the replay.
    void offerReplay(std::function<void()> replay);
    QString statusText() const;

signals:
    void doneRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Drive drive_;
    QVBoxLayout* routeSlot_;
    QVBoxLayout* actions_;
    QWidget* status_;
    bool routeShown_ = false;
    TaskRunner route_{this};
};

class TripSheet : public QWidget {
    Q_OBJECT
public:
    // `change`: a new name (as typed), or none to split the trip.
    using Change = std::function<void(const Trip&, std::optional<std::string> name)>;
    TripSheet(const Trip& trip, std::optional<double> packKwh, const fields::UnitPreferences& units, bool editable,
              Change change, QWidget* parent = nullptr);
    static TripSheet* open(QWidget* page, const Trip& trip, std::optional<double> packKwh,
                           const fields::UnitPreferences& units, bool editable, Change change);

signals:
    void doneRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qv::app::pages
