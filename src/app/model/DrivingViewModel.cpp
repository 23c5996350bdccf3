#include "app/model/DrivingViewModel.h"

namespace qv::app {

std::string DrivingViewModel::probeKey() const {
    auto word = [](bool value) { return value ? "true" : "false"; };
    return std::string(word(sceneActive_)) + "-" + word(hudOpen_) + "-" + word(carDriving_);
}

void DrivingViewModel::setHudOpen(bool value) {
    if (hudOpen_ == value) return;
    hudOpen_ = value;
    emit hudOpenChanged();
    emit probeKeyChanged();
}

void DrivingViewModel::noteBrake(bool down, bool carDriving) {
    if (down == brakeWasDown_) return;
    setBrakeWasDown(down);
    if (!down || !carDriving) return;
    ++brakeFlashStamp_;
    emit brakeFlashStampChanged();
}

void DrivingViewModel::noteFrame(double ts) {
    if (ts <= frameTs_) return;
    frameTs_ = ts;
    emit frameTsChanged();
}

void DrivingViewModel::setProbeConditions(bool sceneActive, bool carDriving) {
    if (sceneActive_ == sceneActive && carDriving_ == carDriving) return;
    sceneActive_ = sceneActive;
    carDriving_ = carDriving;
    emit probeKeyChanged();
}

void DrivingViewModel::forgetBrake() { setBrakeWasDown(false); }

void DrivingViewModel::setBrakeWasDown(bool value) {
    if (brakeWasDown_ == value) return;
    brakeWasDown_ = value;
    emit brakeWasDownChanged();
}

}  // namespace qv::app
