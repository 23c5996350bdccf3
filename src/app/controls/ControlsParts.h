#pragma once
// The Controls page's small widgets: a card with its title, a text in a
// type role, a blocked-state banner, a quick tile, a command row, a seat
// tile and a round step button. They paint what they are given; the page
// decides what that is.

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/controls/QuickTiles.h"
#include "app/design/Colors.h"

class QVBoxLayout;

namespace qv::design {
class StyledLabel;
}

namespace qv::app::pages {

// A plain-text label in the themed body font.
design::StyledLabel* textLabel(const QString& text, qreal size, QFont::Weight weight,
                               std::function<design::Color()> color, QWidget* parent = nullptr);

// An inset card whose first row is its title.
class ControlsCard : public QWidget {
    Q_OBJECT
public:
    explicit ControlsCard(const QString& title, QWidget* parent = nullptr);
    QVBoxLayout* column() const { return column_; }

    // A row that steps a figure: its caption, − , the figure and +; the
    // buttons are named `name` + "Less" and + "More", and tell `step` −1 or 1.
    struct Stepper {
        QString caption;
        QString name;
        QString figure;
        bool canLess = true;
        bool canMore = true;
        std::function<void(int)> step;
    };
    void addStepper(const Stepper& stepper);

private:
    QVBoxLayout* column_;
};

// A blocked-state notice: symbol, title, text and an optional action.
class ControlsBanner : public QWidget {
    Q_OBJECT
public:
    ControlsBanner(const QString& symbol, const QString& title, const QString& text, QWidget* parent = nullptr);
    // Adds the action under the text.
    void addAction(QWidget* action);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* texts_;
};

// One quick tile: symbol, state and hint; inverted while on.
class QuickTileButton : public QAbstractButton {
    Q_OBJECT
public:
    QuickTileButton(QuickAction tile, QWidget* parent = nullptr);
    const QuickAction& tile() const { return tile_; }
    QSize sizeHint() const override { return {150, 106}; }
    QSize minimumSizeHint() const override { return {120, 106}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QuickAction tile_;
};

// One command of the list: symbol, label, live hint and its trailing mark.
class CommandRowButton : public QAbstractButton {
    Q_OBJECT
public:
    CommandRowButton(const QString& symbol, const QString& label, const QString& hint, bool warns, bool mark,
                     QWidget* parent = nullptr);
    QSize sizeHint() const override { return {320, 52}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_, label_, hint_;
    bool warns_;
    bool confirmMark_;
};

// A seat: its glyph, three level bars and its name. A tap on a bar reports
// the bar's level.
class SeatTile : public QWidget {
    Q_OBJECT
public:
    SeatTile(const QString& label, int level, bool vent, bool enabled, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {96, 74}; }
    // The tap area of bar 1, 2 or 3.
    QRectF barRect(int bar) const;

signals:
    void barTapped(int bar);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    design::Color tint() const;
    QString label_;
    int level_;
    bool vent_;
    bool enabled_;
};

// A round button with a symbol, for media and steps.
class RoundSymbolButton : public QAbstractButton {
    Q_OBJECT
public:
    RoundSymbolButton(const QString& symbol, int diameter, qreal iconSize, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {diameter_, diameter_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    int diameter_;
    qreal iconSize_;
};

}  // namespace qv::app::pages
