#pragma once
// Keeps what a scrolled view shows in place while rows above it change
// height: a live strip that ends, a card that appears, a banner that goes.
// The view moves by as much as the row under its top edge moved, so the
// content stays under a still pointer and the next click lands on the
// control the member aimed at. At the very top nothing is kept: a row that
// appears there is meant to be seen.
//
//   ┌ content ─────────────┐
//   │ strip (goes)         │  ← rows above the view change height
//   ├ view ────────────────┤
//   │ card ▸ row ▸ button  │  ← the chain under the top edge: the deepest
//   │                      │    one that is still there is kept in place
//   └──────────────────────┘

#include <QObject>
#include <QPointer>
#include <vector>

class QScrollArea;
class QWidget;

namespace qv::design {

class ScrollAnchor : public QObject {
    Q_OBJECT
public:
    // Watches the area's content; owned by the area.
    explicit ScrollAnchor(QScrollArea* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Mark {
        QPointer<QWidget> widget;
        int top = 0;  // in the content's coordinates
    };
    // The widgets under the view's top edge, outermost first, and the position.
    void remember();
    // After a layout pass: the view follows the deepest mark still shown.
    void follow();
    void queueFollow();
    int viewTop() const;

    QScrollArea* area_;
    QPointer<QWidget> content_;
    std::vector<Mark> marks_;
    int rememberedValue_ = 0;
    bool moving_ = false;
    bool followQueued_ = false;
};

}  // namespace qv::design
