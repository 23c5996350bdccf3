#pragma once
// The "Driving now" badge of the live card: a small accent dot and the words
// in capitals. The dot breathes between full and 0.35 opacity, 0.8 s each
// way, while motion is live (card shown, page active, window active, motion
// allowed) and for a hold after the last new reading (`renew`); otherwise it
// stands at full opacity. Only the dot is painted again while it breathes.

#include <QStaticText>
#include <QWidget>

#include "app/mapview/PulseLoop.h"

namespace qv::design {

class AmbientHold;

class DrivingBadge : public QWidget {
    Q_OBJECT
public:
    static constexpr double kDimOpacity = 0.35;
    static constexpr int kHalfPulseMs = 800;
    static constexpr int kVisibleSteps = 12;  // of the breath's depth

    explicit DrivingBadge(QWidget* parent = nullptr);

    bool pulsing() const { return pulse_.running(); }
    const PulseLoop& pulse() const { return pulse_; }
    // A new reading arrived: breathe for a while longer.
    void renew();
    AmbientHold& motion() { return *motion_; }
    double dotOpacity() const { return dotOpacity_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setLive(bool live);
    QFont face() const;
    QRectF dotRect() const;
    QRectF wordsRect() const;

    AmbientHold* motion_;
    PulseLoop pulse_;
    double dotOpacity_ = 1;
    QStaticText words_;
};

}  // namespace qv::design
