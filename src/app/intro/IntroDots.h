#pragma once
// The page dots: eight capsules, the page in view a 20-point ink capsule and
// the others 7-point dots. A change of page slides the long capsule over
// unless the bars are calm. They take no clicks; for accessibility they are
// one element, "Page N of 8".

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int index_ = 0;
    int from_ = 0;
    double progress_ = 1;
    QVariantAnimation motion_;
};

}  // namespace qv::app::pages
