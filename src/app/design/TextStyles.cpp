#include "app/design/TextStyles.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextMeasure.h"

namespace qv::design {
namespace {
constexpr qreal kSpaceMinimumTracking = 0.025;  // of the size

constexpr qreal kSectionSize = 10.5;
constexpr qreal kSectionArtSpacing = 1.2;
constexpr qreal kSectionSpacing = 1.05;

constexpr qreal kBrandSpaceSize = 13.5;
constexpr qreal kBrandSpaceSpacing = 0.2;
const ChromeText kBrandChrome{
    .size = 15, .weight = QFont::Bold, .artWeight = QFont::Black, .tracking = -0.3, .em = 0.06};

constexpr qreal kLogoGrid = 24.0;
constexpr qreal kLogoStroke = 3.1;
constexpr int kKeptHeights = 48;  // widths a wrapped label remembers its height at
}  // namespace

QFont TextStyle::spacedFont() const {
    QFont spaced = font;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return spaced;
}

namespace {

// A unit such as "mV", "kWh" or "kΩ": a capital right after a letter, beside
// a small one. Upper-casing it would change what it says ("MV" is megavolts).
// A capital after a quote or a bracket starts a word ("“When").
bool isMixedCaseUnit(QStringView word) {
    bool lower = false;
    bool innerUpper = false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        lower = lower || word[i].isLower();
        innerUpper = innerUpper || (i > 0 && word[i].isUpper() && word[i - 1].isLetter());
    }
    return lower && innerUpper;
}

// `text` in capitals, except units that mix cases.
QString upperCasedKeepingUnits(const QString& text) {
    QString out;
    out.reserve(text.size());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !text[end].isSpace()) ++end;
        const QStringView word = QStringView(text).mid(start, end - start);
        out += isMixedCaseUnit(word) ? word.toString() : word.toString().toUpper();
        while (end < text.size() && text[end].isSpace()) out += text[end++];
        start = end;
    }
    return out;
}

}  // namespace

QString TextStyle::apply(const QString& text) const { return upperCase ? upperCasedKeepingUnits(text) : text; }

qreal TextStyle::advance(const QString& text) const { return textAdvance(spacedFont(), apply(text)); }

TextStyle ChromeText::resolve(Appearance appearance) const {
    if (appearance == Appearance::Art) {
        const qreal s = artSize.value_or(size);
        QFont font =
            mono ? systemFont(s, artWeight, FontDesign::Monospaced) : chromeFont(appearance, s, weight, artWeight);
        return {font, s * em, true};
    }
    qreal spacing = tracking;
    if (appearance == Appearance::Space) spacing = std::max(spacing, kSpaceMinimumTracking * size);
    return {themedFont(appearance, FontDesign::Default, size, weight), spacing, false};
}

QString plainToolTip(const QString& text) {
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

TextStyle brandNameStyle(Appearance appearance) {
    if (appearance == Appearance::Space)
        return {displayFont(appearance, kBrandSpaceSize, QFont::Bold), kBrandSpaceSpacing, false};
    return kBrandChrome.resolve(appearance);
}

void repaintOnAppearanceChange(QWidget* widget) {
    QObject::connect(&AppearancePreference::instance(), &AppearancePreference::changed, widget,
                     [widget] { widget->update(); });
    QObject::connect(&SystemPrefs::instance(), &SystemPrefs::darkSchemeChanged, widget, [widget] { widget->update(); });
}

void restyleOnAppearanceChange(QWidget* widget, std::function<void()> apply) {
    apply();
    QObject::connect(&AppearancePreference::instance(), &AppearancePreference::changed, widget, apply);
    QObject::connect(&SystemPrefs::instance(), &SystemPrefs::darkSchemeChanged, widget, apply);
}

StyledLabel::StyledLabel(const QString& text, StyleSource style, ColorSource color, QWidget* parent)
    : QLabel(parent), source_(text), style_(std::move(style)), color_(std::move(color)) {
    setTextFormat(Qt::PlainText);
    connect(&AppearancePreference::instance(), &AppearancePreference::changed, this, &StyledLabel::restyle);
    connect(&SystemPrefs::instance(), &SystemPrefs::darkSchemeChanged, this, &StyledLabel::restyle);
    restyle();
}

void StyledLabel::setSourceText(const QString& text) {
    source_ = text;
    restyle();
}

void StyledLabel::setStyleSource(StyleSource style) {
    style_ = std::move(style);
    restyle();
}

void StyledLabel::setColorSource(ColorSource color) {
    color_ = std::move(color);
    restyle();
}

StyledLabel::Wrapping StyledLabel::wrapping() const {
    return {text(),       font(),       wordWrap(), margin(), indent(), alignment(), contentsMargins(),
            frameWidth(), logicalDpiY()};
}

int StyledLabel::heightForWidth(int width) const {
    Wrapping now = wrapping();
    // A window dragged wider asks at every width on the way: start again
    // past a few dozen.
    if (!(now == measuredFor_) || heights_.size() >= kKeptHeights) {
        measuredFor_ = std::move(now);
        heights_.clear();
    }
    if (const auto known = heights_.constFind(width); known != heights_.cend()) return *known;
    const int height = QLabel::heightForWidth(width);
    heights_.insert(width, height);
    return height;
}

void StyledLabel::restyle() {
    const TextStyle style = style_ ? style_() : TextStyle{font(), 0, false};
    setFont(style.spacedFont());
    setText(style.apply(source_));
    if (color_) {
        QPalette colors = palette();
        colors.setColor(QPalette::WindowText, color_());
        setPalette(colors);
    }
}

SectionLabel::SectionLabel(const QString& title, QWidget* parent)
    : StyledLabel(
          title, [] { return style(currentAppearance()); }, [] { return mutedInk(); }, parent) {}

TextStyle SectionLabel::style(Appearance appearance) {
    const bool art = appearance == Appearance::Art;
    return {themedFont(appearance, art ? FontDesign::Monospaced : FontDesign::Default, kSectionSize, QFont::DemiBold),
            art ? kSectionArtSpacing : kSectionSpacing, true};
}

BrandName::BrandName(const QString& name, QWidget* parent)
    : StyledLabel(
          name, [] { return brandNameStyle(currentAppearance()); }, [] { return titleInk(); }, parent) {}

LogoMark::LogoMark(QWidget* parent) : QWidget(parent), ink_([] { return titleInk(); }) {
    setAttribute(Qt::WA_TranslucentBackground);
    repaintOnAppearanceChange(this);
}

void LogoMark::setInk(std::function<Color()> ink) {
    ink_ = std::move(ink);
    update();
}

// The mark on its 24-unit grid: a rising stroke, a falling stroke and a bolt.
//
//        B            bolt
//       / \          /|
//      /   \        /_|_
//     A     C         |/
//
void LogoMark::paint(QPainter& painter, const QRectF& rect, const QColor& ink) {
    const qreal u = rect.width() / kLogoGrid;
    const auto at = [&](qreal x, qreal y) { return QPointF(rect.left() + x * u, rect.top() + y * u); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(ink, kLogoStroke * u, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(at(3.5, 19.5), at(9.5, 5.5));
    painter.drawLine(at(9.5, 5.5), at(13.0, 13.5));

    QPainterPath bolt;
    bolt.setFillRule(Qt::WindingFill);
    bolt.moveTo(at(17.5, 3.0));
    bolt.lineTo(at(13.5, 13.0));
    bolt.lineTo(at(17.0, 13.0));
    bolt.lineTo(at(15.5, 21.0));
    bolt.lineTo(at(21.5, 10.5));
    bolt.lineTo(at(18.0, 10.5));
    bolt.lineTo(at(20.0, 3.0));
    bolt.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPath(bolt);
    painter.restore();
}

void LogoMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(rect()), ink_ ? QColor(ink_()) : QColor(titleInk()));
}

StyledLabel* plainTextLabel(const QString& text, qreal size, QFont::Weight weight, StyledLabel::ColorSource ink,
                            QWidget* parent, FontDesign face) {
    auto* label = new StyledLabel(
        text, [size, weight, face] { return TextStyle{themedFont(face, size, weight)}; }, std::move(ink), parent);
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::WindowText);
    return label;
}

// ---- ElidedLabel ---------------------------------------------------------

namespace {

constexpr QChar kCutEllipsis(0x2026);

QTextOption cutWrapOption() {
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// Lays `text` out at `width`; `visit` gets each line in turn and returns false to stop.
template <class Visit>
void eachWrappedLine(const QString& text, const QFont& font, qreal width, Visit visit) {
    QTextLayout layout(text, font);
    layout.setTextOption(cutWrapOption());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(1, width));
        if (!visit(line)) break;
    }
    layout.endLayout();
}

}  // namespace

int wrappedLineCount(const QString& text, const QFont& font, qreal width) {
    int count = 0;
    eachWrappedLine(text, font, width, [&](const QTextLine&) {
        ++count;
        return true;
    });
    return std::max(count, 1);
}

CutText cutToLines(const QString& text, const QFont& font, qreal width, int maxLines) {
    maxLines = std::max(maxLines, 1);
    int lastStart = -1;
    bool more = false;
    int index = 0;
    eachWrappedLine(text, font, width, [&](const QTextLine& line) {
        if (index == maxLines - 1) lastStart = line.textStart();
        if (index == maxLines) {
            more = true;
            return false;
        }
        ++index;
        return true;
    });
    if (!more) return {text, false};
    // The last line takes what is left, cut to the width with room for "…".
    const QFontMetricsF metrics(font);
    const QString rest = text.mid(lastStart).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QString last = metrics.elidedText(rest, Qt::ElideRight, std::max<qreal>(1, width));
    if (!last.endsWith(kCutEllipsis)) last = last.left(std::max<qsizetype>(0, last.size() - 1)) + kCutEllipsis;
    return {text.left(lastStart) + last, true};
}

ElidedLabel::ElidedLabel(const QString& text, StyledLabel::StyleSource style, StyledLabel::ColorSource ink,
                         int maxLines, QWidget* parent)
    : QWidget(parent), text_(text), style_(std::move(style)), ink_(std::move(ink)), maxLines_(std::max(maxLines, 1)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleName(text);  // the whole text, however much of it shows
    QObject::connect(&AppearancePreference::instance(), &AppearancePreference::changed, this, [this] {
        updateGeometry();
        update();
    });
    repaintOnAppearanceChange(this);
}

TextStyle ElidedLabel::style() const { return style_ ? style_() : TextStyle{font(), 0, false}; }

void ElidedLabel::setText(const QString& text) {
    if (text == text_) return;
    if (accessibleName() == text_) setAccessibleName(text);
    text_ = text;
    updateGeometry();
    update();
}

QString ElidedLabel::shownText() const {
    const TextStyle look = style();
    return cutToLines(look.apply(text_), look.spacedFont(), width(), maxLines_).text;
}

bool ElidedLabel::isCut() const {
    const TextStyle look = style();
    return cutToLines(look.apply(text_), look.spacedFont(), width(), maxLines_).cut;
}

QSize ElidedLabel::sizeHint() const {
    const TextStyle look = style();
    const QFontMetricsF metrics(look.spacedFont());
    const qreal width = metrics.horizontalAdvance(look.apply(text_));
    return {int(std::ceil(width)), int(std::ceil(metrics.height()))};
}

QSize ElidedLabel::minimumSizeHint() const {
    const QFontMetricsF metrics(style().spacedFont());
    return {int(std::ceil(metrics.horizontalAdvance(kCutEllipsis) * 2)), int(std::ceil(metrics.height()))};
}

int ElidedLabel::heightForWidth(int width) const {
    const TextStyle look = style();
    const QFont font = look.spacedFont();
    const int lines = std::min(wrappedLineCount(look.apply(text_), font, width), maxLines_);
    // As painted: each line as tall as the text layout lays it, without leading.
    return QFontMetrics(font).height() * lines;
}

qreal layOutLines(QTextLayout& layout, qreal width) {
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(1, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    const TextStyle look = style();
    const QFont font = look.spacedFont();
    const CutText shown = cutToLines(look.apply(text_), font, width(), maxLines_);
    QPainter painter(this);
    painter.setPen(ink_ ? QColor(ink_()) : palette().color(QPalette::WindowText));
    QTextLayout layout(shown.text, font, this);
    layout.setTextOption(cutWrapOption());
    layOutLines(layout, width());
    layout.draw(&painter, QPointF(0, 0));
}

}  // namespace qv::design
