#pragma once
// "Delivery & automatic alerts": how the server's alerts reach the member —
// the channel, the lowest severity of automatic alerts (with the muted-alerts
// bar while it is off), a switch per car, the push devices, the e-mail
// digest — and, under them, the lines that tell how alerts reach this
// computer. Every choice is saved at once as a one-key patch.

#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "app/settings/CarSwitches.h"

class QVBoxLayout;

namespace qv::design {
class MuteBar;
class PopUpButton;
class QuorvelToggle;
}  // namespace qv::design

namespace qv::app::pages::settings {

struct SettingsCardContext;
class DeliveryFooter;
class PushDevicesBlock;
class SeverityHighlight;

class DeliveryCard : public QWidget {
    Q_OBJECT
public:
    DeliveryCard(SettingsCardContext& context, QWidget* parent = nullptr);

    // The member's changes, as the controls hand them on.
    void channelChosen(const std::string& value);
    void severityChosen(const std::string& value);
    void digestChosen(const std::string& value);
    void carAlertsChosen(const std::string& vin, bool on);

    design::PopUpButton* channelPicker() const { return channel_; }
    design::PopUpButton* severityPicker() const { return severity_; }
    design::PopUpButton* digestPicker() const { return digest_; }
    design::MuteBar* muteBar() const { return muteBar_; }
    SeverityHighlight* severityHighlight() const { return highlight_; }
    design::QuorvelToggle* carToggle(const std::string& vin) const;
    PushDevicesBlock* pushBlock() const { return push_; }
    DeliveryFooter* footer() const { return footer_; }

private:
    // The controls from the page's settings; sends nothing.
    void fill();
    void rebuildCars();
    void showCars();
    void syncMuteBar();

    SettingsCardContext& context_;
    design::MuteBar* muteBar_;
    design::PopUpButton* channel_;
    design::PopUpButton* severity_;
    design::PopUpButton* digest_;
    SeverityHighlight* highlight_;
    QWidget* cars_;
    QVBoxLayout* carRows_;
    std::map<std::string, design::QuorvelToggle*> carToggles_;
    std::vector<std::string> carVins_;
    PushDevicesBlock* push_;
    DeliveryFooter* footer_;

    std::string channelValue_;
    std::string severityValue_;
    std::string digestValue_;
    CarSwitchMap notifyCars_;
};

}  // namespace qv::app::pages::settings
