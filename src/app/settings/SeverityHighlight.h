#pragma once
// The amber border that draws the eye to the severity picker when the
// muted-alerts bar's "Choose a level" is pressed: it fades in around the
// picker's row and out again after 1.2 s. It lies over the row without
// taking clicks, so the row keeps its place in line with the others.
//
//   ┌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌┐   4 pt border, radius 8, amber at 0.5,
//   ╎ Automatic alert …  [⌄] ╎   4 pt outside the row on every side
//   └╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌┘

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace qv::app::pages::settings {

class SeverityHighlight : public QWidget {
    Q_OBJECT
public:
    static constexpr int kOutset = 4;

    // Follows `target`, a child of `parent`.
    SeverityHighlight(QWidget* target, QWidget* parent);

    void flash();
    bool flashing() const { return flashing_; }
    double borderOpacity() const { return opacity_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    void fadeTo(bool on);

    QPointer<QWidget> target_;
    bool flashing_ = false;
    double opacity_ = 0;  // of the border's 0.5
    QVariantAnimation fade_;
    int generation_ = 0;  // a newer flash outlives the older one's timer
};

}  // namespace qv::app::pages::settings
