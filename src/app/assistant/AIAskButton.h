#pragma once
// The floating "Ohmie" pill: the mark and the name on the ink capsule. The
// widget is the capsule and takes the pointer only inside its rounded shape;
// its shadow is a widget of its own (`AIAskShadow`). A click opens or closes
// the assistant; the host moves it when it is dragged.

#include <QAbstractButton>
#include <QPainterPath>

namespace qv::app::pages::assistant {

class AIAskButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit AIAskButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // The capsule, in the widget's coordinates.
    QRectF capsule() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QPainterPath shape() const;
};

}  // namespace qv::app::pages::assistant
