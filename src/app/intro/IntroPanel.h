#pragma once
// A rounded panel of the intro's own pages (the comfort card, a permission
// card, the plan list): the card fill in a rounded rectangle, with the
// hairline border drawn inside it when asked. Lay its content out in it.

#include <QWidget>

namespace qv::app::pages {

class IntroPanel : public QWidget {
    Q_OBJECT
public:
    IntroPanel(qreal radius, bool bordered, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal radius_;
    bool bordered_;
};

}  // namespace qv::app::pages
