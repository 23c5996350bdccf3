#pragma once
// A grid of stat cards that picks its number of columns from its own width
// (see StatGridLayout.h), and its cells.
//
//   ┌──────────────────┐
//   │ ⚡ CAPTION        │  symbol (accent, faint when muted) and caption
//   │ 12.3 kWh         │  figure, or a grey value without unit when muted
//   │ a note that may  │  optional note, wrapping
//   │ wrap             │
//   └──────────────────┘

#include <QWidget>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/design/CardStyle.h"

namespace qv::design {

struct QVDetailStat {
    QString label;  // the caption; also its identity within one grid
    QString value;
    std::optional<QString> unit;
    std::optional<QString> note;
    QString symbol;  // a symbol name, "bolt.fill"
    bool muted = false;
};

// A cell from a figure's text ("12.3 kWh" gives the value "12.3" and the unit
// "kWh").
QVDetailStat detailStat(const std::string& label, std::string_view text, const std::optional<std::string>& note,
                        const std::string& symbol, bool muted = false);

class QVDetailStatCell : public Card {
    Q_OBJECT
public:
    explicit QVDetailStatCell(const QVDetailStat& stat, QWidget* parent = nullptr);
    const QVDetailStat& stat() const { return stat_; }

private:
    QVDetailStat stat_;
};

class QVStatGrid : public QWidget {
    Q_OBJECT
public:
    // Absent entries are left out, so a caller can list every possible stat.
    explicit QVStatGrid(const std::vector<std::optional<QVDetailStat>>& stats, QWidget* parent = nullptr);

    int statCount() const { return static_cast<int>(cells_.size()); }
    int columns() const;
    QVDetailStatCell* cell(int index) const { return cells_[static_cast<std::size_t>(index)]; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Row heights for a width: each row as tall as its tallest cell.
    std::vector<int> rowHeights(int width) const;
    void placeCells();

    std::vector<QVDetailStatCell*> cells_;
};

}  // namespace qv::design
