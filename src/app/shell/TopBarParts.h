#pragma once
// The top bar's own controls: the car chip and the search button.
//
//   car chip:       ╭──────────────────╮   6 above and below
//                   │ 14 ● 8 Name   14 │   capsule 32 high, ink when selected
//                   ╰──────────────────╯   the dot a grey ring while offline
//   search button:  36 × 28, a magnifying glass in ink on the card fill

#include <QAbstractButton>

#include "core/model/Car.h"

namespace qv::app::shell {

class CarChip : public QAbstractButton {
    Q_OBJECT
public:
    explicit CarChip(const Vehicle& car, QWidget* parent = nullptr);

    const std::string& vin() const { return vin_; }
    // Name and state; the look of the dot and the label follow.
    void setCar(const Vehicle& car);
    // A selected chip reads as checked to accessibility.
    void setSelected(bool selected);
    bool selected() const { return isChecked(); }
    // Offline the car's state is not known: the dot loses its live colour.
    void setOffline(bool offline);
    bool offline() const { return offline_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The model owns the selection: a click never toggles the chip itself.
    void nextCheckState() override {}

private:
    std::string vin_;
    std::optional<std::string> state_;
    bool offline_ = false;
};

class SearchButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr const char* kHelp = "Search values, alerts, charges and drives (Ctrl+K)";

    explicit SearchButton(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {36, 28}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qv::app::shell
