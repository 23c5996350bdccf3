#pragma once
// The live power display of a driving car: a centre-zero power bar with its
// kW figure (regeneration grows left of the centre, drive power right) over
// a bar split by motor.
//
//   REGEN  (▓▓▓▓|        )  POWER   +12.5 kW
//   ┌ F   idle ┐┌ RL   +1.2 ┐┌ RR      35 ┐

#include <QFrame>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <optional>
#include <vector>

#include "app/kit/AuxPower.h"
#include "app/kit/PowerReadoutsModel.h"

class QHBoxLayout;

namespace qv::design {

class StyledLabel;

// The popover that estimates how the power not used by the motors splits.
class AuxBreakdownPopover : public QFrame {
    Q_OBJECT
public:
    AuxBreakdownPopover(const Aux& aux, const std::vector<MotorLane>& lanes, QWidget* parent = nullptr);
    static constexpr int kWidth = 268;

signals:
    void dismissed();

protected:
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// The kW figure with its dotted underline; hovering or clicking opens the breakdown.
class PowerFigure : public QWidget {
    Q_OBJECT
public:
    explicit PowerFigure(QWidget* parent = nullptr);
    void setState(std::optional<double> power, std::optional<Aux> aux, bool onAccent, bool big);
    QSize sizeHint() const override;
    QString text() const { return text_; }
    bool popoverOpen() const { return state_.open; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void follow();
    QFont figureFont() const;

    bool stateSet_ = false;  // a reading was shown: the same again changes nothing
    std::optional<double> power_;
    std::optional<Aux> aux_;
    bool onAccent_ = false;
    bool big_ = false;
    QString text_;
    AuxPopoverState state_;
    QPointer<AuxBreakdownPopover> popover_;  // a popup: it deletes itself once closed
};

class PowerBar : public QWidget {
    Q_OBJECT
public:
    explicit PowerBar(QWidget* parent = nullptr);
    void setState(std::optional<double> power, double scale, bool onAccent, std::optional<Aux> aux, bool big);
    PowerFigure* figure() const { return figure_; }

private:
    class Track;
    Track* track_ = nullptr;
    PowerFigure* figure_ = nullptr;
    QHBoxLayout* row_ = nullptr;
    StyledLabel* regen_ = nullptr;
    StyledLabel* powerCaption_ = nullptr;
    bool onAccent_ = false;
    bool big_ = false;
};

class MotorSplitBar : public QWidget {
    Q_OBJECT
public:
    explicit MotorSplitBar(QWidget* parent = nullptr);
    void setState(std::vector<MotorSegment> segments, bool onAccent, bool big);
    QSize sizeHint() const override { return {260, big_ ? 40 : 30}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool stateSet_ = false;
    std::vector<MotorSegment> segments_;
    std::vector<double> shownShares_;
    bool onAccent_ = false;
    bool big_ = false;
    QVariantAnimation motion_;
};

class DriveBars : public QWidget {
    Q_OBJECT
public:
    explicit DriveBars(QWidget* parent = nullptr);
    void setState(std::optional<double> power, double scale, const Latest* latest, bool onAccent,
                  std::optional<Aux> aux, bool big);
    PowerBar* powerBar() const { return powerBar_; }
    MotorSplitBar* splitBar() const { return splitBar_; }

private:
    PowerBar* powerBar_ = nullptr;
    MotorSplitBar* splitBar_ = nullptr;
};

}  // namespace qv::design
