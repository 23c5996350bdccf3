#include "app/kit/SummaryRows.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "app/design/Appearance.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/StatRows.h"

namespace qv::design {

namespace {
using namespace qv::design;

constexpr qreal kTileMinimum = 120;
constexpr qreal kTileSpacing = 2;
constexpr qreal kTilePadding = 15;
constexpr qreal kTileLineGap = design::spacing::kSnug;
constexpr qreal kShrinkFloor = 0.7;
constexpr int kFitLooks = 8;
constexpr qreal kFitStep = 0.99;
constexpr qreal kDateLineGap = 2;
constexpr qreal kDateColumn = 92;
constexpr qreal kSummaryRowsColumnGap = design::spacing::kLarge;
constexpr qreal kLineGap = design::spacing::kTight;
constexpr qreal kDot = 7;
constexpr qreal kDotGap = 7;
constexpr qreal kRowVertical = 14;
constexpr qreal kRowHorizontal = 4;

qreal bandRadius(Appearance appearance) {
    switch (appearance) {
        case Appearance::Space:
            return 16;
        case Appearance::Art:
            return 10;
        default:
            return 15;
    }
}

qreal figureSpacing(qreal standard) {
    const Appearance appearance = currentAppearance();
    return appearance == Appearance::Space ? 0 : appearance == Appearance::Art ? 0.2 : standard;
}

QFont spaced(QFont font, qreal spacing) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

QFont figureFont(qreal scale = 1) {
    return spaced(displayFont(design::type::kFigure * scale, QFont::DemiBold), figureSpacing(-0.84));
}
QFont unitFont(qreal scale = 1) {
    return spaced(displayFont(design::type::kInput * scale, QFont::DemiBold), figureSpacing(-0.84));
}
TextStyle captionStyle() {
    const bool art = currentAppearance() == Appearance::Art;
    return {themedFont(art ? FontDesign::Monospaced : FontDesign::Default, design::type::kEyebrow, QFont::DemiBold),
            art ? 0.8 : 1.0, true};
}

qreal figureWidth(const SummaryCell& cell, qreal scale) {
    qreal width = QFontMetricsF(figureFont(scale)).horizontalAdvance(cell.value);
    if (cell.unit) width += QFontMetricsF(unitFont(scale)).horizontalAdvance(QStringLiteral(" ") + *cell.unit);
    return width;
}

qreal wrapped(const QFont& font, const QString& text, qreal width, int flags = Qt::TextWordWrap) {
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, std::max<qreal>(1, width), 1e6), flags, text).height();
}

QFont titleFont() { return spaced(themedFont(FontDesign::Default, design::type::kRowTitle, QFont::DemiBold), -0.13); }
// A title longer than this many lines (a long trip name) is cut with "…",
// and a word longer than the line breaks inside: it never runs over the
// figures beside it.
constexpr int kLogTitleLines = 2;
QTextOption titleWrap() {
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}
qreal titleTextHeight(const QString& title, qreal width) {
    QTextLayout layout(title, titleFont());
    layout.setTextOption(titleWrap());
    return layOutLines(layout, width);
}
QFont subFont() { return themedFont(FontDesign::Default, design::type::kFootnote, QFont::Normal); }
// The second line laid out at a width, its one semibold stretch included: the
// same layout measures the row and paints it, so the bolder word never wraps
// differently from what was measured.
qreal layOutSub(QTextLayout& layout, const QString& sub, const std::optional<LogRow::Fields::SubEmphasis>& emphasis,
                qreal width) {
    layout.setText(sub);
    layout.setFont(subFont());
    if (emphasis && emphasis->start < sub.size()) {
        QTextLayout::FormatRange range;
        range.start = emphasis->start;
        range.length = std::min<int>(emphasis->length, int(sub.size()) - emphasis->start);
        range.format.setFontWeight(QFont::DemiBold);
        range.format.setForeground(QColor(emphasis->ink ? *emphasis->ink : titleInk()));
        layout.setFormats({range});
    }
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    return layOutLines(layout, width);
}
qreal subTextHeight(const QString& sub, const std::optional<LogRow::Fields::SubEmphasis>& emphasis, qreal width) {
    QTextLayout layout;
    return layOutSub(layout, sub, emphasis, width);
}
// The title with its lighter stretches (those past a cut end there).
void drawTonedTitle(QPainter& painter, const QRectF& box, const QString& title,
                    const std::vector<LogRow::Fields::TitleTone>& tones) {
    QTextLayout layout(title, titleFont(), painter.device());
    QList<QTextLayout::FormatRange> formats;
    for (const auto& tone : tones) {
        if (tone.start >= title.size()) continue;
        QTextLayout::FormatRange range;
        range.start = tone.start;
        range.length = std::min<int>(tone.length, int(title.size()) - tone.start);
        range.format.setFontWeight(QFont::Normal);
        range.format.setForeground(QColor(tone.faint ? mutedInk() : idleGrey()));
        formats.push_back(range);
    }
    layout.setFormats(formats);
    layout.setTextOption(titleWrap());
    layOutLines(layout, box.width());
    layout.draw(&painter, box.topLeft());
}

QFont bigFont() { return spaced(displayFont(design::type::kHeadline, QFont::DemiBold), figureSpacing(-0.3)); }
QFont small2Font() { return themedFont(FontDesign::Default, design::type::kCaption, QFont::Normal); }
QFont dateFont() { return themedFont(FontDesign::Default, design::type::kBody, QFont::DemiBold); }
QFont timeFont() { return themedFont(FontDesign::Default, design::type::kCaption, QFont::Normal); }
}  // namespace

// ---- SummaryRow ----------------------------------------------------------

SummaryRow::SummaryRow(std::vector<SummaryCell> cells, QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    repaintOnAppearanceChange(this);
    setCells(std::move(cells));
}

void SummaryRow::setCells(std::vector<SummaryCell> cells) {
    cells_ = std::move(cells);
    // An empty band takes no room at all.
    if (cells_.empty())
        hide();
    else if (isHidden() && parentWidget())
        show();
    updateGeometry();
    update();
}

void SummaryRow::setBalanced(bool balanced) {
    balanced_ = balanced;
    updateGeometry();
    update();
}

qreal SummaryRow::tileHeight(const SummaryCell& cell, qreal width) const {
    const TextStyle caption = captionStyle();
    return 2 * kTilePadding + QFontMetricsF(figureFont()).height() + kTileLineGap +
           wrapped(caption.spacedFont(), caption.apply(cell.label), width - 2 * kTilePadding);
}

void SummaryRow::setTileMinimum(std::optional<qreal> minimum) {
    tileMinimum_ = minimum;
    updateGeometry();
    update();
}

qreal SummaryRow::tileMinimum() const {
    if (tileMinimum_) return *tileMinimum_;
    qreal widest = 0;
    for (const SummaryCell& cell : cells_) widest = std::max(widest, figureWidth(cell, kShrinkFloor));
    return std::max(kTileMinimum, std::ceil(widest) + 2 * kTilePadding);
}

std::vector<QRectF> SummaryRow::tileRects(qreal width) const {
    std::vector<QRectF> rects;
    if (cells_.empty()) return rects;
    const int tiles = static_cast<int>(cells_.size());
    const TileColumns grid = balanced_ ? balancedTileColumns(width, tileMinimum(), kTileSpacing, tiles)
                                       : tileColumns(width, tileMinimum(), kTileSpacing, tiles, true);
    qreal y = 0;
    for (std::size_t start = 0; start < cells_.size(); start += static_cast<std::size_t>(grid.columns)) {
        const std::size_t end = std::min(cells_.size(), start + static_cast<std::size_t>(grid.columns));
        // The tiles of a row are equally tall.
        qreal rowHeight = 0;
        for (std::size_t i = start; i < end; ++i)
            rowHeight = std::max(rowHeight, tileHeight(cells_[i], grid.tileWidth));
        for (std::size_t i = start; i < end; ++i)
            rects.emplace_back((grid.tileWidth + kTileSpacing) * static_cast<qreal>(i - start), y, grid.tileWidth,
                               rowHeight);
        y += rowHeight + kTileSpacing;
    }
    return rects;
}

std::vector<SummaryRow::Figure> SummaryRow::figures(qreal width) const {
    std::vector<Figure> result;
    const auto rects = tileRects(width);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        Figure figure;
        figure.room = std::max<qreal>(0, rects[i].width() - 2 * kTilePadding);
        // Shrinks only as far as the room asks; the tiles are wide enough
        // for 0.7, so less happens only in a band narrower than one tile.
        // Type does not scale quite evenly, hence the second looks.
        figure.width = figureWidth(cells_[i], 1);
        for (int look = 0; look < kFitLooks && figure.width > figure.room && figure.width > 0; ++look) {
            figure.scale *= std::min(figure.room / figure.width, kFitStep);
            figure.width = figureWidth(cells_[i], figure.scale);
        }
        result.push_back(figure);
    }
    return result;
}

int SummaryRow::heightForWidth(int width) const {
    const auto rects = tileRects(width);
    return rects.empty() ? 0 : static_cast<int>(std::ceil(rects.back().bottom()));
}

QSize SummaryRow::sizeHint() const {
    const int width = static_cast<int>(std::min<std::size_t>(cells_.size(), 4) * (kTileMinimum + 40));
    return {width, heightForWidth(width)};
}

QSize SummaryRow::minimumSizeHint() const { return {static_cast<int>(kTileMinimum), 0}; }

void SummaryRow::paintEvent(QPaintEvent*) {
    if (cells_.empty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto rects = tileRects(width());
    const auto shown = figures(width());
    const qreal radius = bandRadius(currentAppearance());
    const QRectF band(0, 0, width(), rects.back().bottom());
    QPainterPath clip;
    clip.addRoundedRect(band, radius, radius);
    painter.setClipPath(clip);
    painter.fillRect(band, QColor(kitHairline()));

    // A short last row is closed with one blank tile, so that the band
    // never shows a hole where a figure seems to be missing.
    if (const QRectF& last = rects.back(); last.right() + kTileSpacing < band.right())
        painter.fillRect(
            QRectF(last.right() + kTileSpacing, last.top(), band.right() - last.right() - kTileSpacing, last.height()),
            QColor(cardFill()));

    const QColor ink = titleInk();
    const TextStyle caption = captionStyle();
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const SummaryCell& cell = cells_[i];
        const QRectF& tile = rects[i];
        painter.fillRect(tile, QColor(cardFill()));
        const QRectF inner = tile.adjusted(kTilePadding, kTilePadding, -kTilePadding, -kTilePadding);
        const qreal scale = shown[i].scale;
        const QFontMetricsF full(figureFont());
        const qreal baseline = inner.top() + full.ascent();
        painter.save();
        painter.setClipRect(inner.adjusted(0, -kTilePadding, 0, 0), Qt::IntersectClip);
        painter.setPen(ink);
        painter.setFont(figureFont(scale));
        painter.drawText(QPointF(inner.left(), baseline), cell.value);
        if (cell.unit) {
            painter.setFont(unitFont(scale));
            painter.drawText(
                QPointF(inner.left() + QFontMetricsF(figureFont(scale)).horizontalAdvance(cell.value), baseline),
                QStringLiteral(" ") + *cell.unit);
        }
        painter.restore();
        painter.setFont(caption.spacedFont());
        painter.setPen(QColor(mutedInk()));
        painter.drawText(QRectF(inner.left(), inner.top() + full.height() + kTileLineGap, inner.width(), 1e4),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption.apply(cell.label));
    }
    painter.setClipping(false);
    QPainterPath stroke;
    stroke.addRoundedRect(band.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    painter.setPen(QPen(QColor(kitHairline()), 1));
    painter.drawPath(stroke);
}

// ---- DateCell ------------------------------------------------------------

DateCell::DateCell(std::optional<double> ms, QWidget* parent) : QWidget(parent), lines_(dateCellLines(ms)) {
    repaintOnAppearanceChange(this);
}

QSize DateCell::sizeHint() const {
    const QFont dateStyle = dateFont();
    const QFont timeStyle = timeFont();
    if (measured_ && measured_->date == dateStyle && measured_->time == timeStyle) return measured_->size;
    const auto& [date, time] = lines();
    const QFontMetricsF dateMetrics(dateStyle);
    const QFontMetricsF timeMetrics(timeStyle);
    const QSize size{
        static_cast<int>(std::ceil(std::max(dateMetrics.horizontalAdvance(date), timeMetrics.horizontalAdvance(time)))),
        static_cast<int>(std::ceil(dateMetrics.height() + kDateLineGap + timeMetrics.height()))};
    measured_ = Measured{dateStyle, timeStyle, size};
    return size;
}

void DateCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const auto& [date, time] = lines();
    const QFontMetricsF dateMetrics(dateFont());
    const QFontMetricsF timeMetrics(timeFont());
    painter.setFont(dateFont());
    painter.setPen(QColor(titleInk()));
    painter.drawText(QPointF(0, dateMetrics.ascent()), dateMetrics.elidedText(date, Qt::ElideRight, width()));
    painter.setFont(timeFont());
    painter.setPen(QColor(mutedInk()));
    painter.drawText(QPointF(0, dateMetrics.height() + kDateLineGap + timeMetrics.ascent()),
                     timeMetrics.elidedText(time, Qt::ElideRight, width()));
}

// ---- LogRow --------------------------------------------------------------

LogRow::LogRow(Fields fields, QWidget* parent)
    : QWidget(parent), fields_(std::move(fields)), dateCell_(new DateCell(fields_.date, this)) {
    heights_.fill({-1, 0});
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    repaintOnAppearanceChange(this);
    connect(&AppearancePreference::instance(), &AppearancePreference::changed, this, &LogRow::dropMeasures);
}

void LogRow::dropMeasures() {
    heights_.fill({-1, 0});
    naturalWidth_.reset();
    updateGeometry();
}

void LogRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::ScreenChangeInternal:
            dropMeasures();
            break;
        default:
            break;
    }
}

const QSizeF& LogRow::figures() const {
    const QFont big = bigFont();
    const QFont small = small2Font();
    if (figures_ && figures_->big == big && figures_->small == small) return figures_->size;
    const QFontMetricsF bigMetrics(big);
    const QFontMetricsF smallMetrics(small);
    qreal width = bigMetrics.horizontalAdvance(fields_.big);
    qreal height = bigMetrics.height();
    if (fields_.small2) {
        width = std::max(width, smallMetrics.horizontalAdvance(*fields_.small2));
        height += kLineGap + smallMetrics.height();
    }
    figures_ = Figures{big, small, QSizeF(std::ceil(width), height)};
    return figures_->size;
}

qreal LogRow::mainWidth(qreal width) const {
    return std::max<qreal>(0, width - 2 * kRowHorizontal - kDateColumn - 2 * kSummaryRowsColumnGap - figuresWidth());
}

const LogRow::Wrapped& LogRow::wrappedAt(qreal width) const {
    const QFont title = titleFont();
    const QFont sub = subFont();
    for (const Wrapped& kept : wrapped_)
        if (kept.width == width && kept.title == title && kept.sub == sub) return kept;
    const qreal lead = fields_.dot ? kDot + kDotGap : 0;
    const QString shown = cutToLines(fields_.title, title, width - lead, kLogTitleLines).text;
    Wrapped& entry = wrapped_[nextWrapped_];
    nextWrapped_ = (nextWrapped_ + 1) % kWrappedKept;
    entry = {width,
             title,
             sub,
             shown,
             titleTextHeight(shown, width - lead),
             fields_.sub ? subTextHeight(*fields_.sub, fields_.subEmphasis, width) : 0};
    return entry;
}

qreal LogRow::titleHeight(qreal width) const { return wrappedAt(width).titleHeight; }

qreal LogRow::mainHeight(qreal width) const {
    const Wrapped& heights = wrappedAt(width);
    return fields_.sub ? heights.titleHeight + kLineGap + heights.subHeight : heights.titleHeight;
}

int LogRow::heightForWidth(int width) const {
    for (const auto& [kept, height] : heights_)
        if (kept == width) return height;
    const qreal content =
        std::max({mainHeight(mainWidth(width)), figuresHeight(), qreal(dateCell_->sizeHint().height())});
    const int height = static_cast<int>(std::ceil(content + 2 * kRowVertical));
    heights_[nextHeight_] = {width, height};
    nextHeight_ = (nextHeight_ + 1) % kHeightsKept;
    return height;
}

QSize LogRow::sizeHint() const {
    if (!naturalWidth_) {
        // Wide enough for the title and the line under it each on one line.
        qreal textWidth =
            QFontMetricsF(titleFont()).horizontalAdvance(fields_.title) + (fields_.dot ? kDot + kDotGap : 0);
        if (fields_.sub) textWidth = std::max(textWidth, QFontMetricsF(subFont()).horizontalAdvance(*fields_.sub));
        naturalWidth_ = static_cast<int>(
            std::ceil(2 * kRowHorizontal + kDateColumn + 2 * kSummaryRowsColumnGap + figuresWidth() + textWidth));
    }
    return {*naturalWidth_, heightForWidth(*naturalWidth_)};
}

QSize LogRow::minimumSizeHint() const {
    const int width =
        static_cast<int>(2 * kRowHorizontal + kDateColumn + 2 * kSummaryRowsColumnGap + figuresWidth() + 40);
    // The height is the row's at its natural width: layouts ask heightForWidth
    // for the width they give. The height at the least width (a word a line)
    // would make a long list's least height many times its real one, which
    // scroll areas then enforce.
    return {width, heightForWidth(sizeHint().width())};
}

void LogRow::resizeEvent(QResizeEvent*) {
    // Columns are centred vertically in the row.
    const QSize date = dateCell_->sizeHint();
    dateCell_->setGeometry(static_cast<int>(kRowHorizontal), (height() - date.height()) / 2,
                           static_cast<int>(kDateColumn), date.height());
}

void LogRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = width();
    const qreal h = height();
    if (!fields_.first) painter.fillRect(QRectF(0, 0, w, 1), QColor(kitHairline()));

    const qreal mainLeft = kRowHorizontal + kDateColumn + kSummaryRowsColumnGap;
    const qreal mainW = mainWidth(w);
    const qreal mainTop = (h - mainHeight(mainW)) / 2;
    const QFontMetricsF titleMetrics(titleFont());
    qreal titleLeft = mainLeft;
    if (fields_.dot) {
        // The dot's centre sits 3.5 pt above the title's first baseline.
        const qreal centreY = mainTop + titleMetrics.ascent() - kDot / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(*fields_.dot));
        painter.drawEllipse(QPointF(mainLeft + kDot / 2, centreY), kDot / 2, kDot / 2);
        titleLeft += kDot + kDotGap;
    }
    const qreal titleHeight = this->titleHeight(mainW);
    painter.setFont(titleFont());
    painter.setPen(QColor(titleInk()));
    const QRectF titleBox(titleLeft, mainTop, mainLeft + mainW - titleLeft, titleHeight);
    drawTonedTitle(painter, titleBox, wrappedAt(mainW).shownTitle, fields_.titleTones);
    if (fields_.sub) {
        painter.setPen(QColor(idleGrey()));
        QTextLayout layout(QString(), subFont(), painter.device());
        layOutSub(layout, *fields_.sub, fields_.subEmphasis, mainW);
        layout.draw(&painter, QPointF(mainLeft, mainTop + titleHeight + kLineGap));
    }

    const qreal right = w - kRowHorizontal;
    const qreal figuresTop = (h - figuresHeight()) / 2;
    const QFontMetricsF bigMetrics(bigFont());
    painter.setFont(bigFont());
    painter.setPen(QColor(titleInk()));
    painter.drawText(QRectF(right - figuresWidth(), figuresTop, figuresWidth(), bigMetrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, fields_.big);
    if (fields_.small2) {
        painter.setFont(small2Font());
        painter.setPen(QColor(mutedInk()));
        painter.drawText(QRectF(right - figuresWidth(), figuresTop + bigMetrics.height() + kLineGap, figuresWidth(),
                                QFontMetricsF(small2Font()).height()),
                         Qt::AlignRight | Qt::AlignVCenter, *fields_.small2);
    }
}

}  // namespace qv::design
