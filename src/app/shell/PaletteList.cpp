#include "app/shell/PaletteList.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/shell/PaletteStyle.h"

namespace qv::app::shell {

using namespace palette;

namespace {

// One context for the recipe of a row.
struct RowPaint {
    QPainter& painter;
    QRect rect;  // the row's full width
    const Hit& hit;
    bool selected;
    design::Appearance appearance;
};

void paintRowFill(const RowPaint& row) {
    if (!row.selected) return;
    const QRectF fill = QRectF(row.rect).adjusted(kRowOuterInsetX, 0, -kRowOuterInsetX, 0);
    const qreal radius = rowRadius(row.appearance);
    row.painter.setPen(Qt::NoPen);
    row.painter.setBrush(QColor(selectionFill()));
    row.painter.drawRoundedRect(fill, radius, radius);
}

// Symbol, title and subtitle inside the label's insets; returns nothing.
void paintRowLabel(const RowPaint& row) {
    QPainter& painter = row.painter;
    const QRect label =
        row.rect.adjusted(kRowOuterInsetX + kRowInsetX, kRowInsetY, -(kRowOuterInsetX + kRowInsetX), -kRowInsetY);
    const qreal side = design::Icons::sideForFontSize(kSymbolFontSize);
    const QRectF symbol(label.left() + (kSymbolFrame - side) / 2, label.center().y() + 0.5 - side / 2, side, side);
    design::Icons::paint(painter, symbol, row.hit.symbol, faintInk());

    int right = label.right() + 1;
    const int titleLeft = label.left() + kSymbolFrame + kRowSpacing;
    if (!row.hit.subtitle.isEmpty()) {
        const QFontMetrics metrics(subtitleFont());
        // The subtitle keeps its own width unless it would crowd the title out.
        const int room = std::max(0, (right - titleLeft) * 2 / 5);
        const QString text = metrics.elidedText(row.hit.subtitle, Qt::ElideRight, room);
        const int width = metrics.horizontalAdvance(text);
        painter.setFont(subtitleFont());
        painter.setPen(QColor(mutedInk()));
        painter.drawText(QRect(right - width, label.top(), width, label.height()), Qt::AlignVCenter | Qt::AlignLeft,
                         text);
        right -= width + kMinimumGap;
    }
    const QFontMetrics metrics(titleFont());
    painter.setFont(titleFont());
    painter.setPen(QColor(textInk()));
    painter.drawText(QRect(titleLeft, label.top(), std::max(0, right - titleLeft), label.height()),
                     Qt::AlignVCenter | Qt::AlignLeft,
                     metrics.elidedText(row.hit.title, Qt::ElideRight, std::max(0, right - titleLeft)));
}

}  // namespace

PaletteList::PaletteList(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    relayout();
}

void PaletteList::setContent(std::vector<HitGroup> groups, const QString& emptyText, std::optional<PaletteNote> note) {
    groups_ = std::move(groups);
    emptyText_ = emptyText;
    note_ = std::move(note);
    setAccessibleDescription(note_ ? note_->text : QString());
    relayout();
    update();
}

void PaletteList::setSelection(int index) {
    if (index == selection_) return;
    selection_ = index;
    update();
}

int PaletteList::groupLineHeight() const {
    return kGroupTop + QFontMetrics(groupTitleStyle(design::currentAppearance()).spacedFont()).height() + kGroupBottom;
}

int PaletteList::rowLineHeight() const {
    const int text = std::max(QFontMetrics(titleFont()).height(), QFontMetrics(subtitleFont()).height());
    const int symbol = int(std::ceil(design::Icons::sideForFontSize(kSymbolFontSize)));
    return 2 * kRowInsetY + std::max(text, symbol);
}

void PaletteList::relayout() {
    rows_.clear();
    lines_.clear();
    int y = 0;
    if (groups_.empty() && note_) {
        noteY_ = kEmptyInsetY;
        y = 2 * kEmptyInsetY + noteHeight();
    } else if (groups_.empty()) {
        y = 2 * kEmptyInsetY + QFontMetrics(emptyFont()).height();
    } else {
        const int groupHeight = groupLineHeight();
        const int rowHeight = rowLineHeight();
        for (std::size_t g = 0; g < groups_.size(); ++g) {
            lines_.push_back({y, groupHeight, int(g), -1});
            y += groupHeight;
            for (const Hit& hit : groups_[g].hits) {
                lines_.push_back({y, rowHeight, -1, int(rows_.size())});
                rows_.push_back(&hit);
                y += rowHeight;
            }
        }
        if (note_) {
            noteY_ = y + kNoteTop;
            y = noteY_ + noteHeight();
        }
    }
    contentHeight_ = y + kListBottom;
    setMinimumHeight(contentHeight_);
    setMaximumHeight(contentHeight_);
    updateGeometry();
}

QSize PaletteList::sizeHint() const { return {kPreferredSide, contentHeight_}; }

int PaletteList::noteHeight() const {
    if (!note_) return 0;
    int height = QFontMetrics(noteFont()).height();
    if (!note_->detail.isEmpty()) height += kNoteLineGap + QFontMetrics(noteDetailFont()).height();
    return height;
}

// Beside the rows it starts where the group titles do, with its symbol; alone
// it is centred like the empty text.
void PaletteList::paintNote(QPainter& painter) const {
    if (!note_) return;
    const bool alone = groups_.empty();
    const bool failure = note_->kind == PaletteNote::Kind::failure;
    const QFontMetrics metrics(noteFont());
    int left = kGroupInsetX;
    if (!alone) {
        const qreal side = design::Icons::sideForFontSize(kSymbolFontSize);
        const QRectF symbol(left + (kSymbolFrame - side) / 2, noteY_ + (metrics.height() - side) / 2, side, side);
        design::Icons::paint(painter, symbol,
                             failure ? QStringLiteral("exclamationmark.triangle") : QStringLiteral("hourglass"),
                             failure ? QColor(design::warningInk()) : QColor(faintInk()));
        left += kSymbolFrame + kRowSpacing;
    }
    const int width = std::max(0, this->width() - left - kGroupInsetX);
    const Qt::Alignment align = (alone ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    painter.setFont(noteFont());
    painter.setPen(QColor(failure ? textInk() : faintInk()));
    painter.drawText(QRect(left, noteY_, width, metrics.height()), align,
                     metrics.elidedText(note_->text, Qt::ElideRight, width));
    if (note_->detail.isEmpty()) return;
    const QFontMetrics detail(noteDetailFont());
    painter.setFont(noteDetailFont());
    painter.setPen(QColor(mutedInk()));
    painter.drawText(QRect(left, noteY_ + metrics.height() + kNoteLineGap, width, detail.height()), align,
                     detail.elidedText(note_->detail, Qt::ElideRight, width));
}

QRect PaletteList::rowRect(int index) const {
    for (const Line& line : lines_)
        if (line.row == index && index >= 0) return {0, line.y, width(), line.height};
    return {};
}

int PaletteList::rowAt(const QPoint& point) const {
    for (const Line& line : lines_)
        if (line.row >= 0 && point.y() >= line.y && point.y() < line.y + line.height) return line.row;
    return -1;
}

void PaletteList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const design::Appearance appearance = design::currentAppearance();
    if (groups_.empty() && note_) {
        paintNote(painter);
        return;
    }
    if (groups_.empty()) {
        painter.setFont(emptyFont());
        painter.setPen(QColor(faintInk()));
        painter.drawText(QRect(0, kEmptyInsetY, width(), QFontMetrics(emptyFont()).height()), Qt::AlignCenter,
                         emptyText_);
        return;
    }
    const design::TextStyle groupStyle = groupTitleStyle(appearance);
    for (const Line& line : lines_) {
        const QRect rect(0, line.y, width(), line.height);
        if (line.group >= 0) {
            painter.setFont(groupStyle.spacedFont());
            painter.setPen(QColor(mutedInk()));
            const QRect text = rect.adjusted(kGroupInsetX, kGroupTop, -kGroupInsetX, -kGroupBottom);
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, groupStyle.apply(groups_[line.group].title));
            continue;
        }
        const RowPaint row{painter, rect, *rows_[line.row], line.row == selection_, appearance};
        paintRowFill(row);
        paintRowLabel(row);
    }
    paintNote(painter);
}

void PaletteList::mousePressEvent(QMouseEvent* event) {
    pressedRow_ = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : -1;
    event->accept();
}

void PaletteList::mouseReleaseEvent(QMouseEvent* event) {
    const int row = rowAt(event->position().toPoint());
    const bool clicked = event->button() == Qt::LeftButton && row >= 0 && row == pressedRow_;
    pressedRow_ = -1;
    event->accept();
    if (clicked) emit rowClicked(row);
}

void PaletteList::changeEvent(QEvent* event) {
    // Fonts follow the appearance: measure again when the style changes.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) relayout();
    QWidget::changeEvent(event);
}

}  // namespace qv::app::shell
