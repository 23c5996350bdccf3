#pragma once
// The thermal map's legend: the four tones' swatches and the limits under
// which pack and motors are fine; on two lines when one is too narrow.

#include <QColor>
#include <QWidget>

#include "app/diagnosis/DiagnosisReadings.h"

namespace qv::app::pages {

// The colour of a temperature's tone, on the map and in its legend.
QColor thermalToneColor(TempTone tone);

class ThermalLegend : public QWidget {
    Q_OBJECT
public:
    ThermalLegend(QString limits, QWidget* parent = nullptr);
    void setLimits(QString limits);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    qreal swatchesWidth() const;
    QString limits_;
};

}  // namespace qv::app::pages
