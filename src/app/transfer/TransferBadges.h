#pragma once
// The small painted pieces of the review and finished screens: a symbol on
// a tinted tile or circle, the capsule chip and the inset box.

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "app/design/Environment.h"

namespace qv::app::pages::transfer {

// A symbol in the accent colour centred on the accent tint: a rounded tile
// (the header tiles), a circle (the already-here badge) or nothing (the seal).
// A bouncing one swells once as it comes on screen: the screens are built
// anew on every step, so that is when the step changed.
class SymbolTile : public QWidget {
    Q_OBJECT
public:
    enum class Shape { tile, circle, bare };
    SymbolTile(const QString& symbol, qreal glyphSize, int side, Shape shape, QWidget* parent = nullptr);
    ~SymbolTile() override;
    QString symbol() const { return symbol_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool bouncing() const { return bounceClock_.isValid(); }
    // The symbol's scale at this moment (1 at rest).
    double symbolScale() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void step();

    QString symbol_;
    qreal glyphSize_;
    Shape shape_;
    bool bounces_ = false;
    bool seen_ = false;
    QElapsedTimer bounceClock_;
    QTimer frames_;
    design::MotionGate gate_;
};

// A symbol and a one-line text in the accent colour on an accent-tinted capsule.
QWidget* accentChip(const QString& symbol, const QString& text, qreal textSize, QMargins padding,
                    QWidget* parent = nullptr);

// A rule one point high in the hairline colour.
QWidget* hairlineRule(QWidget* parent = nullptr);

// The inset fill with the inset radius behind `content`, 12 points around it.
QWidget* insetBox(QWidget* content, QWidget* parent = nullptr);

}  // namespace qv::app::pages::transfer
