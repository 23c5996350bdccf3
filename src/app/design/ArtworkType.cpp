#include "app/design/ArtworkType.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "app/design/Fonts.h"

namespace qv::design {
namespace {

// Set this many times larger than drawn: a whole pixel there is an eighth here.
constexpr qreal kOversize = 8;

}  // namespace

ArtworkType::ArtworkType(const std::string& theme, std::string_view face, qreal pixels, QFont::Weight weight)
    : pixels_(pixels) {
    font_ = systemFont(pixels, weight);
    if (theme == "space" && registeredBrandFonts().contains(face)) {
        for (const BrandFace& brand : kBrandFaces)
            if (brand.name == face) {
                font_ = QFont(QString::fromUtf8(brand.family.data(), qsizetype(brand.family.size())));
                font_.setWeight(brand.weight);
                font_.setHintingPreference(QFont::PreferNoHinting);
            }
    }
    const int set = std::max(1, int(std::lround(pixels * kOversize)));
    font_.setPixelSize(set);
    scale_ = pixels / set;
}

ArtworkType ArtworkType::resized(qreal pixels) const {
    ArtworkType type = *this;
    const int set = std::max(1, int(std::lround(pixels * kOversize)));
    type.font_.setPixelSize(set);
    type.pixels_ = pixels;
    type.scale_ = pixels / set;
    return type;
}

qreal ArtworkType::advance(const QString& text) const { return QFontMetricsF(font_).horizontalAdvance(text) * scale_; }

qreal ArtworkType::ascent() const { return QFontMetricsF(font_).ascent() * scale_; }

QString ArtworkType::elided(const QString& text, qreal width) const {
    return QFontMetricsF(font_).elidedText(text, Qt::ElideRight, width / scale_);
}

int ArtworkType::firstLineLength(const QString& text, qreal width) const {
    QTextLayout layout(text, font_);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (!first.isValid()) {
        layout.endLayout();
        return 0;
    }
    first.setLineWidth(width / scale_);
    layout.endLayout();
    return first.textLength();
}

void ArtworkType::draw(QPainter& painter, QPointF baseline, const QString& text) const {
    painter.save();
    painter.translate(baseline);
    painter.scale(scale_, scale_);
    painter.setFont(font_);
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
}

}  // namespace qv::design
