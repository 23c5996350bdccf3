#pragma once
// A see-through layer of an illustration that paints what it is given, so
// that an illustration can stack painted pieces between its child widgets.
// It takes no clicks.

#include <QPainter>
#include <QWidget>
#include <functional>

namespace qv::app::pages {

class IntroLayer : public QWidget {
    Q_OBJECT
public:
    using Paint = std::function<void(QPainter&, const QRectF&)>;
    IntroLayer(Paint paint, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Paint paint_;
};

}  // namespace qv::app::pages
