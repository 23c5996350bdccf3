#include "app/kit/CardTitle.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "app/design/Colors.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"

namespace qv::design {
namespace {

constexpr qreal kTitleSize = design::type::kSectionLabel;
constexpr qreal kNoteSize = design::type::kCaption;
constexpr qreal kArtTracking = 1.2;
constexpr qreal kTitleTracking = 1.05;
constexpr qreal kMinimumGap = design::spacing::kSmall;
constexpr qreal kStackedGap = 2;

using design::Appearance;

design::TextStyle titleStyle(Appearance appearance) {
    const bool art = appearance == Appearance::Art;
    return {design::themedFont(appearance, art ? design::FontDesign::Monospaced : design::FontDesign::Default,
                               kTitleSize, QFont::DemiBold),
            art ? kArtTracking : kTitleTracking, true};
}

design::TextStyle noteStyle(Appearance appearance) {
    const bool art = appearance == Appearance::Art;
    return {design::themedFont(appearance, art ? design::FontDesign::Monospaced : design::FontDesign::Default,
                               kNoteSize, QFont::Normal),
            art ? kArtTracking : 0, true};
}

qreal textWidth(const design::TextStyle& style, const QString& text) { return style.advance(text); }

}  // namespace

QVCardTitle::QVCardTitle(const QString& text, std::optional<QString> note, QWidget* parent)
    : QWidget(parent), text_(text), note_(std::move(note)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    design::repaintOnAppearanceChange(this);
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this,
            [this] { updateGeometry(); });
}

void QVCardTitle::setText(const QString& text) {
    text_ = text;
    updateGeometry();
    update();
}

void QVCardTitle::setNote(std::optional<QString> note) {
    note_ = std::move(note);
    updateGeometry();
    update();
}

bool QVCardTitle::event(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) updateGeometry();
    return QWidget::event(event);
}

QSize QVCardTitle::sizeHint() const {
    const Appearance appearance = design::currentAppearance();
    const design::TextStyle title = titleStyle(appearance);
    qreal width = textWidth(title, text_);
    qreal height = QFontMetricsF(title.font).height();
    if (note_) {
        const design::TextStyle note = noteStyle(appearance);
        width += kMinimumGap + textWidth(note, *note_);
        height = std::max(height, QFontMetricsF(note.font).height());
    }
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

QSize QVCardTitle::minimumSizeHint() const {
    const Appearance appearance = design::currentAppearance();
    qreal width = textWidth(titleStyle(appearance), text_);
    if (note_) width = std::max(width, textWidth(noteStyle(appearance), *note_));
    // The height is the one line's: layouts ask heightForWidth for the width
    // they give. The stacked height at the least width would count as the
    // card's least height at every width, and a scroll area holding a column
    // of cards would then keep room below their last row.
    return {static_cast<int>(std::ceil(width)), sizeHint().height()};
}

int QVCardTitle::heightForWidth(int width) const {
    const QSize line = sizeHint();
    if (!note_ || width >= line.width()) return line.height();
    const Appearance appearance = design::currentAppearance();
    return static_cast<int>(std::ceil(QFontMetricsF(titleStyle(appearance).font).height() + kStackedGap +
                                      QFontMetricsF(noteStyle(appearance).font).height()));
}

void QVCardTitle::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The height follows the width: one line or two.
    if (note_ && height() != heightForWidth(width())) updateGeometry();
}

void QVCardTitle::paintEvent(QPaintEvent*) {
    const Appearance appearance = design::currentAppearance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF area = rect();

    const design::TextStyle title = titleStyle(appearance);
    painter.setFont(title.spacedFont());
    painter.setPen(design::mutedInk().resolved());
    const bool stacked = note_ && width() < sizeHint().width();
    const qreal titleHeight = QFontMetricsF(title.font).height();
    const QRectF titleArea = stacked ? QRectF(0, 0, area.width(), titleHeight) : area;
    painter.drawText(titleArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title.apply(text_));

    if (!note_) return;
    const design::TextStyle note = noteStyle(appearance);
    painter.setFont(note.spacedFont());
    painter.setPen(design::idleGrey().resolved());
    if (stacked)
        painter.drawText(QRectF(0, titleHeight + kStackedGap, area.width(), area.height() - titleHeight - kStackedGap),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, note.apply(*note_));
    else
        painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, note.apply(*note_));
}

}  // namespace qv::design
