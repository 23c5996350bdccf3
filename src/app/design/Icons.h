#pragma once
// Icons by symbol name ("bolt.fill", "arrow.clockwise", "car.side"): the
// names the views use, mapped by resources/icons/names.txt to the bundled
// Material Symbols SVGs under ":/icons/". Each icon is rendered once per
// size, tint and pixel ratio and kept.
//
// An unknown name draws a small question mark in a frame and logs one
// warning per name; it never fails.

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QPainter;

namespace qv::design {

class Icons {
public:
    // The symbol table: symbol name -> resource path of its SVG.
    using Table = QHash<QString, QString>;

    // Reads a names list ("symbol material_name" per line, "#" comments);
    // malformed lines are skipped and named in `problems`.
    static Table parseNames(const QString& text, const QString& directory, QStringList* problems = nullptr);

    // The bundled table, read once from ":/icons/names.txt".
    static const Table& table();
    static bool isKnown(const QString& symbol);
    // The SVG resource of a symbol; absent for an unknown name.
    static std::optional<QString> resourcePath(const QString& symbol);

    // The icon filling a square of `size` device-independent pixels, every
    // opaque pixel in `tint` (keeping the SVG's coverage as alpha).
    static QImage image(const QString& symbol, int size, const QColor& tint, qreal devicePixelRatio = 1.0);
    // The same as a cached pixmap (main thread only).
    static QPixmap pixmap(const QString& symbol, int size, const QColor& tint, qreal devicePixelRatio = 1.0);
    // An icon that renders crisply at whatever size it is asked for;
    // disabled icons are drawn at 40 % opacity.
    static QIcon icon(const QString& symbol, const QColor& tint);

    // Draws the symbol centred in `rect` as a square of the rect's shorter
    // side, at the painter's pixel ratio.
    static void paint(QPainter& painter, const QRectF& rect, const QString& symbol, const QColor& tint);

    // The square side that matches a symbol drawn in a font of this point
    // size, as the views give symbol sizes by font.
    static qreal sideForFontSize(qreal pointSize);

    // The glyph an unknown name draws.
    static QImage fallbackImage(int size, const QColor& tint, qreal devicePixelRatio = 1.0);

    // How many names have been warned about (tests).
    static int warnedCount();

private:
    // The key of a symbol's picture at a size, tint and ratio.
    static QString imageKey(const QString& symbol, int size, const QColor& tint, qreal devicePixelRatio);
};

// A symbol as a widget: drawn at the side that matches a font size, centred
// in a box (at least the symbol's side), in a colour that is resolved again
// at every paint so that it follows the appearance.
class SymbolView : public QWidget {
    Q_OBJECT
public:
    SymbolView(const QString& symbol, qreal fontSize, std::function<QColor()> color, QWidget* parent = nullptr);

    void setSymbol(const QString& symbol);
    QString symbol() const { return symbol_; }
    // A fixed box width (0: the symbol's own side).
    void setBoxWidth(int width);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    qreal side_;
    std::function<QColor()> color_;
    int boxWidth_ = 0;
};

}  // namespace qv::design
