#pragma once
// The amber border that draws the eye to the severity picker when the
// muted-alerts bar's "Choose a level" is pressed: it fades in around the
// picker and out again after 1.2 s.
//
//   ┌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌┐   4 pt border, radius 8, amber at 0.5,
//   ╎ Automatic alert …  [⌄] ╎   4 pt outside the picker on every side
//   └╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌╌┘

#include <QVariantAnimation>
#include <QWidget>

namespace qv::app::pages::settings {

class SeverityHighlight : public QWidget {
    Q_OBJECT
public:
    // Holds `content`, with room for the border around it.
    explicit SeverityHighlight(QWidget* content, QWidget* parent = nullptr);

    void flash();
    bool flashing() const { return flashing_; }
    double borderOpacity() const { return opacity_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fadeTo(bool on);

    bool flashing_ = false;
    double opacity_ = 0;  // of the border's 0.5
    QVariantAnimation fade_;
    int generation_ = 0;  // a newer flash outlives the older one's timer
};

}  // namespace qv::app::pages::settings
