#pragma once
// Ohmie's mark: the sparkles symbol at a font size, in the ink it is given.

#include <QWidget>
#include <functional>

#include "app/design/Colors.h"

namespace qv::app::pages::assistant {

class AIGlyph : public QWidget {
    Q_OBJECT
public:
    AIGlyph(qreal size, std::function<design::Color()> ink, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    static void paint(QPainter& painter, const QRectF& rect, const QColor& ink);
    static qreal side(qreal size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal size_;
    std::function<design::Color()> ink_;
};

}  // namespace qv::app::pages::assistant
