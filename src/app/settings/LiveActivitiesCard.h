#pragma once
// "Live Activities": which activities the member's phones show while a car
// drives or charges, and for which cars. These are settings of the server
// that serve its phone users; a change shows at once, is saved as a patch of
// its one key, and turns back when the save fails. One save at a time: the
// card is disabled while one runs and until the settings have loaded.

#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "app/settings/LiveActivityChoices.h"

class QVBoxLayout;

namespace qv::design {
class QuorvelToggle;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages::settings {

struct SettingsCardContext;

class LiveActivitiesCard : public QWidget {
    Q_OBJECT
public:
    LiveActivitiesCard(SettingsCardContext& context, QWidget* parent = nullptr);

    // Applies a patch of one key at once and saves it; dropped while the
    // settings have not loaded or another save runs.
    void save(const std::map<std::string, JSONValue>& patch);

    const LiveActivityChoices& choices() const { return choices_; }
    bool saving() const { return saving_; }
    design::QuorvelToggle* drivingToggle() const { return driving_; }
    design::QuorvelToggle* chargingToggle() const { return charging_; }
    design::QuorvelToggle* carToggle(const std::string& vin) const;
    bool emptyNoteShown() const;

private:
    void fill();
    void rebuildCars();
    void show();

    SettingsCardContext& context_;
    LiveActivityChoices choices_;
    bool saving_ = false;
    design::QuorvelToggle* driving_;
    design::QuorvelToggle* charging_;
    QVBoxLayout* carRows_;
    std::map<std::string, design::QuorvelToggle*> carToggles_;
    std::vector<std::string> carVins_;
    design::StyledLabel* empty_;
    design::StyledLabel* savingLine_;
};

}  // namespace qv::app::pages::settings
