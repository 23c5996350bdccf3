#pragma once
// One of the alert picture's type settings: a face at a size in pixels of the
// picture, fractions kept. Qt sets a font in whole pixels only, so the text
// is set several times larger and measured and drawn scaled down: a name
// shrunk to 32.48 px is 32.48 px wide per em, not 32.

#include <QFont>
#include <QPointF>
#include <QString>
#include <string>
#include <string_view>

class QPainter;

namespace qv::design {

class ArtworkType {
public:
    // The brand face in "space" when it is registered, the system face at
    // `weight` otherwise.
    ArtworkType(const std::string& theme, std::string_view face, qreal pixels, QFont::Weight weight);

    qreal pixels() const { return pixels_; }
    ArtworkType resized(qreal pixels) const;

    qreal advance(const QString& text) const;
    qreal ascent() const;
    // The text cut at its end with "…" to fit `width`.
    QString elided(const QString& text, qreal width) const;
    // How many characters of `text` the line breaker puts on a line of `width`.
    int firstLineLength(const QString& text, qreal width) const;
    // Draws `text` with the left end of its baseline at `baseline`.
    void draw(QPainter& painter, QPointF baseline, const QString& text) const;

private:
    QFont font_;  // at `pixels_` times the scale's inverse, in whole pixels
    qreal pixels_;
    qreal scale_ = 1;
};

}  // namespace qv::design
