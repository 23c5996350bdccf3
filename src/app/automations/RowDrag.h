#pragma once
// Reordering rows by dragging a grip: where a dragged row lands, and the grip
// that reports the drag. The rows keep a button for the keyboard.

#include <QWidget>
#include <cstddef>
#include <vector>

namespace qv::app::pages {

// The slot (0 … rows) a row dropped at `y` goes into, given the rows' top
// edges and their bottom edge (`edges`: rows + 1 values, ascending): the
// first row whose middle lies below `y`, else the end.
std::size_t dropSlot(const std::vector<int>& edges, int y);
// The index the row at `from` moves to when dropped into `slot`, as `moveRow` takes it.
std::size_t movedIndex(std::size_t from, std::size_t slot);

// A handle of three short lines; press and drag it to move its row.
class RowDragGrip : public QWidget {
    Q_OBJECT
public:
    explicit RowDragGrip(QWidget* parent = nullptr);
    QSize sizeHint() const override;

signals:
    // Positions on the screen; `dropped` also follows a drag that ended outside.
    void dragMoved(QPoint global);
    void dropped(QPoint global);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint pressedAt_;
    bool pressed_ = false;
    bool dragging_ = false;
};

}  // namespace qv::app::pages
