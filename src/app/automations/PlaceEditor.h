#pragma once
// The sheet that adds, edits or removes a saved place: its name, a position
// found by address (the server's geocoder, asked 0.4 s after the last
// keystroke), typed as coordinates or taken from the car, and a radius.

#include <QTimer>
#include <optional>

#include "app/automations/AutomationsLook.h"
#include "app/automations/PlaceForm.h"
#include "app/model/Tasks.h"

class QVBoxLayout;

namespace qv::app {
class AppModel;
}

namespace qv::app::pages {

class PlaceEditor : public design::Sheet {
    Q_OBJECT
public:
    static constexpr int kSearchDelayMs = 400;

    PlaceEditor(AppModel& model, std::optional<Place> place, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }
    QLineEdit* queryField() const { return query_; }
    QLineEdit* latField() const { return lat_; }
    QLineEdit* lonField() const { return lon_; }
    design::Stepper* radiusStepper() const { return radius_; }
    bool canSave() const;
    bool changed() const;
    QString searchStatus() const;
    QString note() const;
    // Why the typed latitude or longitude is refused; empty when it is not.
    QString latitudeNote() const;
    QString longitudeNote() const;
    // A save or a removal is on its way.
    bool busy() const { return !actions_.isIdle(); }
    QStringList resultTitles() const;
    void pick(std::size_t index);
    void useCarPosition();
    bool carPositionOffered() const;
    // Runs the search now (as Return does).
    void submitSearch();
    void save();
    void askToRemove();

signals:
    void saved();
    // A save or removal got no answer in time: the server may still make it.
    void outcomeUnknown();

private:
    // A failed save or removal, in its alert.
    void failed(std::exception_ptr error);
    PlaceFormState form() const;
    void search(bool submitted);
    void rebuildResults();
    void sync();
    void finished();
    std::optional<Coordinates> carPosition() const;

    AppModel& model_;
    std::optional<Place> place_;
    QLineEdit* name_;
    QLineEdit* query_;
    QLineEdit* lat_;
    QLineEdit* lon_;
    design::Stepper* radius_;
    QVBoxLayout* results_;
    design::StyledLabel* status_;
    design::StyledLabel* note_;
    design::StyledLabel* latNote_;
    design::StyledLabel* lonNote_;
    QWidget* carButton_;
    std::vector<GeocodeResult> hits_;
    std::optional<GeocodeResult> picked_;
    SearchStatus searchState_;
    std::string pendingQuery_;
    QTimer debounce_;
    std::string initial_;
    TaskRunner lookup_{this};
    // A save and a removal are actions of their own: neither cancels the
    // other, and the sheet closes once both ended.
    TaskGroup actions_{this};
};

}  // namespace qv::app::pages
