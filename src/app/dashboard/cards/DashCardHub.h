#pragma once
// What the dashboard's cards get from their page: the model, the quick
// controls' values, the side data of the selected car, the command gate and
// the page's actions. Cards observe the model's signals and this hub's, so
// they follow the readings without the page rebuilding them.

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/fields/FieldUnits.h"
#include "core/model/Battery.h"
#include "core/model/Car.h"
#include "core/model/Latest.h"
#include "core/model/SideData.h"

namespace qv::app {
class AppModel;
}

namespace qv::app::pages {

class QuickControls;

class DashCardHub : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> canSendCommands;
        std::function<void(double percent)> commitChargeLimit;
        std::function<void(double amps)> commitChargeAmps;
        std::function<void(double celsius)> commitCabinTemp;
        std::function<void(const std::string& command, std::map<std::string, JSONValue> arguments,
                           std::optional<std::string> label)>
            send;
        // Opens a page of the window by its id ("drives", "charges").
        std::function<void(const QString& page)> openPage;
        // Opens the settings at a section ("antimold").
        std::function<void(const QString& anchor)> openSettings;
    };

    DashCardHub(AppModel& model, QuickControls* quick, Hooks hooks, QObject* parent = nullptr);

    AppModel& model() const { return model_; }
    // The page's quick controls; absent where no page owns them (the gallery).
    QuickControls* quick() const { return quick_; }
    const Hooks& hooks() const { return hooks_; }
    bool canSendCommands() const { return hooks_.canSendCommands && hooks_.canSendCommands(); }

    // The model's values for the selected car, as the builders read them.
    const Latest* latest() const;
    const BatteryHealth* battery() const;
    std::optional<Vehicle> selectedCar() const;
    fields::UnitPreferences units() const;
    double nowMs() const;

    // The side data, only while it is the selected car's.
    const SideData* side() const;
    void setSide(const SideData& side);
    // A quick control's value moved (a drag, a commit, the car's own value).
    void announceControls() { emit controlsChanged(); }

signals:
    void sideChanged();
    void controlsChanged();

private:
    AppModel& model_;
    QuickControls* quick_;
    Hooks hooks_;
    std::optional<SideData> side_;
};

}  // namespace qv::app::pages
