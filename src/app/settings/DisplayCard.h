#pragma once
// The "Display" section: the appearance, which the whole window follows at
// once, and the units — a preset, or each unit on its own under "Custom".
// Unit changes wait 0.3 s for further ones and go out as one patch; filling
// the pickers from the server sends nothing.

#include <QWidget>

#include "app/settings/UnitPresets.h"

namespace qv::design {
class PopUpButton;
}

namespace qv::app {
class AppModel;
}

namespace qv::app::pages {

namespace settings {
struct SettingsCardContext;
class SettingsState;
class SettingsSaver;
}  // namespace settings

class DisplayCard : public QWidget {
    Q_OBJECT
public:
    DisplayCard(settings::SettingsCardContext& context, QWidget* parent = nullptr);

    design::PopUpButton* appearancePicker() const { return appearance_; }
    design::PopUpButton* presetPicker() const { return preset_; }
    design::PopUpButton* distancePicker() const { return distance_; }
    design::PopUpButton* temperaturePicker() const { return temperature_; }
    design::PopUpButton* pressurePicker() const { return pressure_; }
    const UnitSelection& units() const { return units_; }
    bool customShown() const;

private:
    void refill();
    void showUnits();
    void presetChosen(const QString& preset);
    void unitsChosen(const UnitSelection& next);

    AppModel& model_;
    settings::SettingsState& state_;
    settings::SettingsSaver& saver_;
    design::PopUpButton* appearance_;
    design::PopUpButton* preset_;
    design::PopUpButton* distance_;
    design::PopUpButton* temperature_;
    design::PopUpButton* pressure_;
    QWidget* customRows_;
    UnitSelection units_;
    QString presetShown_ = QString::fromLatin1(kPresetImperial);
};

}  // namespace qv::app::pages
