#pragma once
// The Controls page's header: the selected car's photo with its headlights,
// and beside it (or below it, when narrow) the kicker in "space", the car's
// name, its status badges and, while it sleeps, the hint that a command wakes
// it. The page keeps one hero across its rebuilds, so the photo is loaded
// once per car rather than on every change of the car's readings.

#include <QWidget>
#include <string>

class QBoxLayout;
class QVBoxLayout;

namespace qv::design {
class CarHeadlights;
}

namespace qv::app {
class AppModel;
class CarPhoto;
}  // namespace qv::app

namespace qv::app::pages {

// The hero's breakpoints, each taken on the width the page gives it.
struct HeroArrangement {
    bool wide = false;
    int spacing = 6;
    double photoBand = 0;  // the photo's least height
};
HeroArrangement heroArrangement(double heroWidth);

class ControlsHero : public QWidget {
    Q_OBJECT
public:
    ControlsHero(AppModel& model, bool fahrenheit, QWidget* parent = nullptr);

    // Reads the selected car and its readings again.
    void refresh(bool fahrenheit);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void arrange();
    void rebuildTitle(bool fahrenheit);
    // What the title shows, as a key (see ShownKey).
    std::string titleShown(bool fahrenheit) const;

    AppModel& model_;
    QBoxLayout* row_;
    QWidget* photoBox_;
    QVBoxLayout* photoColumn_;
    QWidget* titleColumn_ = nullptr;
    std::string titleShown_;
    CarPhoto* photo_ = nullptr;
    design::CarHeadlights* lights_ = nullptr;
    int arrangedFor_ = -1;
};

}  // namespace qv::app::pages
