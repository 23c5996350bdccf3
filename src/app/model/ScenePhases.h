#pragma once
// The window's scene phases as the model follows them: active (the
// application is active), inactive (visible but not focused: nothing
// happens) and background (minimised or hidden).

#include <QObject>

namespace qv::app {

class AppModel;

enum class ScenePhase { active, inactive, background };

class ScenePhases : public QObject {
    Q_OBJECT
public:
    explicit ScenePhases(AppModel* model, QObject* parent = nullptr);

    // The start routine: the model learns whether the scene is active, then starts.
    void start(ScenePhase initial);
    void setPhase(ScenePhase phase);
    ScenePhase phase() const { return phase_; }

private:
    AppModel* model_;
    ScenePhase phase_ = ScenePhase::inactive;
};

}  // namespace qv::app
