#pragma once
// Three dots in an assistant bubble while a turn runs: each swings up and
// back, 0.2 s after the one before, while the page is on screen, the window
// active and motion not reduced; otherwise they rest dimmed.

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "app/design/Environment.h"

namespace qv::app::pages::assistant {

// The look of dot `index` at `seconds` since the swing began.
struct DotLook {
    qreal opacity = 0.25;
    qreal raise = 0;
};
DotLook typingDotLook(int index, double seconds);

class AITypingDots : public QWidget {
    Q_OBJECT
public:
    explicit AITypingDots(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    bool swinging() const { return gate_.live(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(bool live);

    design::MotionGate gate_;
    QTimer frames_;
    QElapsedTimer clock_;
};

}  // namespace qv::app::pages::assistant
