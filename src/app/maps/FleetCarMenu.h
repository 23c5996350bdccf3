#pragma once
// The cars menu of the fleet map: a check list with "All cars" and one row
// per car (state dot, name, battery). Every click writes the stored filter
// through `write`; the rows are rebuilt from the text and the car list.
//
//   ☑ All cars
//   ☑ ● Model Y              81%
//   ☐ ● Roadster             64%
//
// Rows are 34 high with 2 between them, inside 6 of padding; only a row's
// own rounded rectangle takes its click. A list longer than the menu
// scrolls, with a thin indicator at the right edge while it does.

#include <QWidget>
#include <functional>
#include <vector>

#include "core/model/Car.h"

namespace qv::app::pages {

class FleetCarMenu : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 250;
    static constexpr int kRowHeight = 36;
    static constexpr int kMaxHeight = 306;

    FleetCarMenu(std::vector<Vehicle> vehicles, std::string stored, std::function<void(const std::string&)> write,
                 QWidget* parent = nullptr);
    // min(306, rows × 36 + 12): eight rows show without scrolling.
    static int menuHeight(std::size_t cars);
    const std::string& stored() const { return stored_; }
    // Clicks the row (0: "All cars").
    void choose(int row);
    bool rowChecked(int row) const;
    // A row's rectangle in the menu, as scrolled now (0: "All cars").
    QRectF rowRect(int row) const;
    // The row under a point, or -1 between rows and beside them.
    int rowAt(QPointF point) const;
    // How far the list may scroll (0 when every row shows).
    int scrollRange() const;
    int scroll() const { return scroll_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void paintRow(QPainter& painter, int row) const;
    void paintScrollIndicator(QPainter& painter) const;

    std::vector<Vehicle> vehicles_;
    std::string stored_;
    std::function<void(const std::string&)> write_;
    int scroll_ = 0;
    int pressed_ = -1;  // the row a press began on, drawn dimmed until release
};

}  // namespace qv::app::pages
