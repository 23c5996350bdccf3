#pragma once
// The soft shadow under the floating "Ohmie" pill, in a widget of its own
// beside the pill: it lets the pointer through, so that only the drawn pill
// takes clicks and the rows under its shadow stay within reach.

#include <QWidget>

namespace qv::app::pages::assistant {

class AIAskShadow : public QWidget {
    Q_OBJECT
public:
    explicit AIAskShadow(QWidget* parent = nullptr);
    // The room the shadow takes around the pill.
    static QMargins room();

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qv::app::pages::assistant
