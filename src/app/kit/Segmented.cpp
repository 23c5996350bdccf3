#include "app/kit/Segmented.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "app/design/Colors.h"
#include "app/design/DetailPage.h"
#include "app/design/FocusRing.h"
#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/TextMeasure.h"
#include "app/kit/SegmentedModel.h"

namespace qv::design {

namespace {
using namespace qv::design;

constexpr int kPillMotionMs = 130;
constexpr qreal kSymbolSize = 11;
constexpr qreal kSymbolGap = 5;
constexpr qreal kThemePadding = 6;

ChromeText chrome(qreal size, bool selected) {
    return ChromeText{size,
                      selected ? QFont::DemiBold : QFont::Medium,
                      selected ? QFont::Bold : QFont::DemiBold,
                      0,
                      0.07,
                      false,
                      std::nullopt};
}

void fillRounded(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, color);
}

}  // namespace

// ---- SegmentBase ---------------------------------------------------------

SegmentBase::SegmentBase(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    pillMotion_.setDuration(kPillMotionMs);
    pillMotion_.setEasingCurve(QEasingCurve::InOutQuad);
    pillMotion_.setStartValue(0.0);
    pillMotion_.setEndValue(1.0);
    connect(&pillMotion_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(&pillMotion_, &QVariantAnimation::finished, this, [this] {
        pillFrom_.reset();
        update();
    });
    // The titles' faces differ between appearances: the segments measure
    // themselves again (the theme switch may change its number of rows).
    relayoutOnAppearanceChange(this);
}

void SegmentBase::setItems(std::vector<Item> items) {
    items_ = std::move(items);
    previousSelected_ = -1;
    pillFrom_.reset();
    updateGeometry();
    update();
}

void SegmentBase::setSelected(const std::vector<bool>& flags) {
    int before = -1;
    int after = -1;
    int afterCount = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].selected) before = before == -1 ? static_cast<int>(i) : -2;
        items_[i].selected = i < flags.size() && flags[i];
        if (items_[i].selected) {
            after = static_cast<int>(i);
            ++afterCount;
        }
    }
    // The pill glides only between two single choices; other changes land at once.
    if (before >= 0 && afterCount == 1 && before != after && isVisible()) {
        const auto rects = optionRects(width());
        pillFrom_ = rects[static_cast<std::size_t>(before)];
        pillMotion_.stop();
        pillMotion_.start();
    }
    update();
}

void SegmentBase::setLook(Look look) {
    look_ = look;
    updateGeometry();
    update();
}

TextStyle SegmentBase::titleStyle(bool selected, bool) const { return chrome(12.5, selected).resolve(); }

qreal SegmentBase::naturalWidth(int index, bool wrapped) const {
    // Measured in the heavier weight so the option does not jump when chosen.
    return optionWidth(index, titleStyle(true, wrapped));
}

qreal SegmentBase::optionWidth(int index, const TextStyle& style) const {
    const auto& item = items_[static_cast<std::size_t>(index)];
    qreal width = style.advance(item.title);
    if (!item.symbol.isEmpty()) width += kSymbolSize + kSymbolGap;
    return std::ceil(width + 2 * look_.padding);
}

qreal SegmentBase::oneRowWidth(bool wrapped) const { return rowWidth(titleStyle(true, wrapped)); }

qreal SegmentBase::rowWidth(const TextStyle& style) const {
    qreal width = 2 * kSegmentTrackPadding;
    for (int i = 0; i < optionCount(); ++i) width += optionWidth(i, style) + (i > 0 ? kSegmentGap : 0);
    return width;
}

std::vector<QRectF> SegmentBase::layout(qreal width) const {
    std::vector<qreal> natural;
    for (int i = 0; i < optionCount(); ++i) natural.push_back(naturalWidth(i, false));
    const auto widths = rowWidths(natural, width, look_.stretch);
    std::vector<QRectF> rects;
    qreal x = kSegmentTrackPadding;
    for (qreal w : widths) {
        rects.emplace_back(x, kSegmentTrackPadding, w, look_.height);
        x += w + kSegmentGap;
    }
    return rects;
}

std::vector<QRectF> SegmentBase::optionRects(qreal width) const { return layout(width); }

int SegmentBase::optionAt(const QPointF& point) const {
    const auto rects = optionRects(width());
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (rects[i].contains(point)) return static_cast<int>(i);
    return -1;
}

QSize SegmentBase::sizeHint() const {
    if (items_.empty()) return {int(2 * kSegmentTrackPadding), int(2 * kSegmentTrackPadding)};
    return {static_cast<int>(std::ceil(oneRowWidth(false))), static_cast<int>(look_.height + 2 * kSegmentTrackPadding)};
}

int SegmentBase::heightForWidth(int) const { return sizeHint().height(); }

bool SegmentBase::wrappedAt(qreal width) const { return look_.theme && width < oneRowWidth(false); }

QColor SegmentBase::titleColor(bool selected) const {
    if (!look_.theme) return selected ? titleInk() : idleGrey();
    if (!selected) return subtitleInk();
    return currentAppearance() == Appearance::Space ? accent() : titleInk();
}

void SegmentBase::paintPill(QPainter& painter, const QRectF& rect) const {
    const Appearance appearance = currentAppearance();
    const qreal radius = pillRadius(appearance);
    const bool wash = look_.theme && appearance == Appearance::Space;
    const bool shadow = appearance != Appearance::Art && !wash;
    if (shadow) {
        const QColor shade = QColor(design::liftShadow());
        fillRounded(painter, rect.translated(0, 1), radius, shade);
    }
    fillRounded(painter, rect, radius, wash ? QColor(accentTile()) : QColor(cardFill()));
}

void SegmentBase::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = currentAppearance();
    const auto rects = optionRects(width());

    QRectF track(0, 0, 2 * kSegmentTrackPadding, 2 * kSegmentTrackPadding);
    for (const auto& rect : rects)
        track |=
            rect.adjusted(-kSegmentTrackPadding, -kSegmentTrackPadding, kSegmentTrackPadding, kSegmentTrackPadding);
    if (look_.theme || look_.stretch) track.setWidth(std::max<qreal>(track.width(), width()));
    fillRounded(painter, track, frameRadius(appearance), wellFill());
    FocusRing::setRadius(this, frameRadius(appearance));

    const qreal t = pillMotion_.state() == QAbstractAnimation::Running ? pillMotion_.currentValue().toReal() : 1.0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i].selected) continue;
        QRectF pill = rects[i];
        if (pillFrom_ && t < 1.0) {
            const QRectF& from = *pillFrom_;
            pill = QRectF(from.x() + (pill.x() - from.x()) * t, pill.y(),
                          from.width() + (pill.width() - from.width()) * t, pill.height());
        }
        paintPill(painter, pill);
    }

    const bool wrapped = wrappedAt(width());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const auto& item = items_[i];
        const TextStyle style = titleStyle(item.selected, wrapped);
        const QColor color = titleColor(item.selected);
        const QString text = style.apply(item.title);
        const QFont font = style.spacedFont();
        const qreal textW = textAdvance(font, text);
        const qreal contentW = textW + (item.symbol.isEmpty() ? 0 : kSymbolSize + kSymbolGap);
        const QRectF& cell = rects[i];
        qreal x = cell.center().x() - contentW / 2;
        if (!item.symbol.isEmpty()) {
            const qreal side = Icons::sideForFontSize(kSymbolSize);
            Icons::paint(painter, QRectF(x, cell.center().y() - side / 2, side, side), item.symbol, color);
            x += kSymbolSize + kSymbolGap;
        }
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(QRectF(x, cell.top(), textW + 1, cell.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

void SegmentBase::keyPressEvent(QKeyEvent* event) {
    // The arrows choose the option beside the chosen one, as a click would.
    int step = 0;
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Up) step = -1;
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Down) step = 1;
    const auto chosen = std::find_if(items_.begin(), items_.end(), [](const Item& item) { return item.selected; });
    if (step == 0 || chosen == items_.end()) return QWidget::keyPressEvent(event);
    const int next = static_cast<int>(chosen - items_.begin()) + step;
    if (next >= 0 && next < optionCount()) clicked(next);
    event->accept();
}

void SegmentBase::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton ? optionAt(event->position()) : -1;
}

void SegmentBase::mouseReleaseEvent(QMouseEvent* event) {
    const int index = optionAt(event->position());
    if (event->button() == Qt::LeftButton && index >= 0 && index == pressed_) clicked(index);
    pressed_ = -1;
}

bool SegmentBase::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && look_.theme) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = optionAt(help->pos());
        if (index >= 0)
            QToolTip::showText(help->globalPos(), tr("%1 theme").arg(items_[static_cast<std::size_t>(index)].title),
                               this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

// ---- Segment -------------------------------------------------------------

Segment::Segment(std::vector<Option> options, bool equalWidth, QWidget* parent)
    : SegmentBase(parent), equalWidth_(equalWidth) {
    setLook({equalWidth ? 30.0 : 26.0, equalWidth ? 4.0 : 13.0, equalWidth, false});
    if (equalWidth) setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOptions(std::move(options));
}

void Segment::setOptions(std::vector<Option> options) {
    options_ = std::move(options);
    std::vector<Item> items;
    for (const auto& option : options_) items.push_back({option.title, {}, false});
    setItems(std::move(items));
    refresh();
}

void Segment::setSelection(const QVariant& value) {
    selection_ = value;
    refresh();
}

bool Segment::isSelected(int index) const { return items()[static_cast<std::size_t>(index)].selected; }

void Segment::refresh() {
    std::vector<QVariant> values;
    for (const auto& option : options_) values.push_back(option.value);
    setSelected(selectedFlags(values, selection_));
}

void Segment::clicked(int index) {
    const QVariant value = options_[static_cast<std::size_t>(index)].value;
    setSelection(value);
    emit selectionWritten(value);
}

TextStyle Segment::titleStyle(bool selected, bool) const { return chrome(equalWidth_ ? 11 : 12.5, selected).resolve(); }

// ---- IconSegment ---------------------------------------------------------

namespace {
std::vector<Segment::Option> plainOptions(const std::vector<IconSegment::IconOption>& options) {
    std::vector<Segment::Option> plain;
    for (const auto& option : options) plain.push_back({option.value, option.title});
    return plain;
}
}  // namespace

IconSegment::IconSegment(std::vector<IconOption> options, QWidget* parent)
    : Segment(plainOptions(options), false, parent) {
    std::vector<Item> items;
    for (const auto& option : options) items.push_back({option.title, option.symbol, false});
    setItems(std::move(items));
    setLook({28, 13, false, false});
    setSelection(selection());
}

TextStyle IconSegment::titleStyle(bool selected, bool) const { return chrome(12.5, selected).resolve(); }

// ---- ThemeSwitch ---------------------------------------------------------

ThemeSwitch::ThemeSwitch(qreal size, qreal height, qreal wrappedSize, QWidget* parent)
    : SegmentBase(parent), size_(size), wrappedSize_(wrappedSize) {
    setLook({height, kThemePadding, true, true});
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    std::vector<Item> items;
    for (const auto& option : themeOptions()) items.push_back({option.title, {}, false});
    setItems(std::move(items));
}

void ThemeSwitch::setSelection(const QString& id) {
    selection_ = id;
    std::vector<bool> flags;
    for (const auto& option : themeOptions()) flags.push_back(option.id == id);
    setSelected(flags);
}

void ThemeSwitch::clicked(int index) {
    const auto write = themeSwitchWrite(selection_, themeOptions()[static_cast<std::size_t>(index)].id);
    if (!write) return;
    setSelection(*write);
    emit selectionWritten(*write);
}

namespace {
ChromeText themeTitle(qreal size) { return {size, QFont::DemiBold, QFont::Bold, 0, 0.07, false, std::nullopt}; }
}  // namespace

TextStyle ThemeSwitch::titleStyle(bool, bool wrapped) const {
    return themeTitle(wrapped ? wrappedSize_ : size_).resolve();
}

int ThemeSwitch::oneRowWidthInEveryAppearance() const {
    qreal widest = 0;
    for (Appearance appearance : kAllAppearances)
        widest = std::max(widest, rowWidth(themeTitle(size_).resolve(appearance)));
    return static_cast<int>(std::ceil(widest));
}

bool ThemeSwitch::isWrappedAt(int width) const { return width < oneRowWidth(false); }

int ThemeSwitch::heightForWidth(int width) const {
    const qreal rows = isWrappedAt(width) ? 3 : 1;
    return static_cast<int>(rows * look().height + (rows - 1) * kSegmentGap + 2 * kSegmentTrackPadding);
}

std::vector<QRectF> ThemeSwitch::layout(qreal width) const {
    const qreal height = look().height;
    std::vector<QRectF> rects;
    if (!isWrappedAt(static_cast<int>(width))) {
        // One row; spare width goes to the options alike.
        const qreal spare = std::max<qreal>(0, width - oneRowWidth(false)) / optionCount();
        qreal x = kSegmentTrackPadding;
        for (int i = 0; i < optionCount(); ++i) {
            const qreal w = naturalWidth(i, false) + spare;
            rects.emplace_back(x, kSegmentTrackPadding, w, height);
            x += w + kSegmentGap;
        }
        return rects;
    }
    // Two equal columns of three rows; the last row's second cell stays empty.
    qreal column = 0;
    for (int i = 0; i < optionCount(); ++i) column = std::max(column, naturalWidth(i, true));
    column = std::max(column, (width - 2 * kSegmentTrackPadding - kSegmentGap) / 2);
    const qreal left = std::max<qreal>(kSegmentTrackPadding, (width - 2 * column - kSegmentGap) / 2);
    for (int i = 0; i < optionCount(); ++i) {
        const int row = i / 2;
        const int col = i % 2;
        rects.emplace_back(left + col * (column + kSegmentGap), kSegmentTrackPadding + row * (height + kSegmentGap),
                           column, height);
    }
    return rects;
}

}  // namespace qv::design
