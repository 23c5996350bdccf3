#pragma once
// The scroll area of an intro page: no frame and no scroll bars, the backdrop
// showing through. It fills the page it is made in.
//
// Without bars a page taller than its window would hide its last choices
// with nothing to say they are there: while more of the page lies below, a
// cue at the foot of the view fades the page out into the backdrop and
// points down; a click on it brings the rest up.
//
//   │  … the last line in view …           │
//   │░░░░░░░░░░░░░░░ fade ░░░░░░░░░░░░░░░░░│  kCueHeight
//   └──────────────────⌄───────────────────┘

#include <QAbstractButton>
#include <QScrollArea>

namespace qv::app::pages {

class IntroScrollCue : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kCueHeight = 40;
    static constexpr int kChevron = 16;

    explicit IntroScrollCue(QScrollArea* area);

    // Whether more of the page lies below the view.
    bool moreBelow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    void scrollOn();

    QScrollArea* area_;
};

QScrollArea* fillWithIntroScroll(QWidget* page);

}  // namespace qv::app::pages
