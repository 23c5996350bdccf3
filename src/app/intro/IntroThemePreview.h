#pragma once
// One theme of the theme page as a small card in that theme's own colours:
// a scene with the car (and stars for "space"), a status row and the name in
// the theme's face. It looks the same under every appearance; a click on it
// chooses the theme.
//
//   ┌─────────────────────┐
//   │ • PARKED          ○ │  scene 92 high (30 at least in a low page): glow, car 0.94 W, 7 down
//   │       [car]         │
//   │ ▮ 82%   Ready to go │  status row
//   │ Name                │  name block, ≥ 65 high, ink at 0.045
//   │ detail              │
//   └─────────────────────┘  radius 18; border accent 2 selected, else ink 0.12

#include <QAbstractButton>

#include "app/design/intro/IntroColors.h"

namespace qv::app::pages {

class IntroThemePreview : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qreal kSceneHeight = 92;
    // The lowest the scene goes where the page is short of room: the car
    // still shows whole, smaller.
    static constexpr qreal kLeastSceneHeight = 30;

    IntroThemePreview(design::intro::ThemeChoice choice, QWidget* parent = nullptr);

    // Kept within kLeastSceneHeight…kSceneHeight.
    void setSceneHeight(qreal height);
    qreal sceneHeight() const { return scene_; }

    void setSelected(bool selected);
    bool selected() const { return selected_; }
    const design::intro::ThemeChoice& choice() const { return choice_; }

    // The star field's dots as fractions of the scene (the "space" card's only).
    static QPointF starAt(int index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    design::intro::ThemeChoice choice_;
    bool selected_ = false;
    qreal scene_ = kSceneHeight;
};

}  // namespace qv::app::pages
