#pragma once
// The switch between the road map and satellite imagery, bound to the stored
// style. It is shown only while imagery is configured: with one base map
// there is nothing to switch.

#include <QWidget>

namespace qv::design {

class MapStyleToggle : public QWidget {
    Q_OBJECT
public:
    explicit MapStyleToggle(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF segmentRect(int index) const;
    void refresh();
};

}  // namespace qv::design
