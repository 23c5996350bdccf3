#pragma once
// The window's scene phases as the model follows them: active (the
// application is active), inactive (visible but not focused: nothing
// happens) and background (minimised or hidden).

#include <QObject>
#include <functional>

#include "core/store/SharedDestination.h"

namespace qv::app {

class AppModel;

enum class ScenePhase { active, inactive, background };

// What the return to the active phase needs beyond the model; each may be
// left empty (nothing happens at that step).
struct ActivationHooks {
    // Whether a send panel is open now: a handed-over place then waits.
    std::function<bool()> sendPanelOpen;
    // Opens the send panel for a place handed over by the share panel.
    std::function<void(const SharedDestination&)> openSendPanel;
    // Renews the push registration.
    std::function<void()> registerForPush;
};

class ScenePhases : public QObject {
    Q_OBJECT
public:
    explicit ScenePhases(AppModel* model, QObject* parent = nullptr);

    void setActivationHooks(ActivationHooks hooks) { hooks_ = std::move(hooks); }

    // The start routine: the model learns whether the scene is active, then starts.
    void start(ScenePhase initial);
    void setPhase(ScenePhase phase);
    ScenePhase phase() const { return phase_; }

private:
    void takeUpHandedOverPlace();
    bool mayRegisterForPush() const;

    AppModel* model_;
    ActivationHooks hooks_;
    ScenePhase phase_ = ScenePhase::inactive;
};

}  // namespace qv::app
