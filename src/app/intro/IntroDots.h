#pragma once
// The page dots: eight capsules, the page in view a 20-point ink capsule and
// the others 7-point dots. A change of page slides the long capsule over
// unless the bars are calm. They take no clicks; for assistive technology
// they are one adjustable element, "Page N of 8": its increase and decrease
// actions, its value and the arrow keys while it has focus ask for a page.

#include <QVariantAnimation>
#include <QWidget>

namespace qv::app::pages {

class IntroDots : public QWidget {
    Q_OBJECT
public:
    explicit IntroDots(QWidget* parent = nullptr);

    void setIndex(int index, bool animated);
    int index() const { return index_; }

    QSize sizeHint() const override;

signals:
    // The page the member asked for (not yet clamped).
    void pageRequested(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int index_ = 0;
    int from_ = 0;
    double progress_ = 1;
    QVariantAnimation motion_;
};

}  // namespace qv::app::pages
