#pragma once
// The "Driving now" badge of the live card: a small accent dot and the words
// in capitals. The dot breathes between full and 0.35 opacity, 0.8 s each
// way, while motion is live (card shown, page active, window active, motion
// allowed); otherwise it stands at full opacity.

#include <QVariantAnimation>
#include <QWidget>

namespace qv::design {

class MotionGate;

class DrivingBadge : public QWidget {
    Q_OBJECT
public:
    static constexpr double kDimOpacity = 0.35;
    static constexpr int kHalfPulseMs = 800;

    explicit DrivingBadge(QWidget* parent = nullptr);

    bool pulsing() const { return pulse_.state() == QAbstractAnimation::Running; }
    double dotOpacity() const { return dotOpacity_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setLive(bool live);
    QFont face() const;

    MotionGate* gate_;
    QVariantAnimation pulse_;
    double dotOpacity_ = 1;
};

}  // namespace qv::design
