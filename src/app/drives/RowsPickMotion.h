#pragma once
// Moves the drives list's rows from their look before a change of the picks
// to their look after it, on the change's spring while motion is live. A
// rebuild of the rows is one pass: `begin`, `place` for each row shown, `end`.

#include <QObject>
#include <QPointer>
#include <QVariantAnimation>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/design/Motion.h"
#include "app/drives/PickMotion.h"

class QWidget;

namespace qv::design {
class MotionGate;
}

namespace qv::app::pages {

class DriveRow;

class RowsPickMotion : public QObject {
    Q_OBJECT
public:
    // Motion is live while `page` shows and motion is allowed.
    explicit RowsPickMotion(QWidget* page);

    // Stops a running motion; `change`, the change the rows are laid for (none: they jump).
    void begin(std::optional<PickChange> change);
    // The row shown for the entry `id`, with its new look set.
    void place(const std::string& id, DriveRow* row);
    // Starts the motion of the rows whose look changed.
    void end();

    bool running() const { return motion_.state() == QAbstractAnimation::Running; }
    // Holds the running motion at `progress` (the gallery's pictures of a motion in flight).
    void hold(double progress);

private:
    void show(double progress);

    struct MovingRow {
        QPointer<DriveRow> row;
        PickLook from;
    };
    design::MotionGate* gate_;
    std::optional<design::motion::Curve> spring_;  // of the pass under way
    std::map<std::string, PickLook> looks_;        // each entry's look after the last pass
    std::map<std::string, PickLook> placed_;       // the looks of the pass under way
    std::vector<MovingRow> moving_;
    design::motion::Curve curve_;
    QVariantAnimation motion_;
};

}  // namespace qv::app::pages
