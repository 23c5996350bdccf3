#include "app/kit/StatRows.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextMeasure.h"
#include "app/design/TypeRoles.h"

namespace qv::design {

namespace {
using namespace qv::design;

constexpr qreal kStatGap = design::spacing::kTight;
constexpr qreal kRowPadding = 7;
constexpr qreal kStackGap = 1;
constexpr qreal kColumnGap = 2;
constexpr int kBarMotionMs = 500;
const QString kNoteGap = QStringLiteral("  ");

TextStyle labelStyle() {
    if (currentAppearance() == Appearance::Art)
        return {themedFont(FontDesign::Monospaced, design::type::kCaption, QFont::Medium), 0.88, true};
    return {themedFont(FontDesign::Default, design::type::kBody, QFont::Normal), 0, false};
}
// The value keeps the system face in every appearance.
QFont valueFont() { return systemFont(design::type::kBody, QFont::Medium); }
QFont noteFont() { return themedFont(FontDesign::Default, design::type::kCallout, QFont::Normal); }

qreal advance(const QFont& font, const QString& text) { return std::ceil(textAdvance(font, text)); }

qreal wrappedHeight(const QFont& font, const QString& text, qreal width) {
    return textBounds(font, QRectF(0, 0, std::max<qreal>(1, width), 1e6), Qt::TextWordWrap | Qt::AlignRight, text)
        .height();
}
}  // namespace

Color kitHairline() { return design::divider(); }

// ---- Stat ----------------------------------------------------------------

Stat::Stat(const QString& value, const QString& label, bool small, QWidget* parent)
    : QWidget(parent), value_(value), label_(label), small_(small) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    repaintOnAppearanceChange(this);
}

void Stat::setValue(const QString& value) {
    value_ = value;
    updateGeometry();
    update();
}

TextStyle Stat::figureStyle() const {
    const Appearance appearance = currentAppearance();
    const qreal spacing = appearance == Appearance::Space ? 0
                          : appearance == Appearance::Art ? 0.2
                          : small_                        ? -0.34
                                                          : -0.95;
    return {displayFont(small_ ? design::type::kFigureSmall : design::type::kFigureLarge, QFont::DemiBold), spacing,
            false};
}

TextStyle Stat::captionStyle() const {
    const bool art = currentAppearance() == Appearance::Art;
    return {
        themedFont(art ? FontDesign::Monospaced : FontDesign::Default, design::type::kSectionLabel, QFont::DemiBold),
        art ? 1.2 : 0.95, true};
}

QSize Stat::sizeHint() const {
    const TextStyle figure = figureStyle();
    const TextStyle caption = captionStyle();
    const QFont figureFont = figure.spacedFont();
    const QFontMetricsF figureMetrics(figureFont);
    const QFontMetricsF captionMetrics(caption.spacedFont());
    const qreal width = std::max(textAdvance(figureFont, value_), caption.advance(label_));
    return {static_cast<int>(std::ceil(width)) + 1,
            static_cast<int>(std::ceil(figureMetrics.height() + kStatGap + captionMetrics.height()))};
}

void Stat::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const TextStyle figure = figureStyle();
    const TextStyle caption = captionStyle();
    const QFontMetricsF figureMetrics(figure.spacedFont());
    painter.setFont(figure.spacedFont());
    painter.setPen(QColor(titleInk()));
    painter.drawText(QPointF(0, figureMetrics.ascent()), value_);
    painter.setFont(caption.spacedFont());
    painter.setPen(QColor(mutedInk()));
    painter.drawText(QPointF(0, figureMetrics.height() + kStatGap + QFontMetricsF(caption.spacedFont()).ascent()),
                     caption.apply(label_));
}

// ---- KVRow ---------------------------------------------------------------

struct KVRow::Measures {
    KeyValueParts parts;
    TextStyle label;
    QString labelText;
    qreal labelWidth = 0;
    qreal headWidth = 0;
    qreal tailWidth = 0;
    qreal oneLineWidth = 0;
    qreal stackedWidth = 0;
};

struct KVRow::Kept {
    Appearance appearance;
    Measures measures;
    QHash<int, int> heights;  // by width
};

KVRow::KVRow(const QString& label, const QString& value, std::optional<QString> note, bool first, QWidget* parent)
    : QWidget(parent), label_(label), value_(value), note_(std::move(note)), first_(first) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    repaintOnAppearanceChange(this);
}

KVRow::~KVRow() = default;

void KVRow::setValue(const QString& value, std::optional<QString> note) {
    value_ = value;
    note_ = std::move(note);
    kept_.reset();
    updateGeometry();
    update();
}

const KVRow::Measures& KVRow::measure() const {
    const Appearance appearance = currentAppearance();
    if (kept_ && kept_->appearance == appearance) return kept_->measures;
    kept_ = std::make_unique<Kept>(Kept{appearance, {}, {}});
    Measures& m = kept_->measures;
    m.parts = parts();
    m.label = labelStyle();
    m.labelText = m.label.apply(label_);
    m.labelWidth = advance(m.label.spacedFont(), m.labelText);
    m.headWidth = advance(valueFont(), m.parts.head);
    if (m.parts.tail) m.tailWidth = advance(m.parts.tailIsNote ? noteFont() : valueFont(), *m.parts.tail);
    m.oneLineWidth = m.parts.tailIsNote ? m.headWidth + advance(noteFont(), kNoteGap + *m.parts.tail)
                                        : advance(valueFont(), m.parts.whole);
    m.stackedWidth = std::max(m.headWidth, m.tailWidth);
    return m;
}

KeyValueLayout KVRow::layoutAt(int width) const {
    const Measures& m = measure();
    return chooseKeyValueLayout(width, m.labelWidth, m.oneLineWidth, m.stackedWidth);
}

qreal KVRow::valueHeight(qreal width, const Measures& m, bool stacked) const {
    if (!stacked) return wrappedHeight(valueFont(), m.parts.whole, width);
    qreal height = wrappedHeight(valueFont(), m.parts.head, width);
    if (m.parts.tail)
        height += kStackGap + wrappedHeight(m.parts.tailIsNote ? noteFont() : valueFont(), *m.parts.tail, width);
    return height;
}

int KVRow::heightForWidth(int width) const {
    // A layout asks with its own width even when the row may not be that
    // wide; measured at the wider width the wrapped value would be cut.
    width = std::min(width, maximumWidth());
    measure();
    if (const auto known = kept_->heights.constFind(width); known != kept_->heights.cend()) return *known;
    const int height = measureHeight(width);
    kept_->heights.insert(width, height);
    return height;
}

int KVRow::measureHeight(int width) const {
    const Measures& m = measure();
    const qreal labelHeight = QFontMetricsF(m.label.spacedFont()).height();
    qreal content = 0;
    switch (chooseKeyValueLayout(width, m.labelWidth, m.oneLineWidth, m.stackedWidth)) {
        case KeyValueLayout::OneLine:
            content = std::max(labelHeight, valueHeight(1e6, m, false));
            break;
        case KeyValueLayout::Stacked:
            content = std::max(labelHeight, valueHeight(1e6, m, true));
            break;
        case KeyValueLayout::Column:
            content = wrappedHeight(m.label.spacedFont(), m.labelText, width) + kColumnGap +
                      valueHeight(width, m, m.oneLineWidth > width);
            break;
    }
    return static_cast<int>(std::ceil(content + 2 * kRowPadding));
}

QSize KVRow::sizeHint() const {
    const Measures& m = measure();
    const int width = static_cast<int>(m.labelWidth + kKeyValueLabelGap + m.oneLineWidth);
    return {width, heightForWidth(width)};
}

// As a wrapped label does: as narrow as one word, as low as one line. The
// height a narrow row needs comes from its height for the width; measured
// at its narrowest, each row would hold a column of cards at the length of
// one word per line, and the page would scroll through the difference.
QSize KVRow::minimumSizeHint() const { return {40, sizeHint().height()}; }

void KVRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Measures& m = measure();
    const qreal w = width();
    const QColor ink = titleInk();
    const QColor grey = idleGrey();
    const QFont labelFont = m.label.spacedFont();
    const QFontMetricsF labelMetrics(labelFont);
    const QFontMetricsF valueMetrics(valueFont());
    const KeyValueLayout layout = chooseKeyValueLayout(w, m.labelWidth, m.oneLineWidth, m.stackedWidth);

    if (!first_) painter.fillRect(QRectF(0, 0, w, 1), QColor(kitHairline()));

    // Draws the value block right-aligned inside `box`, one line or stacked.
    auto drawValue = [&](const QRectF& box, bool stacked) {
        const auto flags = Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap;
        if (!stacked) {
            if (m.parts.tailIsNote) {
                const qreal noteWidth = advance(noteFont(), kNoteGap + *m.parts.tail);
                const qreal baseline = box.top() + valueMetrics.ascent();
                painter.setFont(noteFont());
                painter.setPen(grey);
                painter.drawText(QPointF(box.right() - noteWidth, baseline), kNoteGap + *m.parts.tail);
                painter.setFont(valueFont());
                painter.setPen(ink);
                painter.drawText(QRectF(box.left(), box.top(), box.width() - noteWidth, box.height()), flags,
                                 m.parts.head);
            } else {
                painter.setFont(valueFont());
                painter.setPen(ink);
                painter.drawText(box, flags, m.parts.whole);
            }
            return;
        }
        painter.setFont(valueFont());
        painter.setPen(ink);
        const qreal headHeight = wrappedHeight(valueFont(), m.parts.head, box.width());
        painter.drawText(box, flags, m.parts.head);
        if (!m.parts.tail) return;
        painter.setFont(m.parts.tailIsNote ? noteFont() : valueFont());
        painter.setPen(m.parts.tailIsNote ? grey : ink);
        painter.drawText(box.adjusted(0, headHeight + kStackGap, 0, 0), flags, *m.parts.tail);
    };

    painter.setFont(labelFont);
    painter.setPen(grey);
    if (layout == KeyValueLayout::Column) {
        const qreal labelHeight = wrappedHeight(labelFont, m.labelText, w);
        painter.drawText(QRectF(0, kRowPadding, w, labelHeight), Qt::AlignLeft | Qt::TextWordWrap, m.labelText);
        drawValue(QRectF(0, kRowPadding + labelHeight + kColumnGap, w, height()), m.oneLineWidth > w);
        return;
    }
    // Label and value share the first baseline.
    const qreal baseline = kRowPadding + std::max(labelMetrics.ascent(), valueMetrics.ascent());
    painter.drawText(QPointF(0, baseline), m.labelText);
    const qreal valueLeft = m.labelWidth + kKeyValueLabelGap;
    drawValue(QRectF(valueLeft, baseline - valueMetrics.ascent(), w - valueLeft, height()),
              layout == KeyValueLayout::Stacked);
}

// ---- Note ----------------------------------------------------------------

Note::Note(const QString& text, QWidget* parent)
    : StyledLabel(
          text,
          [] {
              return TextStyle{themedFont(FontDesign::Default, design::type::kCallout, QFont::Normal), 0, false};
          },
          [] { return idleGrey(); }, parent) {
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// ---- Bar -----------------------------------------------------------------

Bar::Bar(double fraction, Color tone, qreal height, QWidget* parent)
    : QWidget(parent), fraction_(fraction), shown_(fraction), tone_(std::move(tone)), height_(height) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    motion_.setDuration(kBarMotionMs);
    motion_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&motion_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        shown_ = value.toDouble();
        update();
    });
    repaintOnAppearanceChange(this);
}

void Bar::setFraction(double fraction) {
    if (fraction == fraction_) return;
    fraction_ = fraction;
    motion_.stop();
    if (SystemPrefs::instance().reduceMotion() || !isVisible()) {
        shown_ = fraction;
        update();
        return;
    }
    motion_.setStartValue(std::clamp(shown_, 0.0, 1.0));
    motion_.setEndValue(std::clamp(fraction, 0.0, 1.0));
    motion_.start();
}

QSize Bar::sizeHint() const { return {120, static_cast<int>(std::ceil(height_))}; }

void Bar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = height_ / 2;
    QPainterPath track;
    track.addRoundedRect(QRectF(0, 0, width(), height_), radius, radius);
    painter.fillPath(track, QColor(design::trackFill()));
    const qreal fill = barFillWidth(width(), shown_);
    if (fill <= 0) return;
    QPainterPath filled;
    filled.addRoundedRect(QRectF(0, 0, fill, height_), std::min(radius, fill / 2), radius);
    painter.fillPath(filled, QColor(tone_));
}

}  // namespace qv::design
