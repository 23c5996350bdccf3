#pragma once
// The assistant's small painted buttons: a source chip ("[2] Charging
// guide"), a suggested reply (a capsule, or a box of two lines for a car),
// and the confirmation card's confirm and cancel capsules. Each measures its
// own text and paints its own shape; the whole shape takes the click.

#include <QAbstractButton>
#include <QVariantAnimation>
#include <functional>

#include "app/design/Colors.h"
#include "app/design/Environment.h"
#include "app/design/TextStyles.h"

namespace qv::app::pages::assistant {

class AssistantChip : public QAbstractButton {
    Q_OBJECT
public:
    struct Look {
        std::function<design::TextStyle()> style;
        std::function<design::Color()> ink;
        std::function<design::Color()> fill;  // none: no fill
        std::function<design::Color()> edge;  // none: no edge
        QMarginsF padding;
        std::function<qreal(qreal height)> radius;  // none: a capsule
        // A second, quieter line (a car's detail).
        QString detail;
        std::function<QFont()> detailFont;
        std::function<design::Color()> detailInk;
        qreal minimumWidth = 0;
        qreal minimumHeight = 0;
        bool leading = false;  // text against the leading edge, not centred
        qreal disabledOpacity = 0.45;
        // A change between enabled and disabled fades (ease-in-out) over
        // this many seconds while motion is live; 0: at once.
        double enableSeconds = 0;
    };
    AssistantChip(const QString& text, Look look, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The opacity it is drawn at now.
    qreal drawnOpacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString text_;
    Look look_;
    design::MotionGate gate_;
    QVariantAnimation fade_;
    qreal fadeFrom_ = 1;
    qreal opacity_ = 1;
};

}  // namespace qv::app::pages::assistant
