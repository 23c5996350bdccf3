#include "app/diagnosis/DiagText.h"

#include <QPainter>

#include "app/design/Appearance.h"
#include "app/design/Fonts.h"
#include "app/design/TabularDigits.h"

namespace qv::app::pages {

design::StyledLabel* diagLabel(const QString& text, qreal size, QFont::Weight weight,
                               std::function<design::Color()> color, QWidget* parent) {
    return design::plainTextLabel(text, size, weight, std::move(color), parent);
}

design::TextStyle diagCaps(qreal size, QFont::Weight weight, std::optional<qreal> artSize) {
    if (design::currentAppearance() != design::Appearance::Art)
        return design::TextStyle{design::themedFont(design::FontDesign::Default, size, weight)};
    const qreal art = artSize.value_or(size);
    return design::TextStyle{design::themedFont(design::FontDesign::Monospaced, art, weight), 0.08 * art, true};
}

design::StyledLabel* diagCapsLabel(const QString& text, qreal size, QFont::Weight weight,
                                   std::function<design::Color()> color, QWidget* parent,
                                   std::optional<qreal> artSize) {
    auto* label = new design::StyledLabel(
        text, [=] { return diagCaps(size, weight, artSize); }, std::move(color), parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void setDiagText(design::StyledLabel* label, const QString& text) {
    if (label->sourceText() != text) label->setSourceText(text);
}

void diagDrawText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& color,
                  Qt::Alignment align) {
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, align, text);
}

void diagDrawFigure(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& color,
                    Qt::Alignment align) {
    painter.setFont(font);
    painter.setPen(color);
    design::drawTabularText(painter, box, align, text);
}

}  // namespace qv::app::pages
