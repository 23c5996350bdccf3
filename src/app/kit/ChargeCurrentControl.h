#pragma once
// Picks the AC charging current in whole amps: a stepper, preset chips and
// the power the choice gives. The page owns the value; the control reports
// each newly accepted current through `ampsChanged` (and `setAmps`).
//
//   CHARGING CURRENT                 was 16 A
//   [ − ]   20 A · about 14 kW  [ + ]
//   (8 A) (16 A) (24 A) (Max · 32 A)

#include <QAbstractButton>
#include <QWidget>
#include <optional>

class QLabel;

namespace qv::design {
class StyledLabel;
}

namespace qv::design {

class FlowLayout;

// A square step button with its symbol; 35 % opacity while it cannot move the value.
class StepButton : public QAbstractButton {
    Q_OBJECT
public:
    StepButton(QString symbol, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
};

class ChargeCurrentControl : public QWidget {
    Q_OBJECT
public:
    explicit ChargeCurrentControl(QWidget* parent = nullptr);

    // Sets every input at once; `amps` is the page's value.
    void setState(double amps, std::optional<double> car, double ceiling, std::optional<double> kwPerAmp);
    double amps() const { return amps_; }

    // The one way a new current is chosen: rounded, held to the range, and
    // reported only when it differs.
    void request(double requested);

signals:
    void ampsChanged(double amps);

private:
    void refresh();
    void rebuildPresets();

    double amps_ = 0;
    std::optional<double> car_;
    double ceiling_ = 32;
    std::optional<double> kwPerAmp_;
    double presetsFor_ = -1;

    design::StyledLabel* subtitle_ = nullptr;
    StepButton* less_ = nullptr;
    StepButton* more_ = nullptr;
    QLabel* figure_ = nullptr;
    QWidget* presets_ = nullptr;
    FlowLayout* presetLayout_ = nullptr;
};

}  // namespace qv::design
