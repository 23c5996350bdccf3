#pragma once
// A vertical scroll area in the design's own look: no stock scroll bar and
// no frame, its backgrounds clear so the surface behind shows, and a thin
// rounded indicator over the right edge while the content is taller than
// the view. The indicator can be dragged; the wheel, the keyboard and the
// focus moving into hidden rows scroll as in any scroll area.
//
// Where a control floats over the lower part of the view (the assistant's
// pill, `design/Environment.h`), the content ends with room for it below
// its own bottom margin, so that its last rows scroll clear of the control;
// over the upper part, the content starts with room for it above its own top
// margin, so that its title and first rows lie clear of it at the top; a
// scroll area inside another one leaves that to the outer one.
//
// What the member looks at stays in place while rows above it come and go
// or the view moves in its window (`ScrollAnchor`), again left to the outer
// area where one holds another.
//
//   ┌──────────────┐
//   │ row        ▐ │  indicator: 3 wide, 3 from the edge, its length the
//   │ row        ▐ │  visible share of the content (at least 24)
//   │ row          │
//   └──────────────┘

#include <QScrollArea>

namespace qv::design {

class ScrollAnchor;
class ScrollIndicator;

class QuietScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit QuietScrollArea(QWidget* content, QWidget* parent = nullptr);

    // Whether the content is taller than the view (the indicator shows).
    bool overflows() const;
    // Where the indicator is drawn, in the area's coordinates; empty without overflow.
    QRect indicatorRect() const;
    // Fits the content to the view again; runs by itself after the content's
    // least size changed.
    void refit();
    // Rebuilt rows settle their heights through posted layout requests, and
    // meanwhile the view would clamp its position to the shorter content: it
    // takes `position` back once they have, in this turn and the next.
    void keepPosition(int position);
    // A position kept is still to be taken back in the next turn.
    bool keepingPosition() const { return keepsPending_ > 0; }
    // The room added below the content for a floating control; 0 without one.
    int floatingRoom() const { return floatingRoom_; }
    // The room added above the content for a floating control; 0 without one.
    int floatingRoomAbove() const { return floatingRoomAbove_; }
    // What keeps the view in place; made the first time it is asked for or
    // the area shows outside another scroll area.
    ScrollAnchor* anchor();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeIndicator();
    void followFloatingControl();
    bool insideAnotherScrollArea() const;

    ScrollIndicator* indicator_;
    ScrollAnchor* anchor_ = nullptr;
    int keepsPending_ = 0;
    int floatingRoom_ = 0;
    int floatingRoomAbove_ = 0;
    bool settingRoom_ = false;
};

}  // namespace qv::design
