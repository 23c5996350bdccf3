#pragma once
// The last page's illustration: the logo on a gradient tile that springs in
// from half size each time the page comes into view (at once under gentle
// motion) and is hidden again when the page is left.

#include "app/intro/IntroPiece.h"
#include "app/intro/IntroTimelines.h"

namespace qv::app::pages {

class IntroClock;

class IntroReady : public IntroPiece {
    Q_OBJECT
public:
    explicit IntroReady(QWidget* parent = nullptr);

    void setActive(bool active) override;
    // The gallery and tests: the entrance this many seconds in.
    void showFrameAt(double seconds);
    const ReadyFrame& frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ReadyFrame frame_;
    IntroClock* clock_;
};

}  // namespace qv::app::pages
