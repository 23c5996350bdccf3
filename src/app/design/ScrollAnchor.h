#pragma once
// Keeps what a scrolled view shows in place while rows above it change
// height: a live strip that comes or ends, a card that appears, a banner
// that goes. The view moves by as much as the row under its top edge moved,
// so the content stays under a still pointer and the next click lands on the
// control the member aimed at. The rows kept are those under the top edge
// when the member last scrolled. When the view itself moves in its window (a
// banner above the page comes or goes), the content keeps its place on the
// screen as far as the scroll range allows, at the very top as well. At the
// very top, rows that come above are kept out of view too, except a notice
// (`addNotice`), which is meant to be seen.
//
//   ┌ content ─────────────┐
//   │ strip (comes, goes)  │  ← rows above the view change height
//   ├ view ────────────────┤
//   │ card ▸ row ▸ button  │  ← the chain under the top edge: the deepest
//   │                      │    one that is still there is kept in place
//   └──────────────────────┘

#include <QObject>
#include <QPointer>
#include <optional>
#include <vector>

class QScrollArea;
class QWidget;

namespace qv::design {

class ScrollAnchor : public QObject {
    Q_OBJECT
public:
    // Watches the area's content; owned by the area.
    explicit ScrollAnchor(QScrollArea* area);

    // A row of the content that, appearing while the view is at the top,
    // keeps the view there (an error, a banner).
    void addNotice(QWidget* row);
    // For a page that places its rows itself (a section it scrolls to): the
    // view then follows only its own moves in the window.
    void setFollowsRows(bool follows) { followsRows_ = follows; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Mark {
        QPointer<QWidget> widget;
        int top = 0;  // in the content's coordinates
    };
    // The widgets under the view's top edge, outermost first, and the position.
    void remember();
    void rememberPosition();
    // The marks down to `kept`, at where they are now.
    void keepMarks(std::size_t kept);
    // After a layout pass: the view follows the deepest mark still shown.
    void follow();
    void followViewOnly();
    void queueFollow();
    int viewTop() const;
    // Where the view stands in its window; none while it is not shown.
    std::optional<int> viewInWindow() const;
    int noticesShown() const;
    // The content's height is less than its rows need (a fit is on its way).
    bool outgrown() const;

    QScrollArea* area_;
    QPointer<QWidget> content_;
    std::vector<Mark> marks_;
    std::vector<QPointer<QWidget>> notices_;
    int rememberedValue_ = 0;
    std::optional<int> rememberedViewInWindow_;
    bool rememberedAtTop_ = false;
    int rememberedNotices_ = 0;
    int rememberedTopMargin_ = 0;
    bool moving_ = false;
    bool followQueued_ = false;
    bool followsRows_ = true;
};

}  // namespace qv::design
