#pragma once
// The cars menu of the fleet map: a check list with "All cars" and one row
// per car (state dot, name, battery). Every click writes the stored filter
// through `write`; the rows are rebuilt from the text and the car list.
//
//   ☑ All cars
//   ☑ ● Model Y              81%
//   ☐ ● Roadster             64%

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
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    std::vector<Vehicle> vehicles_;
    std::string stored_;
    std::function<void(const std::string&)> write_;
    int scroll_ = 0;
};

}  // namespace qv::app::pages
