#pragma once
// The floating "Ohmie" pill: the mark and the name on the ink capsule, with
// a soft shadow below. A click opens or closes the assistant; the host moves
// it when it is dragged.

#include <QAbstractButton>

namespace qv::app::pages::assistant {

class AIAskButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit AIAskButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // The capsule inside the widget (the rest is room for its shadow).
    QRectF capsule() const;
    // The room kept around the capsule for its shadow.
    static QMargins shadowRoom();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

}  // namespace qv::app::pages::assistant
