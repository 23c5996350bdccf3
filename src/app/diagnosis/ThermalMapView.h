#pragma once
// The thermal map: the car's shell in the tones of its pack and motors, with
// a plate of figures on each. New figures count from the shown ones; figures
// that read as the shown ones change nothing.

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/diagnosis/ThermalReading.h"

class QVariantAnimation;

namespace qv::app::pages {

class ThermalMapView : public QWidget {
    Q_OBJECT
public:
    explicit ThermalMapView(QWidget* parent = nullptr);
    // With `animate`, the plates count from the figures shown to the new ones.
    void setReading(ThermalReading reading, std::function<std::string(double)> temperature, bool animate = false);
    // Whether the plates count towards new figures now.
    bool counting() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ThermalReading shown() const;

    ThermalReading reading_;
    std::optional<ThermalReading> from_;
    std::function<std::string(double)> temperature_;
    double changeMs_ = 0;
    QVariantAnimation* change_;
    std::vector<std::string> paintedFigures_;  // the plates' texts as last painted
    bool set_ = false;                         // a reading was shown
};

}  // namespace qv::app::pages
