#pragma once
// The painted parts of the desktop widgets' cards: caption, car name, lock
// glyph, battery pill and readout, status line, figures, car photo with its
// headlight glow, quick-command tile, feedback note and the empty state.
// Each draws with the skin it is given into the rectangle it is given and
// returns the height it used; none reads a setting of its own.

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <optional>
#include <string>
#include <vector>

#include "app/design/WidgetSkins.h"
#include "app/services/widgets/CarEntry.h"
#include "app/services/widgets/WidgetTiles.h"

namespace qv::app::widgetparts {

using design::WidgetSkin;
using widgets::CarSnapshot;

// A line fitted to a width: the font it is drawn in (shrunk down to
// `minScale`, tracking with it), the text (cut with "…" only when even that
// is too wide) and the width it takes.
struct FittedLine {
    QFont font;
    QString text;
    qreal width = 0;
};
FittedLine fitLine(const QString& text, QFont font, qreal width, qreal minScale);

// One line, shrunk down to `minScale` of its size before it is cut with "…".
// Returns the width drawn.
qreal drawLine(QPainter& p, const QRectF& box, const QString& text, QFont font, const QColor& color,
               Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, qreal minScale = 0.7);

// A caption: upper case with tracking in "art".
qreal drawCap(QPainter& p, const QRectF& box, const std::string& text, const WidgetSkin& skin, qreal size,
              std::optional<QColor> tone = std::nullopt, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A caption's line as `drawCap` fits it.
FittedLine fitCap(const std::string& text, const WidgetSkin& skin, qreal size, qreal width);
void drawCarName(QPainter& p, const QRectF& box, const CarSnapshot& snap, const WidgetSkin& skin, qreal size,
                 qreal captionSize, bool showsModel);
void drawLockGlyph(QPainter& p, const QRectF& box, std::optional<bool> locked, const WidgetSkin& skin, qreal size);
void drawBatteryPill(QPainter& p, const QRectF& body, std::optional<double> soc, bool charging, const WidgetSkin& skin);
// The state of charge with "%" and the pill; returns the width used.
qreal drawBatteryReadout(QPainter& p, const QRectF& box, const CarSnapshot& snap, const WidgetSkin& skin,
                         qreal valueSize, QSizeF pill, bool alignRight = false);
void drawStatusLine(QPainter& p, const QRectF& box, const CarSnapshot& snap, const WidgetSkin& skin, qreal size,
                    bool showIcon, bool compact, double now);
void drawMetricRow(QPainter& p, const QRectF& box, const std::vector<widgets::WidgetMetric>& cells,
                   const WidgetSkin& skin, int columns, qreal valueSize, qreal captionSize, qreal rowSpacing);
qreal metricRowHeight(std::size_t cells, int columns, qreal valueSize, qreal captionSize, qreal rowSpacing);
// The photo fitted to `box` (16:9 when it has no size), aligned as asked,
// with the headlight glow; the car symbol when there is none.
void drawCarPhoto(QPainter& p, const QRectF& box, const QImage& shot, Qt::Alignment align, const WidgetSkin& skin);
void drawTile(QPainter& p, const QRectF& box, const widgets::RowTile& tile, const WidgetSkin& skin, bool canControl,
              qreal iconSize);
void drawControlNote(QPainter& p, const QRectF& box, const widgets::ControlFeedback& feedback, const WidgetSkin& skin,
                     qreal size);
void drawEmptyState(QPainter& p, const QRectF& box, const widgets::CarEntry& entry, const WidgetSkin& skin);

// The margin between a card's plate and its content.
constexpr qreal kCardInset = 14;
// The empty state's caption size; its caption gets the content's full width.
constexpr qreal kEmptyCaptionSize = 10;

// The empty state's symbol and text, in the order the flags are tested.
std::pair<std::string, std::string> emptyStateContent(bool signedOut, bool noCars);

}  // namespace qv::app::widgetparts
