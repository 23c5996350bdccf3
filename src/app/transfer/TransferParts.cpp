#include "app/transfer/TransferParts.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "app/design/CardStyle.h"
#include "app/design/Icons.h"
#include "app/design/StatGrid.h"
#include "app/design/TextStyles.h"
#include "app/design/Tokens.h"
#include "app/design/TransferColors.h"

namespace qv::app::pages::transfer {
namespace {

namespace tsize = qv::design::transfer::size;

namespace tone = qv::design::transfer;
using design::FontDesign;
using design::themedFont;

}  // namespace

// ---- buttons and notes -------------------------------------------------------

TransferButton::TransferButton(const QString& title, const QString& symbol, bool prominent,
                               std::function<void()> action, QWidget* parent)
    : QWidget(parent), title_(title), symbol_(symbol), prominent_(prominent), action_(std::move(action)) {
    setFixedHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(title);
}

void TransferButton::press() {
    if (isEnabled() && action_) action_();
}

void TransferButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
}

void TransferButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        press();
    else
        QWidget::keyPressEvent(event);
}

void TransferButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(0.45);
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = tone::buttonRadius();
    painter.setPen(prominent_ ? Qt::NoPen : QPen(QColor(tone::faintLine()), 1));
    painter.setBrush(prominent_ ? QColor(tone::accent()) : QColor(tone::plainFill()));
    painter.drawRoundedRect(face, radius, radius);
    const QColor ink = prominent_ ? QColor(tone::onAccent()) : QColor(tone::primaryText());
    QFont font = themedFont(FontDesign::Default, tsize::kRow, QFont::DemiBold);
    const qreal symbolSide = symbol_.isEmpty() ? 0 : design::Icons::sideForFontSize(14);
    const qreal room = width() - 32 - (symbolSide > 0 ? symbolSide + 8 : 0);
    qreal textWidth = QFontMetricsF(font).horizontalAdvance(title_);
    if (textWidth > room) {
        font.setPointSizeF(font.pointSizeF() * 0.8);
        textWidth = std::min(room, QFontMetricsF(font).horizontalAdvance(title_));
    }
    const QString shown = QFontMetricsF(font).elidedText(title_, Qt::ElideRight, room);
    const qreal total = textWidth + (symbolSide > 0 ? symbolSide + 8 : 0);
    qreal x = (width() - total) / 2;
    if (symbolSide > 0) {
        design::Icons::paint(painter, QRectF(x, (height() - symbolSide) / 2, symbolSide, symbolSide), symbol_, ink);
        x += symbolSide + 8;
    }
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(tone::accent()), 2));
        painter.drawRoundedRect(face.adjusted(-0.5, -0.5, 0.5, 0.5), radius, radius);
    }
}

design::StyledLabel* transferText(const QString& text, qreal size, QFont::Weight weight, std::function<QColor()> color,
                                  QWidget* parent) {
    auto* label = design::plainTextLabel(
        text, size, weight, [color] { return design::Color(color()); }, parent);
    label->setWordWrap(true);
    return label;
}

design::StyledLabel* transferCaps(const QString& text, qreal size, QWidget* parent) {
    auto* label = design::plainTextLabel(
        text.toUpper(), size, QFont::DemiBold, [] { return tone::mutedText(); }, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QWidget* transferNote(const QString& symbol, const QString& text, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(9);
    auto* mark = new design::SymbolView(
        symbol, 12, [] { return QColor(tone::accent()); }, row);
    mark->setBoxWidth(16);
    layout->addWidget(mark, 0, Qt::AlignTop);
    layout->addWidget(transferText(
                          text, tsize::kBody, QFont::Normal, [] { return QColor(tone::secondaryText()); }, row),
                      1);
    return row;
}

namespace {
// An inset box: the inset fill with the inset radius behind its content.
class InsetBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(tone::insetBox()));
        painter.drawRoundedRect(rect(), tone::insetRadius(), tone::insetRadius());
    }
};
}  // namespace

QWidget* insetNote(const QString& symbol, const QString& text, QWidget* parent) {
    auto* box = new InsetBox(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(transferNote(symbol, text, box));
    return box;
}

QVBoxLayout* column(QWidget* widget, int spacing, QMargins margins) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

QLabel* centred(QLabel* label) {
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

QWidget* statGrid(const std::vector<qv::app::transfer::TransferStat>& stats, QWidget* parent) {
    std::vector<std::optional<design::QVDetailStat>> cells;
    for (const auto& stat : stats)
        cells.emplace_back(design::detailStat(stat.label, stat.text, stat.note, stat.symbol));
    return new design::QVStatGrid(cells, parent);
}

}  // namespace qv::app::pages::transfer
