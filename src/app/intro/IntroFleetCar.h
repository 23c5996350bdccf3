#pragma once
// One of the intro's car pictures at a given width, cropped to the car: the
// height follows from the crop's aspect. It knows the car's outline (for the
// headlights around it) and brightens under a soft accent glow while the
// headlights ask for attention; the glow never moves the layout.

#include <QImage>
#include <QPainterPath>
#include <QWidget>

namespace qv::app::pages {

class IntroFleetCar : public QWidget {
    Q_OBJECT
public:
    IntroFleetCar(const QString& asset, double width, QWidget* parent = nullptr);

    void setAsset(const QString& asset);
    void setCarWidth(double width);
    void setAskGlow(bool glow);

    QString asset() const { return asset_; }
    bool askGlow() const { return askGlow_; }
    // The car's outline in unit coordinates of the frame; empty for a missing picture.
    const QPainterPath& hitPath() const { return hitPath_; }
    static double heightFor(double width);

    QSize sizeHint() const override;

signals:
    void hitPathChanged(const QPainterPath& path);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString asset_;
    double width_;
    bool askGlow_ = false;
    QImage picture_;
    QPainterPath hitPath_;
};

}  // namespace qv::app::pages
