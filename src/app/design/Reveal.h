#pragma once
// A block that comes and goes with motion. Coming, its height opens from
// nothing to the content's height while the content fades in, and, with
// `FadeFromTop`, slides down from the block's top edge; going, the reverse,
// after which the block hides and takes no room. Under reduce motion it
// comes and goes at once. The layout around it follows its height on every
// frame, so what lies below moves smoothly instead of jumping.
//
//   openness 0 ……… 1
//   ┌─────────────┐  ← the block, as high as openness × content
//   │ ▒ content ▒ │    (content moved up by (1 − openness) × its height)
//   └─────────────┘

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include "app/design/Motion.h"
#include "app/design/WornEffect.h"

namespace qv::design {

class Reveal : public QWidget {
    Q_OBJECT
public:
    enum class Entry { Fade, FadeFromTop };

    Reveal(QWidget* content, Entry entry, QWidget* parent = nullptr);

    // Where the block is going; animated along the curve unless motion is
    // reduced or the block is not on screen.
    void setShown(bool shown, motion::Curve curve);
    void setShownAtOnce(bool shown);
    bool shown() const { return shown_; }
    bool moving() const { return animation_.state() == QAbstractAnimation::Running; }
    // 0 closed … 1 open, as it is drawn now.
    double openness() const { return openness_; }
    QWidget* content() const { return content_; }
    // The height the block takes now (the layout's answer for the width).
    int currentHeight() const;
    // Tests: the running animation.
    QVariantAnimation& animation() { return animation_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setOpenness(double openness);
    int contentHeight(int width) const;
    void placeContent();

    QWidget* content_;
    Entry entry_;
    bool shown_ = true;
    double openness_ = 1;
    double from_ = 1;
    motion::Curve curve_;
    QVariantAnimation animation_;  // 0 … 1 of the curve's time
    WornEffect<QGraphicsOpacityEffect> fade_;
};

}  // namespace qv::design
