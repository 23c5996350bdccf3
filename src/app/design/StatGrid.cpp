#include "app/design/StatGrid.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "app/design/DetailPage.h"
#include "app/design/Figure.h"
#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/StatGridLayout.h"
#include "app/design/TextStyles.h"
#include "core/text/DetailFormat.h"

namespace qv::design {
namespace {

constexpr int kPadSide = 14;
constexpr int kPadVertical = 13;
constexpr int kLineGap = 7;
constexpr int kHeaderGap = 6;
constexpr int kSymbolBox = 14;
constexpr qreal kSymbolFont = 11;
constexpr qreal kCaptionSize = 10;
constexpr qreal kFigureSize = 24;
constexpr qreal kMutedSize = 15;
constexpr qreal kNoteSize = 11.5;

}  // namespace

QVDetailStat detailStat(const std::string& label, std::string_view text, const std::optional<std::string>& note,
                        const std::string& symbol, bool muted) {
    const ValueAndUnit split = splitValueAndUnit(text);
    QVDetailStat stat;
    stat.label = QString::fromStdString(label);
    stat.value = QString::fromStdString(split.value);
    if (split.unit) stat.unit = QString::fromStdString(*split.unit);
    if (note) stat.note = QString::fromStdString(*note);
    stat.symbol = QString::fromStdString(symbol);
    stat.muted = muted;
    return stat;
}

QVDetailStatCell::QVDetailStatCell(const QVDetailStat& stat, QWidget* parent) : Card(false, parent), stat_(stat) {
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(kPadSide, kPadVertical, kPadSide, kPadVertical);
    lines->setSpacing(kLineGap);

    auto* header = new QHBoxLayout;
    header->setSpacing(kHeaderGap);
    const bool muted = stat.muted;
    auto* symbol =
        new SymbolView(stat.symbol, kSymbolFont, [muted] { return QColor(muted ? detailFaint() : detailAccent()); });
    symbol->setBoxWidth(kSymbolBox);
    header->addWidget(symbol, 0, Qt::AlignVCenter);
    header->addWidget(new QVCaps(stat.label, kCaptionSize), 1, Qt::AlignVCenter);
    lines->addLayout(header);

    if (muted) {
        lines->addWidget(new StyledLabel(
            stat.value,
            [] {
                return TextStyle{themedFont(FontDesign::Default, kMutedSize, QFont::DemiBold), 0, false};
            },
            [] { return detailGrey(); }));
    } else {
        lines->addWidget(new QVFigure(stat.value, stat.unit, kFigureSize));
    }
    if (stat.note) {
        auto* note = new StyledLabel(
            *stat.note,
            [] {
                return TextStyle{themedFont(FontDesign::Default, kNoteSize, QFont::Normal), 0, false};
            },
            [] { return detailGrey(); });
        note->setWordWrap(true);
        lines->addWidget(note);
    }
    lines->addStretch(1);

    QStringList spoken{stat.label, stat.value};
    if (!muted && stat.unit) spoken.last() += QLatin1Char(' ') + *stat.unit;
    if (stat.note) spoken << *stat.note;
    setAccessibleName(spoken.join(QStringLiteral(", ")));
}

QVStatGrid::QVStatGrid(const std::vector<std::optional<QVDetailStat>>& stats, QWidget* parent) : QWidget(parent) {
    for (const auto& stat : stats)
        if (stat) cells_.push_back(new QVDetailStatCell(*stat, this));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // With no stats the grid draws nothing and takes no space.
    if (cells_.empty()) setVisible(false);
}

int QVStatGrid::columns() const { return statgrid::columnsForWidth(width()); }

std::vector<int> QVStatGrid::rowHeights(int width) const {
    const int columns = statgrid::columnsForWidth(width);
    std::vector<int> heights(static_cast<std::size_t>(statgrid::rowCount(statCount(), columns)), 0);
    for (const statgrid::Cell& cell : statgrid::cells(statCount(), columns)) {
        const statgrid::Span span = statgrid::place(cell, columns, width);
        QWidget* widget = cells_[static_cast<std::size_t>(cell.index)];
        const int w = static_cast<int>(span.width);
        const int h = widget->hasHeightForWidth() ? widget->heightForWidth(w) : widget->sizeHint().height();
        auto& row = heights[static_cast<std::size_t>(cell.row)];
        row = std::max(row, h);
    }
    return heights;
}

int QVStatGrid::heightForWidth(int width) const {
    const std::vector<int> heights = rowHeights(width);
    if (heights.empty()) return 0;
    int total = static_cast<int>(statgrid::kSpacing) * static_cast<int>(heights.size() - 1);
    for (int h : heights) total += h;
    return total;
}

QSize QVStatGrid::sizeHint() const {
    constexpr int kPreferredWidth = 640;
    return {kPreferredWidth, heightForWidth(kPreferredWidth)};
}

QSize QVStatGrid::minimumSizeHint() const { return {0, 0}; }

void QVStatGrid::placeCells() {
    const int columns = statgrid::columnsForWidth(width());
    const std::vector<int> heights = rowHeights(width());
    std::vector<int> tops(heights.size(), 0);
    for (std::size_t r = 1; r < heights.size(); ++r)
        tops[r] = tops[r - 1] + heights[r - 1] + static_cast<int>(statgrid::kSpacing);
    for (const statgrid::Cell& cell : statgrid::cells(statCount(), columns)) {
        const statgrid::Span span = statgrid::place(cell, columns, width());
        const auto row = static_cast<std::size_t>(cell.row);
        const int left = static_cast<int>(std::lround(span.x));
        const int right = static_cast<int>(std::lround(span.x + span.width));
        cells_[static_cast<std::size_t>(cell.index)]->setGeometry(left, tops[row], right - left, heights[row]);
    }
}

void QVStatGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCells();
}

bool QVStatGrid::event(QEvent* event) {
    // A cell's content changed size (appearance, fonts): heights follow.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeCells();
    }
    return QWidget::event(event);
}

}  // namespace qv::design
