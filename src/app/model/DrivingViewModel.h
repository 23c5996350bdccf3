#pragma once
// The driving view's own state: whether it is open, the brake light's flash
// (a stamp that counts presses while the car drives), the time of the newest
// telemetry frame it shows, and the key under which the driving probe runs.
//
// The probe key is "<window active>-<view open>-<car driving>": the probe
// restarts whenever it changes. The session model feeds the two conditions
// it owns (window active, car driving); the view sets `hudOpen`.

#include <QObject>
#include <string>

namespace qv::app {

class DrivingViewModel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool hudOpen() const { return hudOpen_; }
    int brakeFlashStamp() const { return brakeFlashStamp_; }
    bool brakeWasDown() const { return brakeWasDown_; }
    double frameTs() const { return frameTs_; }
    std::string probeKey() const;

    void setHudOpen(bool value);
    // A brake pedal reading; a press while the car drives flashes the light.
    void noteBrake(bool down, bool carDriving);
    // A telemetry frame at `ts` (ms); the frame time never moves back.
    void noteFrame(double ts);
    // The conditions of the probe key that the session model knows.
    void setProbeConditions(bool sceneActive, bool carDriving);
    // A new car or no session: the pedal of the old one is forgotten.
    void forgetBrake();

signals:
    void hudOpenChanged();
    void brakeFlashStampChanged();
    void brakeWasDownChanged();
    void frameTsChanged();
    void probeKeyChanged();

private:
    void setBrakeWasDown(bool value);

    bool hudOpen_ = false;
    int brakeFlashStamp_ = 0;
    bool brakeWasDown_ = false;
    double frameTs_ = 0;
    bool sceneActive_ = true;
    bool carDriving_ = false;
};

}  // namespace qv::app
