#include "app/settings/SettingsLinkRow.h"

#include <QBoxLayout>
#include <QPainter>

#include "app/design/CardStyle.h"
#include "app/design/Icons.h"
#include "app/design/TextStyles.h"
#include "app/design/Tokens.h"

namespace qv::app::pages {

namespace {

constexpr int kLinkRowPadding = 6;
constexpr qreal kLinkSymbolSize = 20;

// Labels let the row take every click.
design::StyledLabel* rowLabel(const QString& text, qreal size, QFont::Weight weight,
                              design::StyledLabel::ColorSource ink, QWidget* parent) {
    auto* label = design::plainTextLabel(text, size, weight, std::move(ink), parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setWordWrap(true);
    return label;
}

}  // namespace

SettingsLinkRow::SettingsLinkRow(const QString& title, const QString& subtitle, const QString& symbol, QWidget* parent)
    : QAbstractButton(parent) {
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kLinkRowPadding, kLinkRowPadding, kLinkRowPadding, kLinkRowPadding);
    row->setSpacing(design::spacing::kCompact);
    if (!symbol.isEmpty()) {
        auto* mark = new design::SymbolView(
            symbol, kLinkSymbolSize, [] { return QColor(design::accent()); }, this);
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(mark);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(design::spacing::kTight);
    texts->addWidget(rowLabel(
        title, design::type::kBody, QFont::Normal,
        [this] { return isEnabled() ? design::titleInk() : design::mutedInk(); }, this));
    if (!subtitle.isEmpty())
        texts->addWidget(rowLabel(
            subtitle, design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, this));
    row->addLayout(texts, 1);
    row->addWidget(rowLabel(
        QStringLiteral("\u203a"), design::type::kBody, QFont::Normal, [] { return design::mutedInk(); }, this));
}

void SettingsLinkRow::paintEvent(QPaintEvent*) {
    if (!underMouse() || !isEnabled()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(design::wellFill()));
    const qreal radius = design::CardStyle::innerRadius(design::currentAppearance());
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

void SettingsLinkRow::enterEvent(QEnterEvent* event) {
    update();
    QAbstractButton::enterEvent(event);
}

void SettingsLinkRow::leaveEvent(QEvent* event) {
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace qv::app::pages
