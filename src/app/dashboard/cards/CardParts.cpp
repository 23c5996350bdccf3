#include "app/dashboard/cards/CardParts.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QPainter>

#include "app/design/Icons.h"
#include "app/design/Tokens.h"
#include "app/kit/CardTitle.h"
#include "app/kit/KitButtons.h"
#include "app/kit/StatRows.h"

namespace qv::app::pages {

namespace {

namespace type = design::type;
using design::FontDesign;

constexpr int kRowPadY = 7;
constexpr int kRowGap = 10;
constexpr int kLineGap = 1;
constexpr qreal kProminentSymbol = 30;
constexpr qreal kPlainSymbol = 16;
constexpr int kSymbolPad = 4;

QFont rowFont(qreal size, QFont::Weight weight) { return design::themedFont(FontDesign::Default, size, weight); }

}  // namespace

design::StyledLabel* cardLabel(const std::string& text, qreal size, QFont::Weight weight,
                               std::function<design::Color()> ink, QWidget* parent, FontDesign face) {
    auto* label = new design::StyledLabel(
        QString::fromStdString(text),
        [size, weight, face] {
            return design::TextStyle{design::themedFont(face, size, weight), 0, false};
        },
        std::move(ink), parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* cardHeaderWithLink(const QString& title, const QString& link, std::function<void()> open, QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new design::QVCardTitle(title, std::nullopt, header), 1);
    auto* button = new design::GhostButton(link, {}, std::nullopt, header);
    button->setTintSource([] { return design::accent(); });
    button->setAccessibleName(link);
    QObject::connect(button, &QAbstractButton::clicked, header, [open = std::move(open)] {
        if (open) open();
    });
    row->addWidget(button);
    return header;
}

// ---- RecentRowButton ------------------------------------------------------------

RecentRowButton::RecentRowButton(RecentRow row, QWidget* parent) : QAbstractButton(parent), row_(std::move(row)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QString::fromStdString(row_.date + ", " + row_.title + ", " + row_.figure));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    design::repaintOnAppearanceChange(this);
}

QSize RecentRowButton::sizeHint() const {
    const QFontMetrics title(rowFont(type::kBody, QFont::Medium));
    const QFontMetrics small(rowFont(type::kCaption, QFont::Normal));
    const bool second = row_.subtitle || row_.note;
    const int lines = title.height() + (second ? kLineGap + small.height() : 0);
    const QFontMetrics figure(rowFont(type::kBody, QFont::DemiBold));
    return {kDateWidth + kRowGap + title.horizontalAdvance(QString::fromStdString(row_.title)) + kRowGap +
                figure.horizontalAdvance(QString::fromStdString(row_.figure)),
            lines + 2 * kRowPadY + 1};
}

QSize RecentRowButton::minimumSizeHint() const { return {kDateWidth * 3, sizeHint().height()}; }

void RecentRowButton::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void RecentRowButton::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void RecentRowButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    if (hovering_ || isDown()) painter.fillRect(box.adjusted(0, 1, 0, 0), QColor(design::pressedFill()));
    painter.fillRect(QRectF(0, 0, box.width(), 1), QColor(design::divider()));

    const QFont titleFont = rowFont(type::kBody, QFont::Medium);
    const QFont smallFont = rowFont(type::kCaption, QFont::Normal);
    const QFont figureFont = rowFont(type::kBody, QFont::DemiBold);
    const QFontMetricsF titleMetrics(titleFont), smallMetrics(smallFont), figureMetrics(figureFont);
    const bool second = row_.subtitle || row_.note;
    const qreal block = titleMetrics.height() + (second ? kLineGap + smallMetrics.height() : 0);
    const qreal top = (box.height() + 1 - block) / 2;
    const qreal secondTop = top + titleMetrics.height() + kLineGap;

    painter.setFont(smallFont);
    painter.setPen(QColor(design::idleGrey()));
    painter.drawText(QRectF(0, 0, kDateWidth, box.height() + 1), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(row_.date));

    // The figure keeps its whole width; the title gives way.
    const QString figure = QString::fromStdString(row_.figure);
    const QString note = row_.note ? QString::fromStdString(*row_.note) : QString();
    const qreal figureWidth = std::max(figureMetrics.horizontalAdvance(figure), smallMetrics.horizontalAdvance(note));
    painter.setFont(figureFont);
    painter.setPen(QColor(design::titleInk()));
    painter.drawText(QRectF(box.width() - figureWidth, top, figureWidth, titleMetrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, figure);
    if (row_.note) {
        painter.setFont(smallFont);
        painter.setPen(QColor(design::idleGrey()));
        painter.drawText(QRectF(box.width() - figureWidth, secondTop, figureWidth, smallMetrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, note);
    }

    const qreal left = kDateWidth + kRowGap;
    const qreal textWidth = std::max(0.0, box.width() - figureWidth - kRowGap - left);
    painter.setFont(titleFont);
    painter.setPen(QColor(design::titleInk()));
    painter.drawText(QRectF(left, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(QString::fromStdString(row_.title), Qt::ElideRight, textWidth));
    if (row_.subtitle) {
        painter.setFont(smallFont);
        painter.setPen(QColor(design::idleGrey()));
        painter.drawText(QRectF(left, secondTop, textWidth, smallMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         smallMetrics.elidedText(QString::fromStdString(*row_.subtitle), Qt::ElideRight, textWidth));
    }
    if (hasFocus()) {
        painter.setPen(QPen(QColor(design::accent()), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(1, 2, -1, -1), 4, 4);
    }
}

// ---- SymbolButton ----------------------------------------------------------------

SymbolButton::SymbolButton(const QString& symbol, const QString& help, bool prominent, QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol), prominent_(prominent) {
    setToolTip(design::plainToolTip(help));
    setAccessibleName(help);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    design::repaintOnAppearanceChange(this);
}

QSize SymbolButton::sizeHint() const {
    const int side = int(design::Icons::sideForFontSize(prominent_ ? kProminentSymbol : kPlainSymbol)) + 2 * kSymbolPad;
    return {side, side};
}

void SymbolButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ink = prominent_ ? QColor(design::accent()) : QColor(design::subtitleInk());
    if (isDown()) ink.setAlphaF(ink.alphaF() * 0.6);
    const QRectF box = QRectF(rect()).adjusted(kSymbolPad, kSymbolPad, -kSymbolPad, -kSymbolPad);
    design::Icons::paint(painter, box, symbol_, ink);
    if (hasFocus()) {
        painter.setPen(QPen(QColor(design::accent()), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

}  // namespace qv::app::pages
