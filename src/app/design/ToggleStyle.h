#pragma once
// The application's on/off switch: a capsule track with a sliding knob.
//
//   ( ●        )  off: knob at the leading end
//   (        ● )  on:  knob at the trailing end, track in ink
//   track 44 × 26, knob 21, inset 2.5; the hit area is at least 44 high.

#include <QAbstractButton>
#include <QVariantAnimation>

#include "app/design/Appearance.h"

namespace qv::design {

struct QuorvelToggleStyle {
    static constexpr QSizeF kTrack{44, 26};
    static constexpr qreal kKnob = 21;
    static constexpr qreal kKnobInset = 2.5;
    static constexpr qreal kMinimumHeight = 44;
    static constexpr double kSpringResponse = 0.22;

    // `position` runs from 0 (off) to 1 (on) while the knob slides; the
    // track cross-fades with it. `on` is the state the knob is heading to.
    static void paintSwitch(QPainter& painter, const QRectF& track, double position, bool on, Appearance appearance,
                            Scheme scheme);
    static QColor trackColor(bool on, Appearance appearance, Scheme scheme);
    static QColor knobColor(bool on, Appearance appearance, Scheme scheme);
};

// A checkable button drawn as the switch, with its label before it when
// `showsLabel`. A disabled toggle ignores clicks and looks the same.
class QuorvelToggle : public QAbstractButton {
    Q_OBJECT
public:
    explicit QuorvelToggle(const QString& label = {}, bool showsLabel = true, QWidget* parent = nullptr);

    bool showsLabel() const { return showsLabel_; }
    double knobPosition() const { return position_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // A value set from code moves the knob too, also while signals are
    // blocked (a page filling its controls sends nothing, yet shows them).
    void checkStateSet() override;

private:
    void animateTo(bool on);
    QRectF trackRect() const;

    bool showsLabel_;
    double position_ = 0;
    double from_ = 0;
    double target_ = 0;
    QVariantAnimation slide_;
};

}  // namespace qv::design
