#pragma once
// The texts of the Diagnosis page: plain-text labels in a size and weight of
// the page, its caption style, and how its drawings set a text in a box.

#include <QFont>
#include <functional>
#include <optional>

#include "app/design/TextStyles.h"

class QColor;
class QPainter;
class QRectF;

namespace qv::app::pages {

// A plain-text label in a size and weight of the page.
design::StyledLabel* diagLabel(const QString& text, qreal size, QFont::Weight weight,
                               std::function<design::Color()> color, QWidget* parent = nullptr);

// The caption style of the page: plain in every appearance but "art",
// where captions are monospaced spaced capitals.
// `artSize`, when given, is the size in "art".
design::TextStyle diagCaps(qreal size, QFont::Weight weight, std::optional<qreal> artSize = std::nullopt);
design::StyledLabel* diagCapsLabel(const QString& text, qreal size, QFont::Weight weight,
                                   std::function<design::Color()> color, QWidget* parent = nullptr,
                                   std::optional<qreal> artSize = std::nullopt);

// A label's text, set only when it differs: an equal text costs no relayout.
void setDiagText(design::StyledLabel* label, const QString& text);

void diagDrawText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& color,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A figure that changes in place: its digits keep one width.
void diagDrawFigure(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& color,
                    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

}  // namespace qv::app::pages
