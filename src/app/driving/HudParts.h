#pragma once
// The small pieces of the driving view: the round icon buttons of its top
// bar, the live dot, the reading tiles, the pedal row and the destination
// line that drops detail until it fits.

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <map>
#include <vector>

#include "app/driving/HudReadings.h"

namespace qv::design {
class MotionGate;
}

namespace qv::app::pages {

// A 40-point round button with a symbol; highlighted while its mode is on.
class HudIconChip : public QAbstractButton {
    Q_OBJECT
public:
    HudIconChip(const QString& symbol, const QString& spoken, QWidget* parent = nullptr);
    void setSymbol(const QString& symbol);
    void setHighlighted(bool highlighted);
    bool highlighted() const { return highlighted_; }
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    bool highlighted_ = false;
};

// A white dot with a pulsing ring.
QWidget* makeLiveDot(QWidget* parent);

// The reading tiles in as many columns of 104 to 220 points as fit, never
// so many that a figure is cut. A changed figure rolls in and glows while
// motion is live; the first figures and those of another car stay still.
class ReadingGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTileHeight = 64;

    explicit ReadingGrid(QWidget* parent = nullptr);
    ~ReadingGrid() override;
    void setCells(std::vector<HudCell> cells);
    const std::vector<HudCell>& cells() const { return cells_; }
    int columnsFor(int width) const;
    // Whether the tile of reading `id` is moving now.
    bool moving(const std::string& id) const { return changes_.count(id) > 0; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The widest figure in the tiles' value face.
    int widestValue() const;
    // Where tile `index` lies at the current width.
    QRectF tileRect(std::size_t index) const;
    bool animates() const;
    void step();

    struct Change {
        std::string previous;
        bool upward = true;
        QElapsedTimer clock;
    };

    std::vector<HudCell> cells_;
    QString scope_;
    std::map<std::string, Change> changes_;
    design::MotionGate* gate_;
    QTimer frames_;
};

// The accelerator bar and the BRAKE, HEATER and HVAC chips.
class PedalRowView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTrackWidth = 84;

    explicit PedalRowView(QWidget* parent = nullptr);
    void setRow(const PedalRow& row);
    const PedalRow& row() const { return row_; }
    QSize sizeHint() const override { return {320, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PedalRow row_;
};

// The first of its candidate texts that fits on one line.
class DestinationLine : public QWidget {
    Q_OBJECT
public:
    explicit DestinationLine(QWidget* parent = nullptr);
    void setSlot(const std::optional<DestinationSlot>& slot);
    QString shownText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<DestinationSlot> slot_;
};

}  // namespace qv::app::pages
