#pragma once
// The assistant's painted shapes: the two bubble outlines (the short corner
// points to the side each bubble stands on), and the radius its cards, car
// choices and text field share.
//
//   member:     ( 14   14 )        assistant:  ( 14   14 )
//               ( 14    4 )                    (  4   14 )

#include <QPainterPath>
#include <QRectF>

#include "app/design/Appearance.h"

class QPainter;

namespace qv::app::pages::assistant {

inline constexpr qreal kBubbleRadius = 14;
inline constexpr qreal kBubbleTail = 4;
inline constexpr qreal kBubbleMaxWidth = 344;
inline constexpr int kBubblePadX = 13;
// A card spans the widest assistant bubble inside its padding.
inline constexpr int kCardWidth = static_cast<int>(kBubbleMaxWidth) - 2 * kBubblePadX;

QPainterPath bubblePath(const QRectF& rect, bool member);
// The assistant's bubble: the bubble fill with a hairline inside its edge.
void paintAssistantBubble(QPainter& painter, const QRectF& rect);
void paintMemberBubble(QPainter& painter, const QRectF& rect);

// 9 in "space", 7 in "art", 11 otherwise.
qreal assistantCornerRadius(design::Appearance appearance);
qreal assistantCornerRadius();

}  // namespace qv::app::pages::assistant
