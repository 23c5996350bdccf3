#pragma once
// The keyboard focus ring of every control. Installed once on the
// application, it draws a ring in the accent just outside the control that
// has the focus, following the control's corners, while the member works
// with the keyboard: any key press shows it, a press of the mouse hides it
// until the next key. Controls that show their focus themselves (a text
// field inside a ringed well) say so and get none. A scroll area, which
// frames a whole page or sheet, never wears it: it keeps the focus only so
// that the keys scroll it.
//
//    ╭──────────────╮   2 wide, 2 outside the control's edge,
//   ╭│   control    │╮  the control's radius + 2
//   ╰╰──────────────╯╯

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace qv::design {

class FocusRingOverlay;

class FocusRing : public QObject {
    Q_OBJECT
public:
    static constexpr qreal kWidth = 2;
    static constexpr qreal kGap = 2;
    static constexpr qreal kDefaultRadius = 7;

    // Installs the one ring on the application (again: nothing happens).
    static FocusRing& install();
    // The installed ring; null before `install`.
    static FocusRing* installed();

    // The corner radius of a control, where it is not the default; a
    // negative radius means a circle or capsule (half the shorter side).
    static void setRadius(QWidget* control, qreal radius);
    // The control paints its shape inside its rectangle by these margins (a
    // capsule with room above and below): the ring follows the shape.
    static void setInsets(QWidget* control, const QMargins& insets);
    // The room a ring takes outside its control, on each side.
    static int outset();
    // The control draws its own focus (no ring from here).
    static void setDrawsOwnFocus(QWidget* control, bool draws = true);

    // The control that wears the ring now; null while none does.
    QWidget* target() const;
    // The ring's outer rectangle in the target window's coordinates.
    QRect ringRect() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FocusRing();
    void follow();
    void place();
    void watchChain(QWidget* control);
    void unwatchChain();

    bool keyboard_ = false;
    QPointer<QWidget> target_;
    QList<QPointer<QWidget>> watched_;
    QPointer<FocusRingOverlay> overlay_;
};

}  // namespace qv::design
