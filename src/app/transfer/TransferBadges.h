#pragma once
// The small painted pieces of the review and finished screens: a symbol on
// a tinted tile or circle, the capsule chip and the inset box.

#include <QWidget>

namespace qv::app::pages::transfer {

// A symbol in the accent colour centred on the accent tint: a rounded tile
// (the header tiles) or a circle (the already-here badge).
class SymbolTile : public QWidget {
    Q_OBJECT
public:
    enum class Shape { tile, circle };
    SymbolTile(const QString& symbol, qreal glyphSize, int side, Shape shape, QWidget* parent = nullptr);
    QString symbol() const { return symbol_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    qreal glyphSize_;
    Shape shape_;
};

// A symbol and a one-line text in the accent colour on an accent-tinted capsule.
QWidget* accentChip(const QString& symbol, const QString& text, qreal textSize, QMargins padding,
                    QWidget* parent = nullptr);

// A rule one point high in the hairline colour.
QWidget* hairlineRule(QWidget* parent = nullptr);

// The inset fill with the inset radius behind `content`, 12 points around it.
QWidget* insetBox(QWidget* content, QWidget* parent = nullptr);

}  // namespace qv::app::pages::transfer
