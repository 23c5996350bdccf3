#pragma once
// Values that a page hands down to the design system's pieces inside it,
// kept as properties on an ancestor widget and read by walking up the
// parents (the nearest ancestor that sets a value wins):
// - page active: the page is the one on screen (default true);
// - flash scope: what the flashing values belong to, e.g. the selected car;
// - status strip: the edges and width of the vertical status strip;
// - chrome shows cars: the window's top bar offers the car choice, so pages
//   add no car picker or primary toolbar items of their own (default false);
// - bar insets: room to keep clear for a top or bottom bar (default 0; this
//   window has neither, so nothing sets them);
// - floating control: the part of a region that a control floating over its
//   pages covers (the assistant's pill), so that their scroll content can end
//   clear of it (default none). It does not reach past a window of its own.
// Apart from these, a page marks the widgets that a toast over its window
// must not cover (the sign-in page's footer links).
//
// MotionGate combines them with the widget's visibility, the window's scene
// and reduce motion into the one "live" flag that animations follow.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <typeinfo>
#include <vector>

namespace qv::design {

bool pageActive(const QWidget* widget);
void setPageActive(QWidget* page, bool active);

QString flashScope(const QWidget* widget);
void setFlashScope(QWidget* page, const QString& scope);

bool chromeShowsCars(const QWidget* widget);
void setChromeShowsCars(QWidget* region, bool shows);

int topBarInset(const QWidget* widget);
int bottomBarInset(const QWidget* widget);
void setBarInsets(QWidget* region, int top, int bottom);

// The floating control's rectangle in `widget`'s coordinates; empty when
// none floats over it.
QRect floatingControl(const QWidget* widget);
// `covered` in `region`'s coordinates; empty: no control floats over it now.
void setFloatingControl(QWidget* region, const QRect& covered);

// Marks `widget` as one a toast never covers: a toast that would stand over
// it while it shows rises above it.
void keepClearOfToasts(QWidget* widget);
// The places of the shown widgets so marked inside `host`, in its coordinates.
std::vector<QRect> keptClearOfToasts(const QWidget* host);

struct StatusStrip {
    Qt::Edges edges;
    int width = 0;
};
StatusStrip statusStrip(const QWidget* widget);
void setStatusStrip(QWidget* page, StatusStrip strip);
// The margins that keep content clear of the strip (none with no edges).
QMargins clearOfStatusStrip(StatusStrip strip);

// Announces changes of the values above to the pieces that follow them.
class Environment : public QObject {
    Q_OBJECT
public:
    static Environment& instance();
    // Tests and the gallery: whether the window's scene counts as active
    // (absent: the application is the active one).
    static void setSceneActiveForTesting(std::optional<bool> active);
    static bool sceneActive();

signals:
    void pageActiveChanged(QWidget* page);
    void flashScopeChanged(QWidget* page);
    void statusStripChanged(QWidget* page);
    void chromeShowsCarsChanged(QWidget* region);
    void barInsetsChanged(QWidget* region);
    void floatingControlChanged(QWidget* region);
    // A widget kept clear of toasts moved, changed size or showed.
    void toastClearanceChanged();
    void sceneActiveChanged();

private:
    Environment();
};

// live = the widget is visible, its page is active, the scene is active and
// motion is not reduced. Emits liveChanged when that flips. Its owner (the
// parent, or `owner` for a gate kept as a member) is the object whose slots
// hear it: a hide sent while the owner is destroyed is not passed on.
class MotionGate : public QObject {
    Q_OBJECT
public:
    explicit MotionGate(QWidget* widget, QObject* parent = nullptr, QObject* owner = nullptr);
    bool live() const { return live_; }
    // Re-reads every input (called on show and hide of the widget).
    void update();

signals:
    void liveChanged(bool live);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ownersBeingDestroyed() const;

    QPointer<QWidget> widget_;
    QPointer<QObject> owner_;
    // The classes of the widget and of the gate's owner once they were whole
    // (taken at the first show), to tell a hide sent from their destructors.
    const std::type_info* widgetClass_ = nullptr;
    const std::type_info* ownerClass_ = nullptr;
    bool live_ = false;
};

// Ambient motion (a pulse around a live dot, a charging orbit, a flowing
// line) says that something is happening. It runs while its state calls for
// it (`setWanted`) and the gate is live, and only for a hold after the thing
// it shows last changed (`renew`; coming on screen counts): then it rests on
// its still frame, so a page left open with nothing new costs nothing.
class AmbientHold : public QObject {
    Q_OBJECT
public:
    static constexpr int kHoldMs = 8000;

    explicit AmbientHold(QWidget* widget, QObject* parent = nullptr);
    void setWanted(bool wanted);
    // Something it shows changed: motion for a hold from now.
    void renew();
    bool running() const { return running_; }
    // Tests: the hold runs out now, as its timer would.
    void endHoldForTesting();

signals:
    void runningChanged(bool running);

private:
    void follow();

    MotionGate gate_;
    QTimer hold_;
    bool wanted_ = true;
    bool running_ = false;
};

}  // namespace qv::design
