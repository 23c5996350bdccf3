#pragma once
// The drive sheet (one drive's figures and its recorded route) and the trip
// sheet (the trip's figures, its legs, rename and split). Both are sheets of
// the window; work they start writes back only while the sheet still exists.

#include <QWidget>
#include <functional>
#include <optional>

#include "app/drives/TripChangeAnswer.h"
#include "app/kit/Sheet.h"
#include "app/model/DriveList.h"
#include "app/model/Tasks.h"
#include "core/fields/FieldUnits.h"

class QAbstractButton;
class QVBoxLayout;

namespace qv::design {
class ElidedLabel;
class FailureNote;
struct RouteDrawing;
class RouteDrawingView;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages {

class DriveSheet : public design::SheetSurface {
    Q_OBJECT
public:
    DriveSheet(const Drive& drive, std::optional<double> packKwh, const fields::UnitPreferences& units,
               QWidget* parent = nullptr);
    static DriveSheet* open(QWidget* page, const Drive& drive, std::optional<double> packKwh,
                            const fields::UnitPreferences& units);
    // Fetches the drive's samples and shows its route; a failure says so
    // over the route with a Retry.
    void loadRoute();
    // Shows a finished drawing or a failed load as a load would (the
    // gallery's pictures).
    void showRoute(const design::RouteDrawing& drawing);
    void showFailure(const QString& reason);
    const design::RouteDrawingView* route() const { return route_; }
    const design::FailureNote* failure() const { return failure_; }
    QString statusText() const;  // why the route is missing, or ""
    // Adds "Replay this drive" beside the link to the end; `replay` opens the replay.
    void offerReplay(std::function<void()> replay);
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void doneRequested();

private:
    Drive drive_;
    design::RouteDrawingView* route_;
    design::FailureNote* failure_;
    TaskRunner routeLoad_{this};
};

class TripSheet : public design::SheetSurface {
    Q_OBJECT
public:
    // `change`: a new name (as typed), or none to split the trip; the opener
    // runs it and calls `answered` on the main thread with the server's answer.
    using Change = std::function<void(const Trip&, std::optional<std::string> name, TripChangeDone answered)>;
    TripSheet(const Trip& trip, std::optional<double> packKwh, const fields::UnitPreferences& units, bool editable,
              Change change, QWidget* parent = nullptr);
    static TripSheet* open(QWidget* page, const Trip& trip, std::optional<double> packKwh,
                           const fields::UnitPreferences& units, bool editable, Change change);
    // Fetches every leg's samples in turn, each thinned to its share, and
    // shows the whole route; a leg that fails adds nothing.
    void loadRoute();
    void showRoute(const design::RouteDrawing& drawing);
    const design::RouteDrawingView* route() const { return route_; }
    QString statusText() const;  // which legs' routes are missing, or ""

    // The member's Save in the rename dialog and the split button. The sheet
    // stays while the server is asked; a rename shows the answered name, a
    // split closes the sheet once it is done, a failure keeps it as it was.
    void rename(const std::string& typed);
    void split();
    bool working() const { return working_; }
    // The page read its drives again (after a change whose answer never
    // came): the sheet shows the trip as the server holds it now.
    void follow(const Trip& trip);
    // The trip's name as the sheet shows it: the last answer, else the legs'.
    std::optional<std::string> currentName() const;
    // The name line of the header ("" when the trip has none).
    QString titleText() const;
    // The header's figures as shown: label, value.
    const std::vector<std::pair<QString, QString>>& summaryFigures() const { return summary_; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void doneRequested();
    // A leg was clicked: the page opens its drive sheet over this one.
    void legOpened(const Drive& leg);

private:
    void askName();
    void setWorking(bool working);
    void showName();

    Trip trip_;
    Change change_;
    bool working_ = false;
    std::optional<std::string> renamedTo_;  // the server's answer; empty: no name
    design::StyledLabel* name_ = nullptr;
    std::vector<std::pair<QString, QString>> summary_;
    QAbstractButton* renameButton_ = nullptr;
    QAbstractButton* splitButton_ = nullptr;
    design::RouteDrawingView* route_;
    design::StyledLabel* status_;
    TaskRunner routeLoad_{this};
};

}  // namespace qv::app::pages
